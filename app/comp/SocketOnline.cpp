#include "comp/SocketOnline.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/COMM_URL.h"
#include "comp/studyCircle/ChatMsgRecord.h"
#include "comp/studyCircle/ChatMsgStore.h"
#include "tool/JsonText.h"

#include "engine/anim/Juggler.h"
#include "engine/net/ChatSocket.h"
#include "engine/net/Request.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QJsonDocument>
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

// The parsed answer of a farm page, or nothing for a text that is not JSON.
std::optional<QJsonDocument> parseAnswer(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return std::nullopt;
    return doc;
}

// A list of the answer; missing or not a list counts as empty.
QJsonArray listOf(const QJsonDocument &doc, QLatin1String key)
{
    const QJsonValue v = doc.object().value(key);
    return v.isArray() ? v.toArray() : QJsonArray();
}

} // namespace

SocketOnline::SocketOnline(QObject *parent) : QObject(parent), m_socket(new engine::net::ChatSocket(this))
{
    const auto &servers = engine::services::Services::servers();
    host = servers.chatHost;
    port = servers.chatPort;
}

SocketOnline::~SocketOnline()
{
    abandonFetch();
}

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
        if (Global::currModel == Mode::MENU)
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
    fetch(QStringLiteral("HistoricalList.aspx"),
          QJsonObject{{QStringLiteral("ICardNo"), Global::cardNo},
                      {QStringLiteral("Fun"), QStringLiteral("Offlien")}},
          &SocketOnline::onOfflineAnswer);
}

void SocketOnline::fetch(const QString &page, const QJsonObject &record,
                         void (SocketOnline::*onAnswer)(const QString &))
{
    abandonFetch();
    const QString address = COMM_URL::FARM_URL() + page + QStringLiteral("?value=");
    engine::net::Request *r = engine::services::Services::transport().fetchText(
        engine::net::HttpRequest::get(address, COMM_URL::jsonText(record)));
    m_fetch = r;
    connect(r, &engine::net::Request::text, this, [this, r, onAnswer](const QString &text) {
        if (m_fetch != r)
            return;
        m_fetch.clear();
        (this->*onAnswer)(text);
    });
    connect(r, &engine::net::Request::failed, this, [this, r](int) {
        if (m_fetch != r)
            return;
        m_fetch.clear();
        onFetchFailed();
    });
}

void SocketOnline::abandonFetch()
{
    if (m_fetch)
        m_fetch->abandon();
    m_fetch.clear();
}

void SocketOnline::onOfflineAnswer(const QString &text)
{
    const auto doc = parseAnswer(text);
    if (!doc)
        return;
    const QPointer<SocketOnline> self(this);
    outlineMsgArr = listOf(*doc, QLatin1String("List"));
    if (!outlineMsgArr.isEmpty())
        Global::dispatchEvent(Mode::SHOW_MSGTIP);
    if (!self || !pupilSignedIn())
        return;
    fetch(QStringLiteral("Fram/friendInterface.aspx"),
          QJsonObject{{QStringLiteral("Fun"), QStringLiteral("SelTF")},
                      {QStringLiteral("YCardUid"), Global::cardNo}},
          &SocketOnline::onFriendRequestAnswer);
}

void SocketOnline::onFriendRequestAnswer(const QString &text)
{
    const auto doc = parseAnswer(text);
    if (doc && !listOf(*doc, QLatin1String("FriendLists")).isEmpty())
        Global::dispatchEvent(Mode::SHOW_MSGTIP);
}

void SocketOnline::onFetchFailed()
{
    Global::showNotice(OFFLINE_CHECK_FAILED);
}
