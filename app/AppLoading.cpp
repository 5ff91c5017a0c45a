#include "AppLoading.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/COMM_URL.h"
#include "comp/SocketOnline.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/Texture.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QImage>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPixmapCache>

#ifdef __GLIBC__
#include <malloc.h>
#endif

Q_LOGGING_CATEGORY(lcSwitch, "qx.switch")

using engine::assets::AssetBuilder;
using engine::assets::AssetManager;
using engine::display::Image;
using engine::display::Scale9Image;
using engine::display::Sprite;
using engine::display::Texture;
using engine::services::Services;

// One row of the mode table: the packs of the mode (under res/x{s}/), the hub's holder of each
// pack's builder, the skin sprite its screen is made around, and the layer its screen stands on.
struct AppLoading::ModeSpec
{
    QString mode;
    QStringList packs;
    QList<QPointer<AssetBuilder> *> holders;
    QString skin; // made from the first pack's builder; empty: the screen takes none
    bool onOverlay = false;
};

const AppLoading::ModeSpec *AppLoading::specOf(const QString &mode)
{
    static const QList<ModeSpec> table = {
        {Mode::LOGIN, {QStringLiteral("login")}, {&Global::LOGIN_SWF}, QStringLiteral("spr_login")},
        {Mode::MENU,
         {QStringLiteral("menu"), QStringLiteral("set")},
         {&Global::MENU_SWF, &Global::SET_SWF},
         QStringLiteral("spr_menu")},
        {Mode::MEDIACLASS, {}, {}, {}, true},
        {Mode::STUDYCIRCLE,
         {QStringLiteral("friend")},
         {&Global::FRIEND_SWF},
         QStringLiteral("spr_studyCircle")},
        {Mode::INTELLTUTORING, {QStringLiteral("coach")}, {&Global::COACH_SWF}, QStringLiteral("spr_coach")},
        {Mode::PRATICE, {QStringLiteral("practice")}, {&Global::PRACTICE_SWF}, QStringLiteral("spr_pratice")},
        {Mode::STUDYANALYSIS,
         {QStringLiteral("studyAnalysis")},
         {&Global::STUDYANALYSIS_SWF},
         QStringLiteral("spr_studyAnalysis")},
        {Mode::FARM, {QStringLiteral("farm")}, {&Global::FARM_SWF}, {}},
    };
    for (const ModeSpec &spec : table)
        if (spec.mode == mode)
            return &spec;
    return nullptr;
}

AppLoading::ChatFactory AppLoading::appChat()
{
    return [] { return std::make_unique<ChatConnectionOf<SocketOnline>>(); };
}

AppLoading::AppLoading(engine::display::Stage *stage, ScreenTable screens, ChatFactory chat, QObject *parent)
    : Sprite(parent), m_stage(stage), m_screens(std::move(screens)), m_chatFactory(std::move(chat))
{
    setName(QStringLiteral("appLoading"));
#ifdef __GLIBC__
    // The packs' atlas pages and the question pictures are large and come and go with every switch.
    // With a fixed threshold each is mapped on its own and goes back to the system when it is freed;
    // glibc would otherwise raise the threshold as large blocks are freed and keep the next ones in
    // the heap, where they stay resident after the screen has gone.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (stage)
        connect(stage, &engine::display::Stage::tearingDown, this, [this] { m_stageGoing = true; });
    // The UI pack's manager stays with its builder for the whole run.
    m_uiManager = new AssetManager(Services::device().assetScale(), this);
    m_manager = m_uiManager;
    connect(m_uiManager, &AssetManager::progress, this, &AppLoading::onFirstLoadProgress);
    m_uiManager->enqueue(m_uiManager->packFolder(Services::storage().installDir(), QStringLiteral("UI")));
    m_uiManager->loadQueue();

    Global::addEventListener(Mode::CHANGE_MODE, this, [this](const ObjEvent &e) {
        if (e.obj.canConvert<ModeChangeRequest>())
            changeMode(e.obj.value<ModeChangeRequest>());
        else
            qCWarning(lcSwitch) << "\"changeMode\" without a ModeChangeRequest is ignored";
    });
    Global::isIOS = Services::device().isIOS();
    showFirstLoadBar();
}

AppLoading::~AppLoading()
{
    // A screen on the overlay is not among the children (while the stage goes, the overlay's
    // root deletes it).
    if (m_screen && m_screen->parent() != this && !m_stageGoing)
        delete m_screen.data();
}

engine::anim::Juggler *AppLoading::juggler() const
{
    return engine::anim::Juggler::main();
}

// ---- the first load -----------------------------------------------------------------------

namespace {

// A start-up picture of the installation folder's boot/, drawn at `resolution` pixels per unit.
engine::display::TexturePtr bootPicture(const QString &name, double resolution)
{
    const QImage image(Services::storage().installPath(QStringLiteral("boot/%1.png").arg(name)));
    if (image.isNull()) {
        qCWarning(lcSwitch).noquote() << "start-up picture" << name << "is missing";
        return {};
    }
    return Texture::fromImage(image, resolution);
}

} // namespace

