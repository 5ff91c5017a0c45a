#include "QXMain.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "tool/MusicBox.h"

#include "engine/device/Device.h"
#include "engine/device/Fonts.h"
#include "engine/device/Lifecycle.h"
#include "engine/device/Storage.h"
#include "engine/display/Texture.h"
#include "engine/services/Services.h"

#include <QGraphicsView>
#include <QImage>
#include <QtConcurrent>

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcMain, "qx.main")

using engine::display::Stage;
using engine::services::Services;

namespace {

// The canvas of the visual language: what shows where no screen draws.
const QColor kCanvas(0xff, 0xef, 0xd6);
// The splash picture's design height (it is drawn at 1.5 pixels per unit).
constexpr double kSplashDesignHeight = 960;

Qt::Alignment alignOf(const QString &textAlign)
{
    if (textAlign == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (textAlign == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

} // namespace

QSize QXMain::viewSize(const engine::device::Device &device)
{
    return device.isAndroid() ? device.windowSize() : device.fullScreenSize();
}

QXMain::QXMain(Stage *stage, ScreenTable screens, AppLoading::ChatFactory chat) : m_stage(stage)
{
    setName(QStringLiteral("QXMain"));
    engine::device::Device &device = Services::device();
    // The overlay's stage is the view: top-left, one unit a pixel. The GPU stage is the full
    // screen's height high and as wide as keeps the view's proportions.
    stage->setBackgroundColor(kCanvas);
    connect(stage, &Stage::tearingDown, this, [this] { m_stageGoing = true; });
    stage->overlayRoot()->addChild(this);
    engine::device::Fonts::registerBundled();
    m_overlay = std::make_unique<AppOverlay>(stage);
    stage->setGpuStageHeight(device.fullScreenSize().height());
    m_appLoading = new AppLoading(stage, std::move(screens), std::move(chat));
    stage->gpuRoot()->addChild(m_appLoading);
    m_initListener = stage->overlayRoot()->addEventListener(Mode::INIT, this,
                                                            [this](engine::display::Event &) { onInit(); });
    showSplash();

    m_input = new engine::display::TextInput(stage, engine::display::TextInput::Kind::SingleLine, this);
    connect(m_input, &engine::display::TextInput::focusLost, this,
            [](const QString &text) { Global::dispatchEvent(QStringLiteral("focusOut"), text); });
    // A field left open by a screen that goes would stay over the next one and take its taps.
    connect(m_appLoading, &AppLoading::screenGoing, m_input, &engine::display::TextInput::close);
    Global::addEventListener(Mode::SHOWTEXT, this, [this](const ObjEvent &e) {
        if (e.obj.canConvert<TextInputRequest>())
            showText(e.obj.value<TextInputRequest>());
    });

    if (!device.keepAwake(true))
        qCDebug(lcMain) << "this system cannot be kept awake";
    MusicBox::getInstance()->initMusicBox();

    engine::device::Lifecycle *lifecycle = device.lifecycle();
    connect(lifecycle, &engine::device::Lifecycle::activated, this, &QXMain::onActivate);
    connect(lifecycle, &engine::device::Lifecycle::deactivated, this, &QXMain::onDeactivate);
    m_profiling = device.addProfilingOverlay(stage->view());
}

QXMain::~QXMain()
{
    if (Global::overlayBackend() == m_overlay.get())
        Global::setOverlayBackend(nullptr);
    // While the stage goes, the GPU layer's root deletes AppLoading after the overlay's.
    if (!m_stageGoing)
        delete m_appLoading.data();
    delete m_profiling.data();
}

// The picture is large (it covers the tallest screens): it is read and brought to the screen's
// height on a worker thread while the UI pack loads, and goes up when it is ready, unless "init"
// came first.
void QXMain::showSplash()
{
    const QString file = Services::storage().installPath(QStringLiteral("boot/BackgroundHD.png"));
    // The screen's height; the stage may not have its window's size yet.
    const int height = std::max(viewSize(Services::device()).height(), int(std::ceil(m_stage->height())));
    m_splashWatcher = new QFutureWatcher<QImage>(this);
    connect(m_splashWatcher, &QFutureWatcher<QImage>::finished, this, [this] {
        const QImage image = m_splashWatcher->result();
        m_splashWatcher->deleteLater();
        m_splashWatcher = nullptr;
        if (m_initDone)
            return;
        if (image.isNull()) {
            qCWarning(lcMain) << "the splash picture is missing";
            return;
        }
        // In design units the picture stays 960 high, whatever pixels it was brought to.
        m_splash = new engine::display::Image(
            engine::display::Texture::fromImage(image, image.height() / kSplashDesignHeight));
        m_splash->setName(QStringLiteral("BackgroundHD"));
        m_splash->setOwnsTexture(true);
        m_splash->setSmoothing(true);
        addChild(m_splash);
        layoutSplash();
        // A window takes its size once it shows, and may change it.
        connect(m_stage, &Stage::resized, m_splash, [this] { layoutSplash(); });
        emit splashShown();
    });
    m_splashWatcher->setFuture(QtConcurrent::run([file, height] {
        const QImage image(file);
        return image.isNull() || image.height() <= height
                   ? image
                   : image.scaledToHeight(height, Qt::SmoothTransformation);
    }));
}

// As high as the screen, its proportions kept, centred across it.
void QXMain::layoutSplash()
{
    if (!m_splash || !m_stage)
        return;
    const QSizeF screen = m_stage->size();
    m_splash->setScale(screen.height() / m_splash->texture()->height());
    m_splash->setPosition((screen.width() - m_splash->width()) / 2, 0);
}

void QXMain::onInit()
{
    m_initDone = true;
    if (m_stage && m_initListener)
        m_stage->overlayRoot()->removeEventListener(Mode::INIT, m_initListener);
    m_initListener = 0;
    if (m_splash)
        m_splash->dispose();
    m_splash.clear();
}

void QXMain::showText(const TextInputRequest &request)
{
    engine::display::TextInputOptions options;
    options.rect = request.rect();
    options.fontName = request.fontName;
    options.fontSize = request.fontSize;
    options.color = request.color;
    options.align = alignOf(request.textAlign);
    options.maxChars = std::max(0, request.maxChars);
    options.text = request.text;
    options.password = request.displayAsPassword;
    m_input->open(options);
}

void QXMain::onDeactivate()
{
    Global::isActivte = false;
    MusicBox::getInstance()->stopBgMusic();
}

void QXMain::onActivate()
{
    Global::isActivte = true;
    Global::dispatchEvent(Mode::ACTIVATE);
    // Elsewhere the music stays off until a screen starts it.
    const QString &mode = Global::currModel;
    if (mode == Mode::MENU || mode == Mode::LOGIN || mode == Mode::FARM)
        MusicBox::getInstance()->playBgMusic();
}
