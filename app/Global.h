#pragma once

#include "MEvent/ObjEvent.h"
#include "OverlayBackend.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "engine/assets/AssetBuilder.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/media/PictureLoader.h"

namespace engine::display {
class DisplayObject;
class Sprite;
} // namespace engine::display
namespace engine::movie {
struct MovieContext;
}

// The app's bus: string-named events with one payload, at most one listener per name.
// A listener is identified by its owner object; it goes when the owner is destroyed.
class EventBus
{
public:
    using Handle = std::function<void(const ObjEvent &)>;

    ~EventBus();
    // Registers only when the name is free; otherwise writes a debug line and keeps the first.
    bool addEventListener(const QString &eventName, QObject *owner, Handle handle);
    // Removes the registration of that owner; another owner's registration stays.
    void removeEventListener(const QString &eventName, QObject *owner);
    // Runs the listener at once, inside the call; nothing happens without one.
    void dispatchEvent(const QString &eventName, const QVariant &obj = {});
    bool hasEventListener(const QString &eventName) const;
    void clear();

private:
    struct Entry
    {
        QObject *owner = nullptr;
        std::shared_ptr<Handle> handle;
        QMetaObject::Connection ownerGone;
    };
    QHash<QString, Entry> m_listeners;
};

// The static hub of the app. Payloads, records and lists are JSON values (QJsonObject,
// QJsonArray) or QVariants holding them; display objects and builders are QObjects.
class Global
{
public:
    Global() = delete;

    // Builders of the loaded asset packs.
    static QPointer<engine::assets::AssetBuilder> UI_SWF, LOGIN_SWF, MENU_SWF, SET_SWF, FRIEND_SWF, COACH_SWF,
        PRACTICE_SWF, STUDYANALYSIS_SWF, FARM_SWF;
    static QPointer<QObject> notice;
    static QPointer<QObject> loading;
    // The app's stage; its GPU layer is what screens fit themselves to.
    static QPointer<engine::display::Stage> stage;

    static double UI_SCALE;
    static double TS_GAP;
    static QString fontName;
    static QString andVersionNum;
    static QString iosVersionNum;
    static QString andAppID;
    static QString iosAppID;
    static QString updateUrl;
    static bool isIOS;
    static bool isActivte; // (sic) the field's established name
    static QString currModel;
    static QString cardNo;
    static std::optional<QJsonObject> userinfo;
    static std::optional<QJsonObject> config;
    static bool is_init;
    static QString pk_parent;
    static engine::display::TexturePtr renderTexture;
    static bool isGuidance;
    static QJsonArray msgArr;
    static QJsonArray onlineArr;

    static EventBus &gevent();
    static bool addEventListener(const QString &eventName, QObject *owner, EventBus::Handle handle)
    {
        return gevent().addEventListener(eventName, owner, std::move(handle));
    }
    static void removeEventListener(const QString &eventName, QObject *owner)
    {
        gevent().removeEventListener(eventName, owner);
    }
    static void dispatchEvent(const QString &eventName, const QVariant &obj = {})
    {
        gevent().dispatchEvent(eventName, obj);
    }

    // What the app's movies run on: the main juggler, the installation folder and the sound
    // service. Every movie loader and library of the app is made with it.
    static engine::movie::MovieContext movieContext();
    // How the app's picture loaders fetch: through the transport service.
    static engine::media::PictureLoader::Fetch pictureFetch();

    // Front ends of the notice box and the loading overlay.
    static void setOverlayBackend(OverlayBackend *backend);
    static OverlayBackend *overlayBackend();
    static NoticeHandlers &noticeHandlers();
    // Shows `value` in the one notice box (an empty text shows nothing). `isGpuLayer` blurs the GPU
    // layer's root and locks it; otherwise a `blurTarget` of the overlay is blurred and locked, until
    // the box closes. The hub keeps this call's blur: the close lifts it, and a later call while the
    // box is still up lifts it first.
    static void showNotice(const QString &value, QObject *blurTarget = nullptr, bool isGpuLayer = true,
                           bool isHideClose = false);
    // Takes the box down, handlers unrun and cleared, while it still shows `value`: for a caller
    // that goes away with its question still open.
    static void hideNotice(const QString &value);
    // The hub's listener for the box's "closeNotice": lifts the blur of the last showNotice.
    static void noticeClosed();
    // "showLoading" puts the loading overlay up (progress form when isProg) and takes the GPU
    // layer's touches away; any other type takes it down and gives them back. Not counted: one
    // hide ends any number of shows.
    static void showLoading(const QString &type, bool isProg = false);
    static void setLoadingValue(double value);
    static void mediaClassLog(const QString &line);

    // Overlay filters that modal popups put on what lies under them.
    static void set_grayFilter(engine::display::DisplayObject *target, bool isOpen = true);
    static void set_blurFilter(engine::display::DisplayObject *target, bool isOpen = true);
    static void set_blurFilter1(engine::display::DisplayObject *target, bool isOpen = true);
    static void set_blackFilter(engine::display::Sprite *target, bool isOpen = true, double alpha = 0.5);
    // Removes and disposes the target on the next frame.
    static void delayRemove(engine::display::DisplayObject *target);

    // Subjects in either form ("语文" / "chinese") and the pupil's editions.
    static std::optional<QString> getSubjectName(const QString &subject);
    static std::optional<QString> getVersionID(const QString &subject);
    static std::optional<QString> getVersionName(const QString &subject);

    // Back to the start values, with an empty bus (tests).
    static void reset();

private:
    static void resetFilters();
};
