/*
 * Keeps one overlay symbol library for the whole app and makes display objects from it by symbol
 * name. Both create functions go through get, which loads the file when needed and may return
 * null; createSkin then hands out an empty timeline, createSprite null.
 */
#include "overlay/OverlayLibrary.h"

#include "Global.h"

#include "engine/display/Sprite.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcOverlayLibrary, "qx.overlay")

namespace {

QPointer<engine::movie::MovieLibrary> &loaded()
{
    static QPointer<engine::movie::MovieLibrary> library;
    return library;
}

} // namespace

engine::movie::MovieLibrary *OverlayLibrary::get()
{
    QPointer<engine::movie::MovieLibrary> &library = loaded();
    const engine::movie::MovieContext context = Global::movieContext();
    // Reused only while the app's juggler is the one it was loaded with, since the library holds
    // on to that context.
    if (library && library->context().juggler == context.juggler)
        return library;
    delete library.data();
    auto *fresh = new engine::movie::MovieLibrary(context, QCoreApplication::instance());
    // A failed load is not remembered: the next call tries the file again.
    if (!fresh->loadFile(engine::movie::MovieLibrary::kOverlayPath)) {
        qCWarning(lcOverlayLibrary).noquote()
            << "the overlay library cannot be read:" << fresh->errorString();
        delete fresh;
        return nullptr;
    }
    library = fresh;
    return library;
}

engine::movie::Timeline *OverlayLibrary::createSkin(const QString &linkage)
{
    engine::movie::MovieLibrary *library = get();
    engine::movie::Timeline *skin = library ? library->createTimeline(linkage) : nullptr;
    if (!skin) {
        qCWarning(lcOverlayLibrary) << "overlay symbol missing:" << linkage;
        skin = new engine::movie::Timeline;
    }
    return skin;
}

engine::display::Sprite *OverlayLibrary::createSprite(const QString &linkage)
{
    engine::movie::MovieLibrary *library = get();
    return library ? qobject_cast<engine::display::Sprite *>(library->create(linkage)) : nullptr;
}

void OverlayLibrary::reset()
{
    // Deleting the library also nulls the QPointer, so the next get loads afresh.
    delete loaded().data();
}
