#include "comm/Comm.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/ServerDictonary.h"
#include "comm/SocketAnswer.h"
#include "tool/FileHandler.h"
#include "tool/JsonText.h"
#include "tool/SeeArray.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Device.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"
#include "engine/net/Request.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcComm, "qx.comm")

namespace {

using engine::net::Request;

struct State
{
    RequestCallbacks cb;
    QVariantList args;
    QJsonObject lastAnswer;
    // Connections and delayed calls of the current request live on this object; abandoning the
    // request drops it, and with it everything that could still reach the callbacks.
    QObject *context = nullptr;
    QPointer<Request> textRequest;
    QPointer<Request> movieRequest;
    QByteArray buffer;  // one buffer serves every download
    quint64 serial = 0; // counts the calls: which request is the current one
    QString type;
    // Made once and kept with the application object, so it goes before the engine it uses.
    QPointer<engine::movie::MovieLoader> loader;
};

State &st()
{
    static State s;
    return s;
}

void abandonPending()
{
    State &s = st();
    if (s.textRequest)
        s.textRequest->abandon();
    if (s.movieRequest)
        s.movieRequest->abandon();
    s.textRequest.clear();
    s.movieRequest.clear();
    if (s.context) {
        QObject *old = s.context;
        s.context = nullptr;
        if (engine::anim::Juggler *j = engine::anim::Juggler::main())
            j->cancelAll(old);
        if (s.loader)
            QObject::disconnect(s.loader.data(), nullptr, old, nullptr);
        // The old context may be running one of its own handlers right now.
        old->deleteLater();
    }
}

QObject *freshContext()
{
    abandonPending();
    ++st().serial;
    st().context = new QObject;
    return st().context;
}

void closeLoading()
{
    Global::showLoading(Mode::CLOSE_LOADING);
}

void succeed(const QVariant &arg = {})
{
    // Copied: the handler may start a new request, which replaces the callbacks.
    const auto onSucc = st().cb.onSucc;
    if (onSucc)
        onSucc(arg);
}

bool hasSucc()
{
    return bool(st().cb.onSucc);
}

// The parsed answer, or nothing when the text is not JSON.
std::optional<QJsonValue> parse(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (doc.isObject())
        return QJsonValue(doc.object());
    if (doc.isArray())
        return QJsonValue(doc.array());
    return std::nullopt;
}

QVariant asArg(const QJsonValue &v)
{
    return v.isObject() ? QVariant(v.toObject()) : QVariant(v.toArray());
}

// An absent `SID`, the empty text and the number 0 count as no code.
bool hasCode(const QJsonValue &answer)
{
    if (!answer.isObject())
        return false;
    const QJsonValue sid = answer.toObject().value(QStringLiteral("SID"));
    if (sid.isUndefined() || sid.isNull())
        return false;
    if (sid.isString())
        return !sid.toString().isEmpty();
    if (sid.isDouble())
        return sid.toDouble() != 0;
    return true;
}

QString codeOf(const QJsonValue &answer)
{
    return ServerDictonary::codeText(QVariant(answer.toObject().value(QStringLiteral("SID"))));
}

QString messageOf(const QJsonValue &answer)
{
    return ServerDictonary::dictonary(codeOf(answer));
}

// Keeps the answer for the code notice.
void keep(const QJsonValue &answer)
{
    st().lastAnswer = answer.isObject() ? answer.toObject() : QJsonObject();
}

// The parsed answer, kept for the code notice; nothing for the empty text or a text that is not
// JSON, which the handlers drop.
std::optional<QJsonValue> takeAnswer(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    auto answer = parse(text);
    if (answer)
        keep(*answer);
    return answer;
}

// The answer as a record, kept for the code notice; nothing for anything else.
std::optional<QJsonObject> takeRecord(const QString &text)
{
    const auto answer = takeAnswer(text);
    if (!answer || !answer->isObject())
        return std::nullopt;
    return answer->toObject();
}

// A code answer becomes its notice; any other answer goes to onSucc.
void noticeOrSucceed(const QJsonValue &answer)
{
    if (hasCode(answer))
        Comm::showNotice();
    else
        succeed(asArg(answer));
}

// ---- answer handlers, one per type -------------------------------------------------------

void on_config_complete(const QString &text)
{
    const auto answer = takeRecord(text);
    if (!answer)
        return;
    Global::config = *answer;
    succeed();
}

// The number 0, or a text that reads as the number 0; a blank text or false is not 0.
bool statusIsZero(const QJsonValue &status)
{
    if (status.isDouble())
        return status.toDouble() == 0;
    if (status.isString()) {
        bool ok = false;
        const double d = status.toString().trimmed().toDouble(&ok);
        return ok && d == 0;
    }
    return false;
}

void on_update_complete(const QString &text)
{
    const auto answer = takeRecord(text);
    if (!answer)
        return;
    const QJsonObject &a = *answer;
    // Only an update answer prompts: a code answer or anything else must not quit the app.
    const QJsonValue status = a.value(QStringLiteral("status"));
    if (status.isUndefined() || status.isNull())
        return;
    if (statusIsZero(status)) {
        const QString content =
            Global::config ? JsonText::of(Global::config->value(QStringLiteral("updateContent"))) : QString();
        if (content.isEmpty())
            return;
        const QString key = QStringLiteral("UPDATECONTENT");
        if (FileHandler::load(key) == content)
            return;
        FileHandler::save(key, content);
        Global::showNotice(content);
        return;
    }
    const double r = SeeArray::random() * 100000000.0;
    Global::updateUrl = JsonText::of(a.value(QStringLiteral("AppUrl"))) + QStringLiteral("?id=") +
                        QString::number(r, 'f', QLocale::FloatingPointShortest);
    NoticeHandlers &h = Global::noticeHandlers();
    h.sureNoticeHandler = [](const QVariantList &) { Comm::onDownload(); };
    h.sureNoticeParams.clear();
    const QString message = JsonText::of(a.value(QStringLiteral("msg"))) + QStringLiteral("版本号：") +
                            JsonText::of(a.value(QStringLiteral("AppVersion"))) + QLatin1Char('\n') +
                            QStringLiteral("更新内容：") + JsonText::of(a.value(QStringLiteral("Title")));
    Global::showNotice(message, nullptr, true, true);
}

// The session id as the store keeps it, whatever its JSON type: a text as it is, a number as
// its text (42 is "42"), anything else as its JSON text; empty for none.
QString sessionText(const QJsonValue &id)
{
    if (id.isString() || id.isDouble())
        return JsonText::of(id);
    if (id.isBool())
        return id.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (id.isObject())
        return QString::fromUtf8(QJsonDocument(id.toObject()).toJson(QJsonDocument::Compact));
    if (id.isArray())
        return QString::fromUtf8(QJsonDocument(id.toArray()).toJson(QJsonDocument::Compact));
    return {};
}

void on_login_complete(const QString &text)
{
    if (text.isEmpty() || !hasSucc())
        return;
    const auto answer = takeAnswer(text);
    if (!answer)
        return;
    if (hasCode(*answer) && messageOf(*answer) == ServerDictonary::LOGIN_SUCC) {
        const QString id = sessionText(answer->toObject().value(QStringLiteral("sessionId")));
        if (!id.isEmpty())
            FileHandler::save(QStringLiteral("sessionId"), id);
        succeed();
        Global::is_init = false;
        return;
    }
    if (st().cb.onErrorNotice)
        Comm::showNotice();
}

void on_register_complete(const QString &text)
{
    if (text.isEmpty() || !hasSucc())
        return;
    if (text == QStringLiteral("成功!")) {
        succeed();
        return;
    }
    Global::showNotice(text);
}

void on_userinfoAccess_complete(const QString &text)
{
    if (text.isEmpty() || !hasSucc())
        return;
    const auto answer = takeAnswer(text);
    if (!answer)
        return;
    if (!hasCode(*answer))
        return;
    const QString message = messageOf(*answer);
    if (message == ServerDictonary::USERINFO_INIT) {
        QJsonObject record{{QStringLiteral("SID"), QStringLiteral("302")}};
        const QJsonValue parent = answer->toObject().value(QStringLiteral("pk_parent"));
        if (!parent.isUndefined())
            record.insert(QStringLiteral("pk_parent"), parent);
        succeed(record);
        Global::is_init = true;
    } else if (message == ServerDictonary::USERINFO_SUCC) {
        succeed();
    } else if (message == ServerDictonary::GET_USERINFO_SUCC ||
               message == ServerDictonary::LOGIN_PASSWORD_WRONG) {
        succeed(asArg(*answer));
    } else {
        Comm::showNotice();
    }
}

void on_getsetting_complete(const QString &text)
{
    const auto answer = takeAnswer(text);
    if (!answer)
        return;
    noticeOrSucceed(*answer);
}

void on_mediaClassAccess_complete(const QString &text)
{
    if (text.isEmpty()) {
        Global::showNotice(Comm::NO_RESOURCE, st().cb.onNoticeBlurTarget, false);
        return;
    }
    const auto answer = takeAnswer(text);
    if (!answer)
        return;
    noticeOrSucceed(*answer);
}

void on_practice_complete(const QString &text)
{
    const auto answer = takeAnswer(text);
    if (!answer)
        return;
    if (!hasCode(*answer)) {
        succeed(asArg(*answer));
        return;
    }
    const QString code = codeOf(*answer);
    if (code == QLatin1String("606"))
        succeed();
    else if (code == QLatin1String("405"))
        succeed(asArg(*answer));
    else
        Comm::showNotice();
}

void on_exit_complete(const QString &text)
{
    const auto answer = takeAnswer(text);
    if (!answer)
        return;
    if (hasCode(*answer) && codeOf(*answer) == QLatin1String("103"))
        succeed();
}

void on_studycircle_complete(const QString &text)
{
    if (text.isEmpty() || text == QStringLiteral("成功！"))
        return;
    const auto answer = takeAnswer(text);
    if (!answer)
        return;
    succeed(asArg(*answer));
}

void on_socket_complete(const QString &text)
{
    succeed(socketAnswerRecord(st().args.value(0).toJsonObject(), text, COMM_URL::FARM_URL()));
}

void on_farm_complete(const QString &text)
{
    if (text.isEmpty())
        return;
    if (text == QStringLiteral("成功")) {
        Global::showNotice(Comm::FARM_SENT, nullptr, false);
        return;
    }
    if (text == QStringLiteral("以发送")) {
        Global::showNotice(Comm::FARM_ALREADY_SENT, nullptr, false);
        return;
    }
    if (text == QStringLiteral("失败"))
        return;
    const auto answer = takeAnswer(text);
    if (!answer)
        return;
    if (hasCode(*answer)) {
        const QString message = messageOf(*answer);
        if (message == ServerDictonary::PURCHASE_FAIL || message == ServerDictonary::PICK_FAIL ||
            message == ServerDictonary::SELL_FAIL) {
            Global::showNotice(message);
            return;
        }
    }
    succeed(asArg(*answer));
}

using Handler = void (*)(const QString &);

Handler handlerOf(const QString &type)
{
    static const QHash<QString, Handler> handlers = {
        {COMM_URL::CONFIG, &on_config_complete},
        {COMM_URL::UPDATEAPP, &on_update_complete},
        {COMM_URL::LOGIN, &on_login_complete},
        {COMM_URL::REGISTER, &on_register_complete},
        {COMM_URL::USERINFO_ACCESS, &on_userinfoAccess_complete},
        {COMM_URL::SETTING_LIST, &on_getsetting_complete},
        {COMM_URL::MEDIACLASS_ACCESS, &on_mediaClassAccess_complete},
        {COMM_URL::PRACTICE_ACCESS, &on_practice_complete},
        {COMM_URL::EXIT, &on_exit_complete},
        {COMM_URL::STUDYCIRCLE_ACCESS, &on_studycircle_complete},
        {COMM_URL::SOCKET_ACCESS, &on_socket_complete},
        {COMM_URL::FARMINFO, &on_farm_complete},
        {COMM_URL::FARMLAND, &on_farm_complete},
        {COMM_URL::FARMPICK, &on_farm_complete},
        {COMM_URL::FARMSELL, &on_farm_complete},
        {COMM_URL::FARMFRIENDS, &on_farm_complete},
        {COMM_URL::FARMDECORETA, &on_farm_complete},
    };
    return handlers.value(type, nullptr);
}

// A failed text load or download: the number becomes the last answer's code.
void failWith(int code)
{
    closeLoading();
    st().lastAnswer = QJsonObject{{QStringLiteral("SID"), code}};
    if (st().cb.onErrorNotice)
        Comm::showNotice();
}

void on_loader_complete(QObject *ctx);
void on_loader_error(QObject *ctx);

engine::movie::MovieLoader *loader()
{
    State &s = st();
    if (!s.loader)
        s.loader = new engine::movie::MovieLoader(Global::movieContext(), QCoreApplication::instance());
    return s.loader;
}

void on_convert_loader(QObject *ctx)
{
    State &s = st();
    if (ctx != s.context)
        return;
    closeLoading();
    s.movieRequest.clear();
    CommRequest request;
    COMM_URL::build(COMM_URL::GET_MOVIE, s.args.value(0), &request);
    engine::movie::MovieLoader *l = loader();
    l->unloadAndStop();
    l->setName(request.address());
    QObject::connect(
        l, &engine::movie::MovieLoader::complete, ctx, [ctx] { on_loader_complete(ctx); },
        Qt::SingleShotConnection);
    QObject::connect(
        l, &engine::movie::MovieLoader::error, ctx, [ctx] { on_loader_error(ctx); },
        Qt::SingleShotConnection);
    // A template module of the app, which the transport has just read from the installation
    // folder, is loaded as the app's own file, so that its built-in class drives it; downloaded
    // bytes are only ever shown as data.
    if (request.isLocal())
        l->loadAppBytes(request.path, s.buffer);
    else
        l->loadBytes(s.buffer);
}

void disarmLoader(QObject *ctx)
{
    if (st().loader)
        QObject::disconnect(st().loader.data(), nullptr, ctx, nullptr);
}

void on_loader_complete(QObject *ctx)
{
    if (ctx != st().context)
        return;
    disarmLoader(ctx);
    Global::mediaClassLog(QStringLiteral("on_loader_complete"));
    succeed(QVariant::fromValue<QObject *>(loader()));
}

void on_loader_error(QObject *ctx)
{
    if (ctx != st().context)
        return;
    disarmLoader(ctx);
    Global::showNotice(Comm::MOVIE_LOAD_ERROR, st().cb.onNoticeBlurTarget, false);
}

void startMovie(QObject *ctx, const CommRequest &request)
{
    State &s = st();
    Request *r = engine::services::Services::transport().download(request.toHttp(), &s.buffer);
    s.movieRequest = r;
    QObject::connect(r, &Request::progress, ctx, [ctx](qint64 loaded, qint64 total) {
        if (ctx != st().context)
            return;
        Global::showLoading(Mode::SHOW_LOADING, true);
        Global::setLoadingValue(total > 0 ? qBound(0.0, double(loaded) / double(total), 1.0) : 0.0);
    });
    QObject::connect(r, &Request::failed, ctx, [ctx](int code) {
        if (ctx != st().context)
            return;
        st().movieRequest.clear();
        failWith(code);
    });
    QObject::connect(r, &Request::bytes, ctx, [ctx](const QByteArray &) {
        if (ctx != st().context)
            return;
        // Every byte is in the channel's buffer; an abandoned download no longer writes to it.
        if (engine::anim::Juggler *j = engine::anim::Juggler::main())
            j->delayedCall(ctx, 0.2, [ctx] { on_convert_loader(ctx); });
        else
            QTimer::singleShot(200, ctx, [ctx] { on_convert_loader(ctx); });
    });
}

void startText(QObject *ctx, const QString &type, const CommRequest &request)
{
    Request *r = engine::services::Services::transport().fetchText(request.toHttp());
    st().textRequest = r;
    const Handler handler = handlerOf(type);
    QObject::connect(r, &Request::text, ctx, [ctx, handler](const QString &text) {
        if (ctx != st().context)
            return;
        st().textRequest.clear();
        closeLoading();
        handler(text);
    });
    QObject::connect(r, &Request::failed, ctx, [ctx](int code) {
        if (ctx != st().context)
            return;
        st().textRequest.clear();
        failWith(code);
    });
}

} // namespace

