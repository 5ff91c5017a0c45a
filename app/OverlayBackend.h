#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <functional>

// The handlers of the one notice box. Callers set them right before Global::showNotice;
// the box runs them when a button closes it and then clears them, so they serve one showing.
struct NoticeHandlers
{
    std::function<void(const QVariantList &)> sureNoticeHandler;
    QVariantList sureNoticeParams;
    std::function<void()> closeNoticeHandler;

    void clear()
    {
        sureNoticeHandler = nullptr;
        sureNoticeParams.clear();
        closeNoticeHandler = nullptr;
    }
};

// What draws the notice box, the loading overlay and the media classroom's debug log.
// The hub's front ends call it after doing their own part (the blur, the GPU layer's input); the
// app installs the real one (AppOverlay), tests a recording fake.
class OverlayBackend
{
public:
    virtual ~OverlayBackend() = default;
    // Shows `value` (never empty: the hub drops empty notices) in the one box, on top of the
    // overlay. The box decides its close button (Notice::closeButtonShows). When a button closes
    // it, the backend tells the hub (Global::noticeClosed) before the handlers run.
    virtual void showNotice(const QString &value, QObject *blurTarget, bool isGpuLayer, bool isHideClose) = 0;
    // Takes the box down without its buttons, when it is up with `value`, and tells the hub as a
    // button would; false when it shows something else or nothing.
    virtual bool hideNotice(const QString &value) = 0;
    // "showLoading" shows the overlay (progress form when isProg); any other type hides it.
    virtual void showLoading(const QString &type, bool isProg) = 0;
    // Progress of the loading overlay, 0 to 1.
    virtual void setLoadingValue(double value) = 0;
    // A line of the media classroom's debug log.
    virtual void mediaClassLog(const QString &line) = 0;
};
