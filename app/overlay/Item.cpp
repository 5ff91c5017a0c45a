/*
 * Draws a catalogue row and moves a label that is too long for its field. setText rewinds the
 * label and starts a chain of delayed calls on the main juggler, in which each step books the
 * next. The calls are booked under the row itself, so cancelAll(this) ends the chain on new text
 * or on destroy.
 */
#include "overlay/Item.h"

#include "Global.h"
#include "overlay/OverlayLibrary.h"

#include "engine/anim/Juggler.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

namespace {

engine::anim::Juggler *juggler()
{
    return engine::anim::Juggler::main();
}

} // namespace

Item::Item(QObject *parent) : Sprite(parent)
{
    m_skin = OverlayLibrary::createSkin(QStringLiteral("CatalogItem"));
    m_skin->setName(QStringLiteral("skin"));
    m_skin->stop();
    addChild(m_skin);
    m_txt = m_skin->child<engine::display::TextField>(QStringLiteral("fl_txt"));
    if (m_txt) {
        m_txt->setFontName(Global::fontName);
        m_txt->setFontSize(18);
        // One unwrapped line lets long text run out sideways, which gives the field a horizontal
        // range to scroll.
        m_txt->setMultiline(false);
        m_txt->setWordWrap(false);
        m_txt->setHAlign(Qt::AlignLeft);
    }
    // The row as a whole takes the touch.
    m_skin->setMouseChildren(false);
    setMouseChildren(false);
    setIsHome(false);
}

Item::~Item() = default;

QString Item::text() const
{
    return m_txt ? m_txt->text() : QString();
}

void Item::setText(const QString &text)
{
    if (!m_txt)
        return;
    m_txt->setText(text);
    m_txt->setScrollH(0);
    startScrolling();
}

void Item::setIsHome(bool home)
{
    m_home = home;
    if (auto *icon = m_skin->getChildByName(QStringLiteral("fl_icon")))
        icon->setVisible(home);
    if (auto *icon = m_skin->getChildByName(QStringLiteral("fl_icon1")))
        icon->setVisible(!home);
}

// Tells whether the label has room to scroll and a juggler to drive it; it does not look for a
// pending call.
bool Item::isScrolling() const
{
    return m_txt && m_txt->maxScrollH() > 0 && juggler();
}

// The old chain is cancelled first, as otherwise a second setText would leave two chains moving
// one label.
void Item::startScrolling()
{
    if (juggler())
        juggler()->cancelAll(this);
    if (!m_txt || m_txt->maxScrollH() <= 0 || !juggler())
        return;
    juggler()->delayedCall(this, kScrollSeconds, [this] { step(); });
}

// With a maxScrollH of 25 the steps ask for 10, 20 and 30; the third reaches the end and books the
// rest instead of another step.
void Item::step()
{
    if (!m_txt)
        return;
    m_txt->setScrollH(m_txt->scrollH() + kScrollStep);
    if (m_txt->scrollH() < m_txt->maxScrollH()) {
        juggler()->delayedCall(this, kScrollSeconds, [this] { step(); });
        return;
    }
    // At the end: rest, jump back, and the cycle begins again.
    juggler()->delayedCall(this, kRestSeconds, [this] {
        if (!m_txt)
            return;
        m_txt->setScrollH(0);
        juggler()->delayedCall(this, kScrollSeconds, [this] { step(); });
    });
}

void Item::destroy()
{
    if (juggler())
        juggler()->cancelAll(this);
    removeFromParent(false);
    dispose();
}
