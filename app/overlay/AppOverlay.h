#pragma once

#include "OverlayBackend.h"
#include "overlay/Loading.h"
#include "overlay/Notice.h"

#include "engine/display/Stage.h"

#include <QObject>
#include <QPointer>

// The real notice box and loading overlay on the app's stage, behind the hub's front ends
// (Global::showNotice, Global::showLoading). Each is made at its first use, kept for the run and
// put on top of the overlay whenever it shows. Installs itself in the hub while it lives.
class AppOverlay : public OverlayBackend
{
public:
    explicit AppOverlay(engine::display::Stage *stage);
    ~AppOverlay() override;

    void showNotice(const QString &value, QObject *blurTarget, bool isGpuLayer, bool isHideClose) override;
    bool hideNotice(const QString &value) override;
    void showLoading(const QString &type, bool isProg) override;
    void setLoadingValue(double value) override;
    void mediaClassLog(const QString &line) override;

    Notice *notice() const { return m_notice; }
    Loading *loading() const { return m_loading; }

private:
    QPointer<engine::display::Stage> m_stage;
    QObject m_keeper; // owns the widgets while they are off the stage
    QPointer<Notice> m_notice;
    QPointer<Loading> m_loading;
    bool m_stageGoing = false;
};