void Comm::server_comm(const QString &type, const RequestCallbacks &objs, const QVariantList &args,
                       bool isShowLoading)
{
    State &s = st();
    QObject *ctx = freshContext();
    s.type = type;
    s.cb = objs;
    s.args = args;

    CommRequest request;
    if (!COMM_URL::build(type, args.value(0), &request) ||
        (!handlerOf(type) && type != COMM_URL::GET_MOVIE)) {
        qCWarning(lcComm) << "unknown request type" << type;
        return;
    }
    if (type == COMM_URL::GET_MOVIE) {
        // A download never shows the hourglass; its progress shows the bar.
        closeLoading();
        startMovie(ctx, request);
        return;
    }
    if (isShowLoading)
        Global::showLoading(Mode::SHOW_LOADING);
    startText(ctx, type, request);
}

bool Comm::isPending()
{
    const State &s = st();
    return s.textRequest || s.movieRequest;
}

void Comm::showNotice()
{
    const State &s = st();
    if (s.cb.onErrorNoticeClose) {
        NoticeHandlers &h = Global::noticeHandlers();
        h.sureNoticeHandler = s.cb.onErrorNoticeClose;
        h.sureNoticeParams = s.cb.onErrorNoticeParams;
    }
    const QString message = ServerDictonary::dictonary(QVariant(s.lastAnswer.value(QStringLiteral("SID"))));
    Global::showNotice(message, s.cb.onNoticeBlurTarget, s.cb.onGpuLayer);
}