void AppLoading::showFirstLoadBar()
{
    if (!m_stage)
        return;
    const engine::display::TexturePtr plaque = bootPicture(QStringLiteral("ProgressBg"), 2.0);
    const engine::display::TexturePtr bar = bootPicture(QStringLiteral("Progress"), 2.0);
    if (!plaque || !bar)
        return;
    m_plaque = new Image(plaque);
    m_plaque->setName(QStringLiteral("ProgressBg"));
    m_plaque->setOwnsTexture(true);
    m_bar = new Scale9Image(bar, QRectF(2, 2, 328, 4));
    m_bar->setName(QStringLiteral("Progress"));
    m_bar->setOwnsTexture(true);
    m_stage->overlayRoot()->addChild(m_plaque);
    m_stage->overlayRoot()->addChild(m_bar);
    layoutFirstLoadBar();
    // A window takes its size once it shows, and may change it.
    connect(m_stage, &engine::display::Stage::resized, m_bar, [this] { layoutFirstLoadBar(); });
}

// Scaled by stage height / 960: the plaque centred, 30 units above the bottom; the bar inside it,
// as wide as the progress so far.
void AppLoading::layoutFirstLoadBar()
{
    if (!m_plaque || !m_bar || !m_stage)
        return;
    const double s = m_stage->height() / FIRST_LOAD_DESIGN_HEIGHT;
    m_plaque->setScale(s);
    m_plaque->setPosition((m_stage->width() - m_plaque->width()) / 2,
                          m_stage->height() - 30 * s - m_plaque->height());
    m_bar->setScale(s);
    m_bar->setPosition(m_plaque->x() + 36 * s, m_plaque->y() + 33 * s);
    m_barWidth = m_bar->texture()->width() * s;
    m_bar->setWidth(m_firstLoadRatio * m_barWidth);
}

void AppLoading::onFirstLoadProgress(double ratio)
{
    m_firstLoadRatio = ratio;
    if (m_bar)
        m_bar->setWidth(ratio * m_barWidth);
    if (ratio >= 1)
        juggler()->delayedCall(this, BUILD_DELAY, [this] { finishFirstLoad(); });
}

void AppLoading::finishFirstLoad()
{
    disconnect(m_uiManager, &AssetManager::progress, this, &AppLoading::onFirstLoadProgress);
    if (m_plaque)
        m_plaque->dispose();
    if (m_bar)
        m_bar->dispose();
    m_plaque.clear();
    m_bar.clear();
    Global::UI_SWF = new AssetBuilder(m_uiManager->data(QStringLiteral("UI")), m_uiManager, m_uiManager);
    Global::stage = m_stage;
    m_firstLoadDone = true;
    emit firstLoadDone();
    changeMode({Mode::LOGIN, {}});
    if (m_stage)
        m_stage->overlayRoot()->dispatchEventWith(Mode::INIT);
    juggler()->repeat(this, CLEAN_UP_EVERY, [this] { cleanUp(); });
}

// ---- the switch ---------------------------------------------------------------------------

void AppLoading::changeMode(const ModeChangeRequest &request)
{
    const QString mode = request.model;
    const ModeSpec *spec = specOf(mode);
    if (!spec) {
        qCWarning(lcSwitch).noquote() << "no such mode:" << mode;
        return;
    }
    // What an earlier switch still had pending is for a mode no longer wanted.
    juggler()->cancel(m_pendingLoad);
    juggler()->cancel(m_pendingBuild);
    m_pendingLoad = m_pendingBuild = 0;

    QPointer<AssetManager> retired;
    if (mode != Mode::MEDIACLASS) {
        retired = m_manager;
        disconnect(m_manager, &AssetManager::progress, this, &AppLoading::onLoadProgress);
        m_manager = new AssetManager(Services::device().assetScale(), this);
    }
    Global::currModel = mode;
    destroyScreen();
    // The retired manager's packs went with the old screen's builders; the UI pack's stays.
    if (retired && retired != m_uiManager) {
        retired->dispose();
        retired->deleteLater();
    }
    Global::showLoading(Mode::SHOW_LOADING, true);

    if (mode == Mode::INTELLTUTORING)
        m_intellObj = request.obj;
    if (mode == Mode::MEDIACLASS) {
        m_pendingLoad = juggler()->delayedCall(this, MEDIACLASS_LOAD, [this] {
            m_pendingLoad = 0;
            onLoadProgress(1);
        });
    } else {
        connect(m_manager, &AssetManager::progress, this, &AppLoading::onLoadProgress);
        for (const QString &pack : spec->packs)
            m_manager->enqueue(m_manager->packFolder(Services::storage().installDir(), pack));
        m_manager->loadQueue();
    }
    juggler()->delayedCall(this, CLEAN_UP_AFTER_SWITCH, [this] { cleanUp(); });
}

