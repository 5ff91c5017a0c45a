#include "comp/SocketOnline.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/COMM_URL.h"
#include "comm/FarmLoader.h"
#include "comm/FriendInterface.h"
#include "comm/HistoricalList.h"
#include "comp/studyCircle/ChatMsgRecord.h"
#include "comp/studyCircle/ChatMsgStore.h"
#include "tool/JsonText.h"

#include "engine/anim/Juggler.h"
#include "engine/net/ChatSocket.h"
#include "engine/services/Services.h"
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSocket, "qx.chat")

namespace {

// Whether a value counts as set: an empty list or record does, zero and the empty text do not.
bool isTruthy(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double:
        return v.toDouble() != 0 && !qIsNaN(v.toDouble());
    case QJsonValue::String:
        return !v.toString().isEmpty();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return true;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return false;
}

} // namespace

SocketOnline::SocketOnline(QObject *parent)
    : QObject(parent), m_socket(new engine::net::ChatSocket(this)), m_loader(new FarmLoader(this))
{
    const auto &servers = engine::services::Services::servers();
    host = servers.chatHost;
    port = servers.chatPort;
}

SocketOnline::~SocketOnline() = default;

QJsonObject SocketOnline::loginFrame()
{
    const QJsonObject user = Global::userinfo.value_or(QJsonObject());
    const QJsonValue img = user.value(QStringLiteral("ImgId"));
    // Only a short id is a frame of the avatar clip; anything else shows the first.
    QString avatar = JsonText::of(img);
    if (!(img.isString() || img.isDouble()) || avatar.size() > 2)
        avatar = QStringLiteral("0");
    const QString grade = JsonText::of(user.value(QStringLiteral("GradeName"))) +
                          (Global::isIOS ? QStringLiteral(" IOS端") : QStringLiteral(" ANDROID端")) +
                          QStringLiteral("在线");
    return QJsonObject{{QStringLiteral("cardNo"), Global::cardNo},
                       {QStringLiteral("name"), JsonText::of(user.value(QStringLiteral("Name")))},
                       {QStringLiteral("avatarid"), avatar},
                       {QStringLiteral("grade"), grade}};
}

bool SocketOnline::connected() const
{
    return m_socket->isConnected();
}

bool SocketOnline::pupilSignedIn() const
{
    // The login screen shows while nobody is signed in; a different card number is another pupil.
    return !m_user.isEmpty() && Global::cardNo == m_user && Global::userinfo.has_value() &&
           Global::currModel != Mode::LOGIN;
}

void SocketOnline::initSocket()
{
    m_user = Global::cardNo;
    attachHandlers();
    if (!m_listeningForSendMsg) {
        m_listeningForSendMsg = Global::addEventListener(
            Mode::SENDMSG, this, [this](const ObjEvent &e) { onSendMsg(e.obj.toJsonObject()); });
    }
    // Already present for this pupil: nothing to do. A connection of another pupil is replaced.
    if (connected() && m_announced == m_user)
        return;
    startAttempt();
}

void SocketOnline::closeSocket()
{
    detachHandlers();
    m_socket->close();
    stopRetry();
    abandonFetch();
    m_user.clear();
    m_announced.clear();
}

void SocketOnline::attachHandlers()
{
    if (!m_handlers.isEmpty())
        return;
    using engine::net::ChatSocket;
    m_handlers << connect(m_socket, &ChatSocket::connected, this, &SocketOnline::onConnected)
               << connect(m_socket, &ChatSocket::disconnected, this, &SocketOnline::onLost)
               << connect(m_socket, &ChatSocket::errorOccurred, this, &SocketOnline::onLost)
               << connect(m_socket, &ChatSocket::frameReceived, this, &SocketOnline::onFrame);
}

void SocketOnline::detachHandlers()
{
    for (const auto &c : std::as_const(m_handlers))
        disconnect(c);
    m_handlers.clear();
}

void SocketOnline::startAttempt()
{
    if (!pupilSignedIn())
        return;
    m_announced.clear();
    m_socket->connectTo(host, port);
}

void SocketOnline::onConnected()
{
    if (!pupilSignedIn()) {
        // Signed out, or another pupil signed in, while an attempt was under way.
        closeSocket();
        return;
    }
    if (!m_socket->send(loginFrame()))
        return;
    m_announced = m_user;
    startOfflineCheck();
}

