#pragma once

#include "comm/COMM_URL.h"
#include "comm/RequestCallbacks.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace engine::movie {
class MovieLoader;
}

// The app's one channel to its servers. One request is served at a time across the text
// channel and the movie channel: a new call abandons the pending one, whose answer, failure or
// bytes are dropped. An abandoned transfer is left to finish, never cancelled, so a request that
// changes state on the server still reaches it.
class Comm
{
public:
    Comm() = delete;

    // `args` holds one element: the request record (QJsonObject), or for "config" the file name.
    static void server_comm(const QString &type, const RequestCallbacks &objs, const QVariantList &args,
                            bool isShowLoading = true);

    // The code notice of the last answer, with the repeat handler of the current callbacks.
    static void showNotice();
    // The sure handler of the update prompt: opens the download page and quits.
    static void onDownload();

    // The current request (each call makes a new one), and abandoning it when it is still the
    // current one: nothing of it reaches its callbacks any more, and its overlay closes. A screen
    // that goes while its request is pending abandons it, so that nothing it asked for arrives
    // after it.
    static quint64 currentRequest();
    static void abandon(quint64 request);
    // Whether `request` is the current one and neither its answer nor its failure has come yet.
    static bool isPending(quint64 request);

    // The one movie loader that every "getMovie" loads into and hands to `onSucc` (as a QObject).
    static engine::movie::MovieLoader *movieLoader();

    // Whether a request is on its way (its answer, failure or bytes still to come).
    static bool isPending();

    // The last answer (or after a failed load a record with its number in `SID`).
    static QJsonObject lastAnswer();

    // Back to the start state: no request pending (tests).
    static void reset();

    static inline const QString NO_RESOURCE = QStringLiteral("资源暂未发布！");
    static inline const QString MOVIE_LOAD_ERROR = QStringLiteral("影片加载错误！");
    static inline const QString FARM_SENT = QStringLiteral("请求信息发送成功！");
    static inline const QString FARM_ALREADY_SENT = QStringLiteral("请求信息已发送！");
};
