/*
 * Runs the classroom screen: it fits the player to the stage, then answers events from the
 * catalogue and the bar. A movie arrives as a loader from the catalogue, its root goes into
 * m_movieBox, and either a template gets its data or the bar gets a clip to drive. Panels share
 * the single dim layer m_black through showOverDim and closePanel. The bar has to release its clip
 * before the loader unloads, an order that both clearMovie and teardown keep.
 */
#include "overlay/MediaClass.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "overlay/Button.h"
#include "overlay/Catalog.h"
#include "overlay/Expertise.h"
#include "overlay/Help.h"
#include "overlay/MenuBar.h"
#include "overlay/OverlayLibrary.h"
#include "overlay/WordStudy.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/movie/ClassRegistry.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/Timeline.h"

#include <QJsonArray>

using engine::display::DisplayObject;
using engine::movie::MovieLoader;
using engine::movie::Timeline;

namespace {

constexpr double kBarSlideSeconds = 0.4;
constexpr double kCatalogDelay = 1.0;

engine::anim::Juggler *juggler()
{
    return engine::anim::Juggler::main();
}

} // namespace

MediaClass::MediaClass(QObject *parent) : Screen(parent)
{
    setName(QStringLiteral("mediaClass"));
    m_skin = OverlayLibrary::createSkin(QStringLiteral("MediaClass"));
    m_skin->setName(QStringLiteral("skin"));
    m_skin->stop();
    addChild(m_skin);
    m_exitBtn = new Button(m_skin->getChildByName(QStringLiteral("fl_exitBtn")), this);
    m_showBtn = new Button(m_skin->getChildByName(QStringLiteral("fl_showBtn")), this);
    m_movieBox = m_skin->child<Sprite>(QStringLiteral("fl_movieBox"));
    if (!m_movieBox) { // a damaged library: the box the movies go into must exist all the same
        m_movieBox = new Sprite;
        m_skin->addChildAt(m_movieBox, 0);
    }
    m_menu = new MenuBar;
    addChild(m_menu);
    m_catalog = new Catalog(this);
    m_catalog->setPosition(kCatalogX, kCatalogY);
    // The dim layer waits off the player (but owned by it) until a panel opens.
    m_black = m_skin->getChildByName(QStringLiteral("fl_black"));
    if (m_black) {
        m_black->removeFromParent(false);
        m_black->setParent(this);
    }
    // start needs the stage's size, so without a stage it waits for AddedToStage; m_started keeps
    // it from running twice.
    if (stage())
        start();
    else
        addEventListener(AddedToStage, this, [this](engine::display::Event &) {
            if (!m_started)
                start();
        });
}

MediaClass::~MediaClass()
{
    teardown();
}

void MediaClass::log(const QString &text)
{
    Global::mediaClassLog(text);
}

// Without a stage the design size stands in, which keeps the scale calculations free of a zero
// size.
double MediaClass::screenWidth() const
{
    const engine::display::Stage *s = stage();
    return s ? s->width() : kDesignWidth;
}

double MediaClass::screenHeight() const
{
    const engine::display::Stage *s = stage();
    return s ? s->height() : kDesignHeight;
}

// On a 960 × 640 stage the scale is 640 / 480 = 1.333 and m_fitX is (960 - 1280) / 2 = -160, so
// 160 pixels of the design fall off each side.
void MediaClass::start()
{
    m_started = true;
    removeEventListeners(AddedToStage);
    const double W = screenWidth(), H = screenHeight();
    m_scale = H / kDesignHeight;
    m_fitX = (W - kDesignWidth * m_scale) / 2;
    setScale(m_scale);
    setPosition(m_fitX, 0);

    // The two buttons stand at the screen's edges, whatever its proportions.
    const double exitX = -m_fitX / m_scale;
    // Button positions are in design units, so the screen's edges are converted back. On the 960 ×
    // 640 stage exitX is 160 / 1.333 = 120, and the right edge lies 960 / 1.333 = 720 further, at
    // 840, less the button's own width.
    m_exitBtn->setX(exitX);
    m_showBtn->setX(exitX + W / m_scale - m_showBtn->width());
    m_menu->setPosition(kBarX, kBarY);

    // In from a little larger about the same centre.
    engine::anim::TweenOptions ease;
    ease.ease = engine::anim::Ease::QuadOut;
    // A scale 0.1 larger adds 96 to the width and 48 to the height; starting 48 further left and
    // 24 higher keeps the centre still.
    engine::anim::Tweener::from(
        this, Global::TS_GAP,
        {{"scaleX", m_scale + 0.1}, {"scaleY", m_scale + 0.1}, {"x", m_fitX - 48}, {"y", -24.0}}, ease);
    listen();
    // The call is booked under this object so that teardown can cancel it if the screen closes
    // within the delay.
    if (juggler())
        juggler()->delayedCall(this, kCatalogDelay, [this] { showCatalog(); });
}

