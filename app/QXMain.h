#pragma once

#include "AppLoading.h"
#include "ScreenTable.h"
#include "TextInputRequest.h"
#include "overlay/AppOverlay.h"

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextInput.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

namespace engine::device {
class Device;
}

// The app's main object, on the overlay's stage. It prepares the stage, starts the GPU layer with
// AppLoading as the main object of its root, shows the splash picture until AppLoading reports
// "init", keeps the device awake, starts the sounds and follows the app's moves between
// foreground and background. It also puts up the real notice box and loading overlay, and owns
// the app's one text-input field, which GPU screens borrow through "showText" and give back on
// "focusOut".
class QXMain : public engine::display::Sprite
{
    Q_OBJECT
public:
    explicit QXMain(engine::display::Stage *stage, ScreenTable screens = ScreenTable::app(),
                    AppLoading::ChatFactory chat = AppLoading::appChat());
    ~QXMain() override;

    // The size of the app's view: the window's current size on Android, the device's full screen
    // elsewhere.
    static QSize viewSize(const engine::device::Device &device);

    AppLoading *appLoading() const { return m_appLoading; }
    AppOverlay *overlay() const { return m_overlay.get(); }
    // The splash picture, once it is read and until "init".
    engine::display::Image *splash() const { return m_splash; }
    engine::display::TextInput *textInput() const { return m_input; }
    QWidget *profilingOverlay() const { return m_profiling; }

    // The field opens as `request` asks.
    void showText(const TextInputRequest &request);

signals:
    void splashShown();

private:
    void showSplash();
    void layoutSplash();
    void onInit();
    void onActivate();
    void onDeactivate();

    QPointer<engine::display::Stage> m_stage;
    std::unique_ptr<AppOverlay> m_overlay;
    QPointer<AppLoading> m_appLoading;
    QPointer<engine::display::Image> m_splash;
    QFutureWatcher<QImage> *m_splashWatcher = nullptr;
    bool m_initDone = false;
    bool m_stageGoing = false;
    engine::display::TextInput *m_input = nullptr;
    QPointer<QWidget> m_profiling;
    engine::display::ListenerId m_initListener = 0;
};
