/*
 * Shows a two-picture help panel with its own left, right and close buttons. showPage keeps the
 * picture and the two page buttons in step through m_page, while destroy is the one way out, used
 * by the close button and by the player alike.
 */
#include "overlay/Help.h"

#include "Global.h"
#include "overlay/Button.h"
#include "overlay/MediaClass.h"
#include "overlay/OverlayLibrary.h"

#include "engine/anim/Tween.h"
#include "engine/movie/Timeline.h"

Help::Help(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("help"));
    m_skin = OverlayLibrary::createSkin(QStringLiteral("Help"));
    m_skin->setName(QStringLiteral("skin"));
    m_skin->stop();
    addChild(m_skin);
    m_left = new Button(m_skin->getChildByName(QStringLiteral("fl_leftBtn")), this);
    m_right = new Button(m_skin->getChildByName(QStringLiteral("fl_rightBtn")), this);
    m_close = new Button(m_skin->getChildByName(QStringLiteral("fl_closeBtn")), this);
    connect(m_left, &Button::triggered, this, [this] { showPage(0); });
    connect(m_right, &Button::triggered, this, [this] { showPage(1); });
    connect(m_close, &Button::triggered, this, &Help::destroy);
    addEventListener(AddedToStage, this, [this](engine::display::Event &) { onAddedToStage(); });
}

Help::~Help() = default;

// Being added to the stage starts the entry tween, so whoever opens the panel sets its position
// first; the page goes back to 0 on each such entry.
void Help::onAddedToStage()
{
    engine::anim::TweenOptions ease;
    ease.ease = engine::anim::Ease::ElasticOut;
    engine::anim::Tweener::from(this, Global::TS_GAP, {{"y", "-75"}}, ease);
    showPage(0);
}

void Help::showPage(int page)
{
    // A value other than 1 becomes page 0, so showPage(7) shows fl_pic0 and leaves just the right
    // button enabled.
    m_page = page == 1 ? 1 : 0;
    if (auto *p0 = m_skin->getChildByName(QStringLiteral("fl_pic0")))
        p0->setVisible(m_page == 0);
    if (auto *p1 = m_skin->getChildByName(QStringLiteral("fl_pic1")))
        p1->setVisible(m_page == 1);
    m_left->setEnabled(m_page == 1);
    m_right->setEnabled(m_page == 0);
}

void Help::destroy()
{
    if (m_closed)
        return;
    m_closed = true;
    disconnect(m_left, nullptr, this, nullptr);
    disconnect(m_right, nullptr, this, nullptr);
    disconnect(m_close, nullptr, this, nullptr);
    m_left->destroy();
    m_right->destroy();
    m_close->destroy();
    engine::anim::Tweener::killTweensOf(this);
    // closePanel also takes the dim layer away, which the plain removeFromParent below would leave
    // standing.
    if (auto *player = qobject_cast<MediaClass *>(parentSprite()))
        player->closePanel(this);
    removeFromParent(false);
    dispose();
}