void Comm::onDownload()
{
    const QUrl url(Global::updateUrl);
    // The address comes from a server answer: only a web page is opened.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        engine::services::Services::device().openUrl(url);
    engine::services::Services::device().quit();
}

quint64 Comm::currentRequest()
{
    return st().serial;
}

bool Comm::isPending(quint64 request)
{
    const State &s = st();
    return request != 0 && request == s.serial && s.context && (s.textRequest || s.movieRequest);
}

void Comm::abandon(quint64 request)
{
    State &s = st();
    if (request == 0 || request != s.serial || !s.context)
        return;
    abandonPending();
    // A download may already stand in the loader, running: it would play unseen.
    if (s.type == COMM_URL::GET_MOVIE && s.loader)
        s.loader->unloadAndStop();
    s.type.clear();
    s.cb = {};
    s.args.clear();
    // Its overlay (the hourglass or a download's bar) goes with it.
    closeLoading();
}

engine::movie::MovieLoader *Comm::movieLoader()
{
    return loader();
}

QJsonObject Comm::lastAnswer()
{
    return st().lastAnswer;
}

void Comm::reset()
{
    abandonPending();
    State &s = st();
    s.cb = {};
    s.args.clear();
    s.lastAnswer = {};
    s.buffer.clear();
    delete s.loader.data();
}
