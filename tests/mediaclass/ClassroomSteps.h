#pragma once

#include "ClassroomRoad.h"

#include "overlay/Catalog.h"
#include "overlay/MenuBar.h"
#include "templates/LessonLoads.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/display/Stage.h"
#include "engine/movie/Timeline.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

// Steps of a pupil in the classroom that the template roads share.
namespace classroom {

inline int playingSounds()
{
    return int(qxtest::fakeSound().playing().size());
}

// Runs the clock in small steps, letting the stand-in's answers in between.
inline void run(ClassroomRoad &r, double seconds)
{
    r.f.run(seconds);
}

inline bool loadsPending(const engine::movie::Timeline *root)
{
    for (const LessonLoad *load : root->findChildren<LessonLoad *>())
        if (load->isPending())
            return true;
    return false;
}

// The template the classroom shows once the catalogue has opened it, with every lesson file
// it asked for in; null when another (or none) is shown.
template <typename T> T *shownTemplate(ClassroomRoad &r)
{
    if (!r.waitForEvent(Catalog::SHOWMOVIE))
        return nullptr;
    T *shown = nullptr;
    r.f.waitFor(
        [&] {
            shown = qobject_cast<T *>(r.player->movie());
            return shown && !loadsPending(shown);
        },
        0.02);
    r.events.clear();
    return shown;
}

// Taps rows of the catalogue, each list's answer in before the next tap.
inline void browse(ClassroomRoad &r, const QStringList &labels)
{
    for (const QString &label : labels) {
        r.tapRow(label);
        QVERIFY2(r.settle(), qPrintable(label));
    }
}

// A tap on a button of the playback bar; the bar is slid back into sight first when a template
// has slid it out.
inline void tapBar(ClassroomRoad &r, const QString &button)
{
    if (!r.player->isOpen()) {
        r.tapButton(r.player->showButton());
        run(r, 0.5);
    }
    engine::display::DisplayObject *art = r.player->menu()->getChildByName("skin." + button);
    QVERIFY2(art, qPrintable(button));
    r.tapArt(art);
}

inline void tapChild(ClassroomRoad &r, engine::movie::Timeline *root, const QString &name)
{
    engine::display::DisplayObject *child = root->getChildByName(name);
    QVERIFY2(child, qPrintable(name));
    r.f.stage->tap(child);
    run(r, 0.1);
}

// What was shown before is gone with all it played: its root is deleted and at most the new
// template's narration plays.
inline bool goneBefore(const QPointer<engine::movie::Timeline> &before)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !before && playingSounds() <= 1;
}

// The pupil leaves the classroom: the template last shown goes, and nothing plays on.
inline bool leave(ClassroomRoad &r, const QPointer<engine::movie::Timeline> &shown)
{
    r.tapButton(r.player->exitButton());
    r.player->destroy();
    run(r, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !shown && playingSounds() == 0;
}

} // namespace classroom