// The one live screen goes, whatever its mode: a switch to the mode already shown builds it anew
// instead of a second screen over the first.
void AppLoading::destroyScreen()
{
    if (!m_screen)
        return;
    const QPointer<Screen> screen = m_screen;
    m_screen.clear();
    m_screenMode.clear();
    emit screenGoing();
    screen->destroy();
}

void AppLoading::onLoadProgress(double ratio)
{
    Global::setLoadingValue(ratio);
    if (ratio < 1)
        return;
    emit packsLoaded(Global::currModel);
    juggler()->cancel(m_pendingBuild);
    m_pendingBuild = juggler()->delayedCall(this, BUILD_DELAY, [this] {
        m_pendingBuild = 0;
        build();
    });
}

void AppLoading::build()
{
    const QString mode = Global::currModel;
    const ModeSpec *spec = specOf(mode);
    if (!spec)
        return;
    emit building(mode);
    Sprite *gpuRoot = m_stage ? m_stage->gpuRoot() : nullptr;
    if (gpuRoot && mode == Mode::MENU)
        gpuRoot->setTouchable(true);
    if (gpuRoot && mode == Mode::MEDIACLASS)
        gpuRoot->setTouchable(false);
    Global::showLoading(Mode::CLOSE_LOADING);

    for (int i = 0; i < spec->packs.size(); ++i) {
        const QString &pack = spec->packs.at(i);
        *spec->holders.at(i) = m_manager->hasData(pack)
                                   ? new AssetBuilder(m_manager->data(pack), m_manager, m_manager)
                                   : nullptr;
        if (!m_manager->hasData(pack))
            qCWarning(lcSwitch).noquote() << "the pack" << pack << "of mode" << mode << "is not there";
    }

    const ScreenTable::Factory factory = m_screens.factory(mode);
    Screen *screen = nullptr;
    if (!factory) {
        qCDebug(lcSwitch).noquote() << "mode" << mode << "has no screen yet";
    } else if (spec->skin.isEmpty()) {
        screen = factory(nullptr);
    } else {
        AssetBuilder *builder = spec->holders.isEmpty() ? nullptr : spec->holders.first()->data();
        Sprite *skin = builder ? builder->createSprite(spec->skin) : nullptr;
        if (skin)
            screen = factory(skin);
        else
            qCWarning(lcSwitch).noquote()
                << "mode" << mode << "shows nothing: its skin" << spec->skin << "cannot be made";
    }
    if (screen) {
        if (mode == Mode::INTELLTUTORING)
            screen->setObj(m_intellObj);
        if (spec->onOverlay && m_stage)
            m_stage->overlayRoot()->addChild(screen);
        else
            addChild(screen);
        m_screen = screen;
        m_screenMode = mode;
    }

    if (mode == Mode::LOGIN) {
        if (m_chat && m_chat->connected())
            m_chat->closeSocket();
        stopHeartbeat();
    } else if (mode == Mode::MENU) {
        // Still held from an earlier showing, the registration is refused: that one stands.
        Global::addEventListener(Mode::INIT_SOCKET, this, [this](const ObjEvent &) { onInitSocket(); });
        startHeartbeat();
    }
    emit switched(mode);
}

// ---- chat, heartbeat, clean-up ------------------------------------------------------------

void AppLoading::onInitSocket()
{
    Global::removeEventListener(Mode::INIT_SOCKET, this);
    if (!m_chat && m_chatFactory)
        m_chat = m_chatFactory();
    if (!m_chat) {
        qCDebug(lcSwitch) << "there is no chat connection to start yet";
        return;
    }
    if (!m_chat->connected())
        m_chat->initSocket();
}

bool AppLoading::isHeartbeatRunning() const
{
    return m_heartbeat && juggler() && juggler()->isPending(m_heartbeat);
}

void AppLoading::startHeartbeat()
{
    if (isHeartbeatRunning())
        return;
    m_heartbeat = juggler()->repeat(this, HEARTBEAT_EVERY, [this] { updateLogin(); });
}

void AppLoading::stopHeartbeat()
{
    if (m_heartbeat && juggler())
        juggler()->cancel(m_heartbeat);
    m_heartbeat = 0;
}

// On a transfer of its own, not the request channel, so that it never abandons a screen's
// request; the answer and any failure are not read.
void AppLoading::updateLogin()
{
    const CommRequest request = COMM_URL::USERINFO_REQ(QJsonObject{
        {QStringLiteral("Fun"), QStringLiteral("Up")}, {QStringLiteral("CardNo"), Global::cardNo}});
    Services::transport().fetchText(request.toHttp());
}

void AppLoading::cleanUp()
{
    QPixmapCache::clear();
#ifdef __GLIBC__
    // Hands the heap's freed pages back to the system.
    malloc_trim(0);
#endif
    emit cleanedUp();
}
