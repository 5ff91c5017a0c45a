/*
 * Wraps the library skin of the answer popup: it springs in when first put on a stage, shows a
 * text centred in a fixed area and raises CLOSE when the sure button triggers. The owner that
 * hears CLOSE ends the panel with destroy, which stops the tween and the button before the panel
 * leaves its parent.
 */
#include "overlay/AnswerPanel.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "overlay/Button.h"
#include "overlay/OverlayLibrary.h"

#include "engine/anim/Tween.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::Sprite;
using engine::display::TextAutoSize;
using engine::display::TextField;

AnswerPanel::AnswerPanel(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("answerPanel"));
    m_skin = OverlayLibrary::createSkin(QStringLiteral("AnswerPanel"));
    m_skin->stop();
    addChild(m_skin);
    // Parts the skin lacks are replaced by blank ones, so m_sure and m_txt are used elsewhere
    // without null checks.
    DisplayObject *sure = m_skin->getChildByName(QStringLiteral("fl_sureBtn"));
    if (!sure) {
        sure = new Sprite;
        m_skin->addChild(sure);
    }
    m_sure = new Button(sure, this);
    m_txt = m_skin->child<TextField>(QStringLiteral("fl_txt"));
    if (!m_txt) {
        m_txt = new TextField(TEXT_WIDTH, 40);
        m_skin->addChild(m_txt);
    }
    // The field's original y, the fixed base for setText; centring from the current y would add up
    // over calls.
    m_textTop = m_txt->y();
    m_txt->setFontName(Global::fontName);
    m_txt->setFontSize(12);
    m_txt->setHAlign(Qt::AlignHCenter);
    m_txt->setMultiline(true);
    m_txt->setWordWrap(true);
    connect(m_sure, &Button::triggered, this, [this] {
        // Disconnected before dispatching, so a panel raises CLOSE from its button only once.
        disconnect(m_sure, nullptr, this, nullptr);
        dispatchEventWith(Mode::CLOSE);
    });
    addEventListener(AddedToStage, this, [this](Event &) {
        removeEventListeners(AddedToStage);
        engine::anim::TweenOptions ease;
        ease.ease = engine::anim::Ease::ElasticOut;
        engine::anim::Tweener::from(this, DROP_IN_SECONDS, {{"y", "-175"}}, ease);
    });
}

AnswerPanel::~AnswerPanel() = default;

QString AnswerPanel::text() const
{
    return m_txt->text();
}

void AnswerPanel::setText(const QString &text)
{
    // Width is reset with auto-sizing off, then the height follows the text. A text 100 high moves
    // down (300 - 100) / 2 = 100; one 360 high would give -30, so it stays at the top.
    m_txt->setAutoSize(TextAutoSize::None);
    m_txt->setSize(TEXT_WIDTH, m_txt->boxHeight());
    m_txt->setAutoSize(TextAutoSize::Vertical);
    m_txt->setText(text);
    m_txt->setY(m_textTop + std::max(0.0, (TEXT_AREA_HEIGHT - m_txt->height()) / 2));
}

void AnswerPanel::destroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    engine::anim::Tweener::killTweensOf(this);
    disconnect(m_sure, nullptr, this, nullptr);
    m_sure->destroy();
    removeFromParent(false);
    dispose();
}
