/*
 * Attaches click, press and hover behaviour to an existing display object. The constructor
 * registers the listeners with the wrapper as their context and the target as its QObject parent.
 * Hover and enabled state both work through the target's single BitmapDraw look, so a later change
 * replaces the earlier one.
 */
#include "templates/kit/CButton.h"

#include "templates/kit/BitmapDraw.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/movie/MovieButton.h"

using engine::display::Event;
using engine::display::MouseEvent;

namespace {

void listen(engine::display::DisplayObject *target, QObject *context, const QString &type,
            const CButton::Handler &handler)
{
    // An empty handler is not registered, because calling an empty std::function throws. The cast
    // needs `type` to be a mouse event type.
    if (handler)
        target->addEventListener(type, context,
                                 [handler](Event &e) { handler(static_cast<MouseEvent &>(e)); });
}

} // namespace

bool CButton::isFourStateButton(const engine::display::DisplayObject *object)
{
    return qobject_cast<const engine::movie::MovieButton *>(object) != nullptr;
}

CButton::CButton(engine::display::DisplayObject *target, Options options)
    : QObject(target), m_target(target), m_options(std::move(options))
{
    if (!target)
        return;
    const bool fourState = isFourStateButton(target);
    if (!fourState) {
        target->setHandCursor(true);
        if (auto *sprite = qobject_cast<engine::display::Sprite *>(target))
            sprite->setMouseChildren(false);
    }
    listen(target, this, MouseEvent::Click, m_options.clickFun);
    listen(target, this, MouseEvent::MouseDown, m_options.mouseDownFun);
    listen(target, this, MouseEvent::MouseUp, m_options.mouseUpFun);
    // Four-state buttons stop here, so rollOverFun, rollOutFun, addOverFun and addOutFun have no
    // effect on them.
    if (fourState)
        return;
    // rollOverFun replaces overLook() altogether, so addOverFun is then not called; the roll-out
    // pair below works the same way.
    if (m_options.rollOverFun)
        listen(target, this, MouseEvent::RollOver, m_options.rollOverFun);
    else
        target->addEventListener(MouseEvent::RollOver, this, [this](Event &) { overLook(); });
    if (m_options.rollOutFun)
        listen(target, this, MouseEvent::RollOut, m_options.rollOutFun);
    else
        target->addEventListener(MouseEvent::RollOut, this, [this](Event &) { outLook(); });
}

void CButton::overLook()
{
    if (m_options.addOverFun)
        m_options.addOverFun();
    BitmapDraw::brighten(m_target);
}

void CButton::outLook()
{
    // The hook runs before the state is tested, so a hook that switches the target off leaves it
    // grey.
    if (m_options.addOutFun)
        m_options.addOutFun();
    // a switched-off target keeps its grey
    if (m_target && m_target->mouseEnabled())
        BitmapDraw::clearFilters(m_target);
}

bool CButton::mouseEnabled() const
{
    return m_target && m_target->mouseEnabled();
}

void CButton::setMouseEnabled(bool enabled)
{
    if (!m_target)
        return;
    // Enabling a target that has no look changes no colours, since clearFilters() then returns at
    // once.
    if (enabled)
        BitmapDraw::clearFilters(m_target);
    else
        BitmapDraw::desaturate(m_target);
    m_target->setMouseEnabled(enabled);
}