// Loaders travel in the event data as plain QObject pointers; the cast yields null for another
// type, and showMovie and openExpertise both return on null.
void MediaClass::listen()
{
    connect(m_exitBtn, &Button::triggered, this, [] { ModeChangeRequest::send(Mode::MENU); });
    connect(m_showBtn, &Button::triggered, this, &MediaClass::toggleBar);
    m_catalog->addEventListener(Catalog::SHOWMOVIE, this, [this](engine::display::Event &e) {
        showMovie(qobject_cast<MovieLoader *>(e.data().value<QObject *>()));
    });
    m_catalog->addEventListener(Catalog::CLEARMOVIE, this,
                                [this](engine::display::Event &) { clearMovie(); });
    m_catalog->addEventListener(Catalog::SHOWWORD, this,
                                [this](engine::display::Event &e) { openWordStudy(e.data().toJsonArray()); });
    m_catalog->addEventListener(SHOWEXPERTISE, this, [this](engine::display::Event &e) {
        openExpertise(qobject_cast<MovieLoader *>(e.data().value<QObject *>()));
    });
    m_menu->addEventListener(MenuBar::SHOWLIST, this, [this](engine::display::Event &) { showCatalog(); });
    m_menu->addEventListener(MenuBar::SHOWHELP, this, [this](engine::display::Event &) { openHelp(); });
    m_menu->addEventListener(MenuBar::NEXTMOVIE, this, [this](engine::display::Event &) {
        m_catalog->switchMovie(MenuBar::NEXTMOVIE);
    });
    m_menu->addEventListener(MenuBar::PREVMOVIE, this, [this](engine::display::Event &) {
        m_catalog->switchMovie(MenuBar::PREVMOVIE);
    });
}

// The order matters: the panel is added second, so it lies above the dim layer.
void MediaClass::showOverDim(DisplayObject *panel)
{
    if (m_black)
        addChild(m_black);
    if (panel)
        addChild(panel);
}

void MediaClass::closePanel(DisplayObject *panel)
{
    for (DisplayObject *o : {m_black.data(), panel}) {
        // Checking the parent makes closing a panel that is already off harmless, and leaves alone
        // one that sits in some other container.
        if (o && o->parentSprite() == this) {
            removeChild(o, false);
            o->setParent(this); // still the player's, for the next showing
        }
    }
}

void MediaClass::showCatalog()
{
    if (m_catalog)
        showOverDim(m_catalog);
}

// An open help panel is destroyed and replaced. The position is set before showOverDim, because
// adding the panel to the stage starts its entry tween from Help::onAddedToStage.
void MediaClass::openHelp()
{
    if (m_help)
        m_help->destroy();
    m_help = new Help;
    m_help->setPosition((kDesignWidth - m_help->width()) / 2, (kDesignHeight - m_help->height()) / 2 + 20);
    showOverDim(m_help);
}

// The bar is toggled once here and once in closeWordStudy, so opening and closing together leave
// m_isOpen as it was.
void MediaClass::openWordStudy(const QJsonArray &list)
{
    if (m_wordStudy)
        closeWordStudy();
    toggleBar();
    m_wordStudy = new WordStudy;
    m_wordStudy->setPosition((kDesignWidth - m_wordStudy->width()) / 2,
                             (kDesignHeight - m_wordStudy->height()) / 2);
    showOverDim(m_wordStudy);
    m_wordStudy->initData(list);
    m_wordStudy->addEventListener(Mode::CLOSE, this, [this](engine::display::Event &) { closeWordStudy(); });
}

void MediaClass::closeWordStudy()
{
    if (!m_wordStudy)
        return;
    toggleBar();
    // The CLOSE listener goes first, so an event raised during destroy cannot enter this method
    // again.
    m_wordStudy->removeEventListeners(Mode::CLOSE);
    m_wordStudy->destroy();
    m_wordStudy.clear();
    showCatalog();
}

void MediaClass::setChromeVisible(bool visible)
{
    m_exitBtn->setVisible(visible);
    m_showBtn->setVisible(visible);
    if (m_menu)
        m_menu->setVisible(visible);
}

// Unlike the other panels this one opens without the dim layer; the buttons and the bar are hidden
// instead until closeExpertise shows them again.
void MediaClass::openExpertise(MovieLoader *loader)
{
    if (!loader)
        return;
    if (m_expertise)
        closeExpertise();
    setChromeVisible(false);
    m_expertise = new Expertise;
    m_expertise->setPosition((kDesignWidth - m_expertise->width()) / 2,
                             (kDesignHeight - m_expertise->height()) / 2);
    addChild(m_expertise);
    m_expertise->initData(loader);
    m_expertise->addEventListener(Mode::CLOSE, this, [this](engine::display::Event &) { closeExpertise(); });
}

void MediaClass::closeExpertise()
{
    if (!m_expertise)
        return;
    setChromeVisible(true);
    m_expertise->removeEventListeners(Mode::CLOSE);
    m_expertise->destroy();
    m_expertise.clear();
    showCatalog();
}

// m_isOpen flips at once, not when the slide ends, so a second call in mid-slide sends the bar
// back. Hidden means y = 480, the lower edge of the design.
void MediaClass::toggleBar()
{
    if (!m_menu)
        return;
    engine::anim::TweenOptions ease;
    ease.ease = engine::anim::Ease::QuadOut;
    engine::anim::Tweener::to(m_menu, kBarSlideSeconds, {{"y", m_isOpen ? kDesignHeight : kBarShownY}}, ease);
    m_isOpen = !m_isOpen;
}

