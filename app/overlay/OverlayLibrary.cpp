#include "overlay/OverlayLibrary.h"

#include "Global.h"

#include "engine/anim/Juggler.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/Timeline.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcOverlayLibrary, "qx.overlay")

engine::movie::MovieLibrary *OverlayLibrary::get()
{
    static QPointer<engine::movie::MovieLibrary> library;
    // The symbols run on the juggler they were made with: a new main juggler (a test's) takes a
    // new library.
    if (library && library->context().juggler != engine::anim::Juggler::main())
        delete library.data();
    if (!library) {
        auto *l = new engine::movie::MovieLibrary(Global::movieContext(), QCoreApplication::instance());
        if (!l->loadFile(engine::movie::MovieLibrary::kOverlayPath)) {
            qCWarning(lcOverlayLibrary) << "overlay library:" << l->errorString();
            delete l;
            return nullptr;
        }
        library = l;
    }
    return library;
}

engine::movie::Timeline *OverlayLibrary::createSkin(const QString &linkage)
{
    engine::movie::MovieLibrary *l = get();
    engine::movie::Timeline *skin = l ? l->createTimeline(linkage) : nullptr;
    if (!skin) {
        qCWarning(lcOverlayLibrary) << "overlay symbol missing:" << linkage;
        skin = new engine::movie::Timeline;
    }
    return skin;
}
