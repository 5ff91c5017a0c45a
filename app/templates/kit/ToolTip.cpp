/*
 * Shows one shared tip for any number of bound objects. BindDO() stores an object with its text
 * and listener ids; roll-over then looks the binding up and fills the tip, mouse moves reposition
 * it and roll-out hides it. The tip is built on first need by ensureTip(), so code that uses it
 * calls that first or tests m_tip. Style settings are only stored and take effect when show()
 * calls redraw().
 */
#include "templates/kit/ToolTip.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QPainter>

using namespace engine::display;

namespace {

// The tip's face: a rectangle of the text's size with a hairline border.
class TipFace : public Sprite
{
public:
    QColor border, fill;
    QSizeF size;

    void setFace(QSizeF s, const QColor &b, const QColor &f)
    {
        size = s;
        border = b;
        fill = f;
        contentChanged();
    }
    // A face that has not been given a size yet reports an empty rectangle, matching
    // paintContent(), which then draws nothing.
    QRectF contentRect() const override { return size.isEmpty() ? QRectF() : QRectF(QPointF(), size); }
    void paintContent(QPainter *painter) const override
    {
        if (size.isEmpty())
            return;
        painter->save();
        // Width 0 is a cosmetic pen in Qt: the border stays one pixel wide even when setScale()
        // enlarges the tip.
        painter->setPen(QPen(border, 0)); // hairline
        painter->setBrush(fill);
        painter->drawRect(QRectF(QPointF(), size));
        painter->restore();
    }
};

// Takes any sprite, finds the stage it is on and measures the layer it belongs to. Gives 0 for
// null or for a sprite that is not on a stage.
double stageWidth(const Sprite *stage)
{
    if (Stage *s = stage ? stage->stage() : nullptr)
        return s->layerOf(stage) == Stage::Layer::Gpu ? s->gpuSize().width() : s->width();
    return 0;
}

double stageHeight(const Sprite *stage)
{
    if (Stage *s = stage ? stage->stage() : nullptr)
        return s->layerOf(stage) == Stage::Layer::Gpu ? s->gpuSize().height() : s->height();
    return 0;
}

} // namespace

void ToolTipState::setStage(Sprite *stage)
{
    // A tip that already exists stays where it is until showToolTip() adds it to the new stage.
    m_stage = stage;
}

void ToolTipState::ensureTip()
{
    if (m_tip)
        return;
    auto *tip = new TipFace;
    tip->setName(QStringLiteral("toolTip"));
    tip->setVisible(false);
    // The tip appears at the pointer, so it must not take mouse input: it would draw the pointer
    // away from the bound object and set off the roll-out that hides it.
    tip->setMouseEnabled(false);
    tip->setMouseChildren(false);
    auto *text = new TextField(10, 10);
    text->setHAlign(Qt::AlignLeft);
    text->setVAlign(Qt::AlignTop);
    text->setAutoSize(TextAutoSize::BothDirections);
    text->setMouseEnabled(false);
    tip->addChild(text);
    m_tip = tip;
    m_text = text;
    if (m_stage)
        m_stage->addChild(tip);
}

void ToolTipState::setScale(double scale)
{
    // The scale is kept by the tip itself, so it is lost with removeToolTip() and a later tip
    // starts unscaled.
    ensureTip();
    m_tip->setScale(scale);
}

void ToolTipState::listenTo(Binding &binding)
{
    DisplayObject *obj = binding.object;
    auto add = [&](const QString &type, DisplayObject::Listener fn) {
        // The ids are kept so that unlisten() removes exactly these listeners. The handlers
        // capture `this` and not the binding, whose address can change as the list grows.
        binding.listeners.append({type, obj->addEventListener(type, std::move(fn))});
    };
    add(MouseEvent::RollOver, [this](Event &e) { show(e); });
    add(MouseEvent::RollOut, [this](Event &) { hideToolTip(); });
    add(MouseEvent::MouseMove, [this](Event &e) { place(static_cast<MouseEvent &>(e).stagePos()); });
    if (m_hideOnRelease)
        add(MouseEvent::MouseUp, [this](Event &) { hideToolTip(); });
}

void ToolTipState::unlisten(const Binding &binding)
{
    if (binding.object)
        for (const auto &[type, id] : binding.listeners)
            binding.object->removeEventListener(type, id);
}

