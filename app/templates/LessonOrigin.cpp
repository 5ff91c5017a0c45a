/*
 * Parses the requested address and the base address and compares them part by part, refusing at
 * the first mismatch, so that only files under the base's own folder pass.
 */
#include "templates/LessonOrigin.h"

#include "comm/COMM_URL.h"

#include <QUrl>

namespace {

int portOf(const QUrl &url)
{
    // A missing port counts as the scheme's default, so an https address without a port equals one
    // that says 443.
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

bool LessonOrigin::allowed(const QString &url, const QString &base)
{
    const QUrl to(url, QUrl::StrictMode);
    const QUrl home(base.isEmpty() ? COMM_URL::SERVER_URL() : base, QUrl::StrictMode);
    if (!to.isValid() || !home.isValid() || to.isRelative() || to.host().isEmpty() ||
        !to.userInfo().isEmpty())
        return false;
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (scheme != home.scheme().toLower() || to.host().toLower() != home.host().toLower() ||
        portOf(to) != portOf(home))
        return false;
    QString homePath = home.path(QUrl::FullyDecoded);
    // The closing slash makes the match end at a folder: a base path of /api lets /api/x through
    // but not /apiary.
    if (!homePath.endsWith(QLatin1Char('/')))
        homePath += QLatin1Char('/');
    const QString raw = to.path(QUrl::FullyDecoded);
    const QString path = to.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyDecoded);
    // a path that needed its ".." taken out is refused rather than guessed at
    return raw == path && path.startsWith(homePath);
}