// The caller must pass a width and height above zero, since both are divisors; showMovie checks
// this.
void MediaClass::place(Timeline *root, double w, double h)
{
    // Full height, centred in the design. Where that would start left of the screen, the
    // movie is fitted to the screen's width instead (the screen's pixels over the player's
    // scale), centred both ways.
    double k = kDesignHeight / h;
    double x = (kDesignWidth - w * k) / 2;
    double y = 0;
    if (m_fitX + m_scale * x < 0) {
        // For a 960 × 480 movie on a 960 × 640 stage, full height would put the left edge at -160.
        // So k becomes 960 / (960 × 1.333) = 0.75, x becomes 120 and y becomes 60, and on screen
        // the movie starts at -160 + 1.333 × 120 = 0.
        k = screenWidth() / (w * m_scale);
        x = (kDesignWidth - w * k) / 2;
        y = (kDesignHeight - h * k) / 2;
    }
    root->setScale(k);
    root->setPosition(x, y);
}

// Takes one of three ways once the root is in place: an unscriptable movie is merely shown, a
// template gets its data through initFlash, and a plain lesson hands a clip to the bar. Each of
// them toggles the bar once.
void MediaClass::showMovie(MovieLoader *loader)
{
    if (!loader || !m_movieBox)
        return;
    // The previous root is only detached here; unloading a movie is the work of clearMovie.
    m_movieBox->removeChildren(false);
    if (m_menu && m_menu->movie())
        releaseBar();
    // The loader is remembered before its content is checked, so clearMovie can still unload one
    // that had no usable movie.
    m_loader = loader;
    Timeline *root = loader->content();
    const double w = loader->stageWidth(), h = loader->stageHeight();
    if (!root || w <= 0 || h <= 0) {
        log(QStringLiteral("no movie to take from the loader"));
        return;
    }
    m_movieBox->addChild(root);
    place(root, w, h);
    if (!loader->scriptable()) {
        // An older movie is shown, not driven: the bar gets nothing.
        toggleBar();
        return;
    }
    if (engine::movie::TemplateRoot *tmpl = loader->templateRoot()) {
        m_movie = root;
        tmpl->initFlash(m_catalog ? m_catalog->xmlData : QString());
        toggleBar();
        return;
    }
    // A plain lesson: its clip "mc", or the root itself, goes to the bar.
    Timeline *clip = root;
    // A child named "mc" that is not a Timeline makes clip null; then m_movie is null too and the
    // bar gets no clip.
    if (DisplayObject *mc = root->getChildByName(QStringLiteral("mc")))
        clip = qobject_cast<Timeline *>(mc);
    m_movie = clip;
    if (clip)
        m_menu->initMenu(clip);
    toggleBar();
}

// removeListener ends the frame updates and the button connections before the clip pointer is
// dropped.
void MediaClass::releaseBar()
{
    if (!m_menu)
        return;
    m_menu->removeListener();
    m_menu->setMovie(nullptr);
}

void MediaClass::clearMovie()
{
    if (!m_loader)
        return; // nothing shown: nothing to clear
    // disMe is called while the template's content is still loaded, so it comes before
    // unloadAndStop.
    if (engine::movie::TemplateRoot *tmpl = m_loader->templateRoot(); tmpl && tmpl->hasDisMe())
        tmpl->disMe();
    // The bar lets go first: it never holds a clip that is unloaded.
    releaseBar();
    m_loader->unloadAndStop();
    m_loader.clear();
    if (m_movieBox)
        m_movieBox->removeChildren(true);
    m_movie.clear();
}

void MediaClass::destroy()
{
    teardown();
    removeFromParent(false);
    dispose();
}

// Reached from destroy and from the destructor; m_destroyed lets the work happen once. Pending
// calls, tweens and button connections go first, so that none of them fires into a half-dismantled
// screen.
void MediaClass::teardown()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (juggler())
        juggler()->cancelAll(this);
    engine::anim::Tweener::killTweensOf(this);
    disconnect(m_exitBtn, nullptr, this, nullptr);
    disconnect(m_showBtn, nullptr, this, nullptr);
    if (m_catalog)
        m_catalog->removeEventListeners();
    m_exitBtn->destroy();
    m_showBtn->destroy();
    if (m_loader) {
        if (engine::movie::TemplateRoot *tmpl = m_loader->templateRoot(); tmpl && tmpl->hasDisMe())
            tmpl->disMe();
    }
    if (m_help)
        m_help->destroy();
    if (m_wordStudy)
        m_wordStudy->destroy();
    if (m_expertise)
        m_expertise->destroy();
    // MenuBar::destroy rewinds the clip it still controls, so it must come before the loader
    // unloads that clip.
    if (m_menu)
        m_menu->destroy();
    if (m_loader)
        m_loader->unloadAndStop();
    m_loader.clear();
    m_movie.clear();
    if (m_movieBox)
        m_movieBox->removeChildren(true);
    if (m_catalog)
        m_catalog->destroy();
}
