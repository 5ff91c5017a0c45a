/*
 * Keeps the farm's shared values as statics and manages the black quads that its windows open.
 * set_blackFilter pushes a quad on opening and pops the newest on closing; the other overlay calls
 * count or empty the same stack. The pointers are weak, so entries whose quad is already gone are
 * weeded out or skipped.
 */
#include "game/farm/FarmGlobal.h"

#include "Global.h"

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <QList>
#include <QPointer>

using engine::display::Quad;

QString FarmGlobal::currentUser;
quint32 FarmGlobal::coin = 0;
quint32 FarmGlobal::level = 0;
std::optional<QJsonObject> FarmGlobal::userinfo;
double FarmGlobal::scale = 1;

namespace {

// Oldest first. Weak: a quad goes with the window layer that holds it.
QList<QPointer<Quad>> &quadStack()
{
    static QList<QPointer<Quad>> stack;
    return stack;
}

} // namespace

void FarmGlobal::set_blackFilter(engine::display::Sprite *target, bool isOpen, double alpha)
{
    QList<QPointer<Quad>> &stack = quadStack();
    // Otherwise a close could pop a dead entry and leave a live quad standing. With A open and the
    // later B already deleted, a close now removes A.
    stack.removeAll(nullptr);
    if (isOpen) {
        if (!target)
            return;
        const QSizeF size = Global::stage ? Global::stage->gpuSize() : QSizeF(1920, 960);
        auto *quad = new Quad(size.width(), size.height(), Qt::black);
        quad->setAlpha(alpha);
        target->addChild(quad);
        stack.append(quad);
        return;
    }
    if (stack.isEmpty())
        return;
    stack.takeLast()->removeFromParent(true);
}

int FarmGlobal::openOverlays()
{
    quadStack().removeAll(nullptr);
    return int(quadStack().size());
}

void FarmGlobal::clearOverlays()
{
    QList<QPointer<Quad>> &stack = quadStack();
    // Each entry leaves the list before its quad is removed, and dead entries are simply dropped.
    while (!stack.isEmpty())
        if (QPointer<Quad> quad = stack.takeLast())
            quad->removeFromParent(true);
}

void FarmGlobal::reset()
{
    clearOverlays();
    currentUser.clear();
    coin = 0;
    level = 0;
    userinfo.reset();
    scale = 1;
}