void SocketOnline::onLost()
{
    m_announced.clear();
    if (!pupilSignedIn()) {
        closeSocket();
        return;
    }
    if (!m_interval)
        startRetry();
}

void SocketOnline::startRetry()
{
    engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    if (!juggler) {
        qCWarning(lcSocket) << "no clock: the chat connection is not retried";
        return;
    }
    m_interval = juggler->repeat(this, RETRY_SECONDS, [this] { onRetryTick(); });
}

void SocketOnline::stopRetry()
{
    if (m_interval) {
        if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
            juggler->cancel(m_interval);
    }
    m_interval = 0;
}

void SocketOnline::onRetryTick()
{
    if (!pupilSignedIn()) {
        closeSocket();
        return;
    }
    if (connected())
        stopRetry();
    else
        startAttempt();
}

void SocketOnline::onFrame(const QJsonObject &frame)
{
    // Listeners run inside the dispatch and may close the connection or end this object.
    const QPointer<SocketOnline> self(this);
    const QJsonValue list = frame.value(QStringLiteral("List"));
    if (isTruthy(list)) {
        if (!list.isArray())
            return;
        const QJsonArray online = list.toArray();
        Global::dispatchEvent(Mode::GET_FRIENDS, online);
        // The chat screen keeps its own copy of the list.
        if (Global::currModel != Mode::STUDYCIRCLE)
            Global::onlineArr = online;
        if (self && !m_handlers.isEmpty() && Global::currModel == Mode::MENU)
            startOfflineCheck();
        return;
    }
    const QJsonValue sender = frame.value(QStringLiteral("YCardNo"));
    if (sender.isString() && !sender.toString().isEmpty()) {
        // Kept for the next chat screen unless one takes it now (not in the menu, on the farm or the
        // learning screens, nor while the chat screen is still loading).
        const bool chatTakesIt =
            Global::currModel == Mode::STUDYCIRCLE && Global::gevent().hasEventListener(Mode::SHOW_MSGTIP);
        if (!chatTakesIt)
            Global::msgArr.append(ChatMsgRecord::fromLiveFrame(frame, Global::cardNo).toJson());
        Global::dispatchEvent(Mode::SHOW_MSGTIP, frame);
    }
}

void SocketOnline::onSendMsg(const QJsonObject &record)
{
    if (record.isEmpty())
        return;
    if (connected()) {
        // A write that fails loses the message to the connection only: it is in the history.
        m_socket->send(record);
        return;
    }
    ChatMsgStore::storeOffline(JsonText::of(record.value(QStringLiteral("ICardNo"))),
                               JsonText::of(record.value(QStringLiteral("YCardNo"))),
                               record.value(QStringLiteral("Msg")).toString());
    startAttempt();
    Global::showNotice(DISCONNECTED);
}

void SocketOnline::startOfflineCheck()
{
    if (!pupilSignedIn())
        return;
    fetch(HistoricalList::PAGE, HistoricalList::Offlien(Global::cardNo), &SocketOnline::onOfflineAnswer);
}

void SocketOnline::fetch(const QString &page, const QJsonObject &record,
                         void (SocketOnline::*onAnswer)(const QJsonObject &))
{
    m_loader->fetch(
        page, record, [this, onAnswer](const QJsonObject &answer) { (this->*onAnswer)(answer); },
        [this] { onFetchFailed(); });
}

void SocketOnline::abandonFetch()
{
    m_loader->abandon();
}

void SocketOnline::onOfflineAnswer(const QJsonObject &answer)
{
    const QPointer<SocketOnline> self(this);
    outlineMsgArr = HistoricalList::listOf(answer);
    if (!outlineMsgArr.isEmpty())
        Global::dispatchEvent(Mode::SHOW_MSGTIP);
    if (!self || !pupilSignedIn())
        return;
    fetch(FriendInterface::PAGE, FriendInterface::SelTF(Global::cardNo),
          &SocketOnline::onFriendRequestAnswer);
}

void SocketOnline::onFriendRequestAnswer(const QJsonObject &answer)
{
    if (!FriendInterface::friendListsOf(answer).isEmpty())
        Global::dispatchEvent(Mode::SHOW_MSGTIP);
}

void SocketOnline::onFetchFailed()
{
    Global::showNotice(OFFLINE_CHECK_FAILED);
}
