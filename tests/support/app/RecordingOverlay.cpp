/*
 * Takes the place of the hub's overlay backend and turns each call into fields that a test can
 * read. Notices, loading values and log lines pile up in lists until clear(), while the flags show
 * the latest state. The press methods and hideNotice() take the notice down and tell the hub, but
 * only the presses run the handlers.
 */
#include "RecordingOverlay.h"

#include "MEvent/Mode.h"
#include "overlay/Notice.h"

namespace qxtest {

RecordingOverlay::RecordingOverlay()
{
    Global::setOverlayBackend(this);
}

RecordingOverlay::~RecordingOverlay()
{
    // An overlay installed later stays in place when this one goes.
    if (Global::overlayBackend() == this)
        Global::setOverlayBackend(nullptr);
}

void RecordingOverlay::showNotice(const QString &value, QObject *blurTarget, bool isGpuLayer,
                                  bool isHideClose)
{
    // The handlers are looked at when the notice shows, so the record keeps what was set then even
    // if the hub's handlers change later.
    const NoticeHandlers &h = Global::noticeHandlers();
    Notice n;
    n.text = value;
    n.blurTarget = blurTarget;
    n.isGpuLayer = isGpuLayer;
    n.isHideClose = isHideClose;
    n.closeButtonShown = ::Notice::closeButtonShows(isHideClose);
    n.hasSureHandler = bool(h.sureNoticeHandler);
    n.hasCloseHandler = bool(h.closeNoticeHandler);
    n.sureParams = h.sureNoticeParams;
    notices.append(n);
    noticeUp = true;
}

void RecordingOverlay::showLoading(const QString &type, bool isProg)
{
    // Every type other than SHOW_LOADING counts as a hide; loadingIsProg keeps the value of the
    // last show.
    if (type == Mode::SHOW_LOADING) {
        loadingUp = true;
        loadingIsProg = isProg;
        ++loadingShows;
    } else {
        loadingUp = false;
        ++loadingHides;
    }
}

void RecordingOverlay::setLoadingValue(double value)
{
    loadingValues.append(value);
}

void RecordingOverlay::mediaClassLog(const QString &line)
{
    log.append(line);
}

void RecordingOverlay::pressSure()
{
    // Cleared before the handlers run, so that a notice opened by a handler stays marked as up.
    noticeUp = false;
    Global::noticeClosed();
    ::Notice::runHandlers(true);
}

bool RecordingOverlay::hideNotice(const QString &value)
{
    // Only the newest notice can be hidden, and only by its exact text; otherwise nothing changes
    // and the hub is not told.
    if (!noticeUp || notices.isEmpty() || notices.last().text != value)
        return false;
    noticeUp = false;
    Global::noticeClosed();
    return true;
}

void RecordingOverlay::pressClose()
{
    noticeUp = false;
    Global::noticeClosed();
    ::Notice::runHandlers(false);
}

QStringList RecordingOverlay::noticeTexts() const
{
    QStringList out;
    for (const Notice &n : notices)
        out << n.text;
    return out;
}

void RecordingOverlay::clear()
{
    // Resets the records only: the overlay stays installed and the hub keeps its handlers.
    notices.clear();
    noticeUp = loadingUp = loadingIsProg = false;
    loadingShows = loadingHides = 0;
    loadingValues.clear();
    log.clear();
}

} // namespace qxtest