void ToolTipState::BindDO(DisplayObject *obj, const QString &info)
{
    if (!obj)
        return;
    const int at = TestDOBinding(obj);
    if (at >= 0) {
        // Only the text is replaced; a second set of listeners would run every handler twice. A
        // tip already showing keeps its old text until the next roll-over.
        m_bindings[at].info = info;
        return;
    }
    m_bindings.append({obj, info, {}});
    // Done on the stored element, as the ids written by listenTo() would be lost on a copy.
    listenTo(m_bindings.last());
}

void ToolTipState::setDOInfo(DisplayObject *obj, const QString &info)
{
    BindDO(obj, info);
}

void ToolTipState::LooseDO(DisplayObject *obj)
{
    const int at = TestDOBinding(obj);
    if (at < 0)
        return;
    unlisten(m_bindings.takeAt(at));
}

int ToolTipState::TestDOBinding(const DisplayObject *obj) const
{
    // A null argument matches nothing, even if a binding's own object pointer is null.
    for (int i = 0; i < m_bindings.size(); ++i)
        if (obj && m_bindings[i].object == obj)
            return i;
    return -1;
}

void ToolTipState::setTipProperty(const QColor &textColor, double textSize, double maxTextWidth,
                                  const QColor &borderColor, const QColor &bgColor)
{
    m_textColor = textColor;
    m_textSize = textSize;
    m_maxWidth = maxTextWidth;
    m_borderColor = borderColor;
    m_bgColor = bgColor;
}

void ToolTipState::showToolTip()
{
    ensureTip();
    // Adding it again brings the tip to the front. Visibility is left alone; show() turns it on.
    if (m_stage)
        m_stage->addChild(m_tip); // on top
}

void ToolTipState::hideToolTip()
{
    if (m_tip)
        m_tip->setVisible(false);
}

void ToolTipState::removeToolTip()
{
    if (!m_tip)
        return;
    for (const Binding &b : std::as_const(m_bindings))
        unlisten(b);
    m_bindings.clear();
    // Both members are cleared before the removal, so nothing it triggers can reach the old tip
    // through them. The text field is the tip's child and goes with it.
    Sprite *tip = m_tip;
    m_tip = nullptr;
    m_text = nullptr;
    tip->removeFromParent(true);
}

void ToolTipState::show(Event &event)
{
    // an event from an object without a binding shows nothing
    const int at = TestDOBinding(event.currentTarget());
    if (at < 0)
        return;
    ensureTip();
    place(static_cast<MouseEvent &>(event).stagePos());
    // redraw() may have left the field wrapped at a fixed width for a longer text. Without this
    // reset a short text would keep that wide box.
    m_text->setWordWrap(false);
    m_text->setAutoSize(TextAutoSize::BothDirections);
    m_text->setText(m_bindings[at].info);
    redraw();
    m_tip->setVisible(true);
}

void ToolTipState::redraw()
{
    m_text->setColor(m_textColor);
    m_text->setFontSize(m_textSize);
    // Font size is set before this, as the width depends on it. With a limit of 200, a text 260
    // wide is wrapped at 200 and grows downwards, while one of 120 keeps its width.
    if (m_text->boxWidth() > m_maxWidth) {
        m_text->setAutoSize(TextAutoSize::Vertical);
        m_text->setWordWrap(true);
        m_text->setSize(m_maxWidth, m_text->boxHeight());
    }
    // The cast holds because ensureTip() sets m_tip to a TipFace. The face is sized last, from the
    // final text box.
    static_cast<TipFace *>(m_tip.data())
        ->setFace(QSizeF(m_text->boxWidth(), m_text->boxHeight()), m_borderColor, m_bgColor);
}

void ToolTipState::place(QPointF pos)
{
    if (!m_tip)
        return;
    const QPointF at = m_stage ? m_stage->globalToLocal(pos) : pos;
    const double w = m_tip->width(), h = m_tip->height();
    // The tip opens towards the middle of the stage. On a stage 1000 wide, a pointer at 300 puts
    // the left edge of a 150 wide tip at 300, and a pointer at 800 puts it at 650.
    m_tip->setPosition(at.x() <= stageWidth(m_stage) * 0.5 ? at.x() : at.x() - w,
                       at.y() <= stageHeight(m_stage) * 0.5 ? at.y() : at.y() - h);
}

Sprite *ToolTipState::tip() const
{
    return m_tip;
}

TextField *ToolTipState::tipText() const
{
    return m_text;
}

QStringList ToolTipState::infos() const
{
    QStringList out;
    for (const Binding &b : m_bindings)
        out << b.info;
    return out;
}
