#pragma once

#include "engine/display/Event.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <optional>
#include <vector>

class QGraphicsItem;
class QPainter;

namespace engine::display {

class DisplayItem;
class Filter;
class FilterEffect;
class Sprite;
class Stage;

using ListenerId = quint64;

// A node of the display tree, in the vocabulary of classic retained 2D display lists.
//
// Each object owns one QGraphicsItem of the stage's scene; the tree of items mirrors the tree
// of objects. Every geometric property is a Q_PROPERTY, so tweens drive it through Qt's
// property system. Rotation is in radians; the pivot is the point of the object's own space
// that sits at (x, y) and around which it scales and rotates.
//
// Ownership: a container owns its children (QObject parent). removeChild() without dispose
// hands the child back to the caller; dispose() releases what the object owns and deletes it
// later, so it may be called from the object's own event listeners.
class DisplayObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(double x READ x WRITE setX)
    Q_PROPERTY(double y READ y WRITE setY)
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY)
    Q_PROPERTY(double scale READ scale WRITE setScale)
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
    Q_PROPERTY(double pivotX READ pivotX WRITE setPivotX)
    Q_PROPERTY(double pivotY READ pivotY WRITE setPivotY)
    Q_PROPERTY(bool visible READ visible WRITE setVisible)
    Q_PROPERTY(bool touchable READ touchable WRITE setTouchable)
    Q_PROPERTY(bool mouseEnabled READ mouseEnabled WRITE setMouseEnabled)
public:
    explicit DisplayObject(QObject *parent = nullptr);
    ~DisplayObject() override;

    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double s);
    void setScaleY(double s);
    // Reads scaleX; sets both.
    double scale() const { return m_scaleX; }
    void setScale(double s);
    double alpha() const { return m_alpha; }
    void setAlpha(double a);
    double rotation() const { return m_rotation; }
    void setRotation(double radians);
    double pivotX() const { return m_pivotX; }
    double pivotY() const { return m_pivotY; }
    void setPivotX(double px);
    void setPivotY(double py);
    void alignPivotToCenter();
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    // An untouchable object and all its children are never the target of a touch.
    bool touchable() const { return m_touchable; }
    void setTouchable(bool t) { m_touchable = t; }
    // Whether the object itself can be the target of a touch. Off, a touch on its own drawing
    // passes to what lies below, while its children keep their input and touches on them still
    // bubble through it.
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
    // The pointer shows a hand while it is over the object or its subtree (Stage::cursorShape).
    bool handCursor() const { return m_handCursor; }
    void setHandCursor(bool hand);

    // Drags the object with the pointer (Stage::startDrag): its position stays inside
    // `bounds`, a rect of the parent's space, when given.
    void startDrag(bool lockCenter = false, const std::optional<QRectF> &bounds = {});
    void startDrag(const QRectF &bounds, bool lockCenter = false) { startDrag(lockCenter, bounds); }
    // Ends this object's drag.
    void stopDrag();
    // Whether the bounds of the two objects on the stage overlap (touching edges count).
    bool hitTestObject(const DisplayObject *other) const;

    // Size in the parent's space. Setting it rescales the object (text fields and nine-slice
    // images resize their box instead).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // The display parent (null when not in a container).
    Sprite *parentSprite() const { return m_parent; }
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject *root() const;
    // The stage this object is shown on, or null.
    Stage *stage() const;
    void removeFromParent(bool dispose = false);

    // The transform from this object's space into its parent's.
    QTransform transformToParent() const;
    // The transform from this object's space into `targetSpace` (null: the stage).
    QTransform transformationMatrix(const DisplayObject *targetSpace) const;
    // The axis-aligned bounds of the object and its children in `targetSpace` (null: the
    // stage; the object itself: its own space).
    QRectF bounds(const DisplayObject *targetSpace) const;
    QPointF localToGlobal(QPointF local) const;
    QPointF globalToLocal(QPointF global) const;

    // The topmost object under `local` (a point in this object's space) that can be the target
    // of a touch, or null.
    DisplayObject *hitTest(QPointF local) { return hit(local, HitMode::Target); }

    // Filters apply to the object with its children, in order. A filter without a QObject
    // parent is adopted and deleted with the object.
    void setFilter(Filter *filter);
    void setFilters(const QList<Filter *> &filters);
    Filter *filter() const;
    QList<Filter *> filters() const;
    // Shows only the parts covered by `mask`'s pixels (their alpha). A mask in the display tree
    // keeps its place and stops drawing by itself; a mask outside it sits in this object's space.
    // The mask follows its own changes (animated masks work).
    void setMask(DisplayObject *mask);
    DisplayObject *mask() const { return m_mask; }

    // Events. A listener with a context object is dropped when the context is destroyed; the
    // context comes before the function, as in QObject::connect.
    // "addedToStage" and "removedFromStage" (not bubbling) reach every object of a subtree that
    // joins or leaves a stage's tree, parents first: the arrival once it is there, the departure
    // before it goes (its listeners still reach the stage).
    static inline const QString AddedToStage = QStringLiteral("addedToStage");
    static inline const QString RemovedFromStage = QStringLiteral("removedFromStage");
    // "removed" (not bubbling) reaches an object once it has been taken off its parent, on a
    // stage or not; the removals of its own children do not reach it.
    static inline const QString Removed = QStringLiteral("removed");
    using Listener = std::function<void(Event &)>;
    ListenerId addEventListener(const QString &type, Listener listener);
    ListenerId addEventListener(const QString &type, QObject *context, Listener listener);
    void removeEventListener(const QString &type, ListenerId id);
    void removeEventListeners(const QString &type = {});
    bool hasEventListener(const QString &type) const;
    // Sends `event` to this object's listeners, and then to its parents' when it bubbles.
    void dispatchEvent(Event &event);
    void dispatchEventWith(const QString &type, const QVariant &data = {}, bool bubbles = false);

    // Releases what the object owns (children, owned textures, filters), takes it off its
    // parent and deletes it later. Nothing of it draws any more.
    virtual void dispose();
    bool isDisposed() const { return m_disposed; }

    // The scene item (for the stage and the renderers).
    QGraphicsItem *graphicsItem() const;

    // The object's own drawing in its own space (no children); used by both the scene items
    // and the offscreen renderer.
    virtual void paintContent(QPainter *painter) const;
    // The rect covered by paintContent(), in the object's own space (empty for containers).
    virtual QRectF contentRect() const { return {}; }
    // Whether the object's own drawing takes a touch at `local`: anywhere in its rect, unless
    // the object hits by its pixels.
    virtual bool hitsContent(QPointF local) const { return contentRect().contains(local); }
    // The content when it is exactly one opaque rectangle (in local units), else nothing: a mask
    // made of such pieces clips by a region instead of a drawn layer.
    virtual std::optional<QRectF> opaqueRect() const { return std::nullopt; }
    // The bounds of the object's subtree, mapped by `toTarget` from this object's space.
    virtual QRectF boundsWith(const QTransform &toTarget) const;

protected:
    enum class HitMode
    {
        Target, // the touch target: every input switch counts
        Area,   // any visible, touchable drawing: the mouse switches do not count
        Mask    // as Area, and the object's own visible and touchable do not count either
    };
    // The object hit in `local` under `mode`, or null.
    virtual DisplayObject *hit(QPointF local, HitMode mode);
    // False when the mask hides the point `local` of this object's space.
    bool maskShows(QPointF local) const;

    // Call when contentRect() or paintContent() changes.
    void contentChanged();
    // Call when anything this object shows changes (tells masks' users and caches).
    void changed();

    virtual void disposeContent() {}

private:
    friend class Sprite;
    friend class Stage;
    // Sends AddedToStage or RemovedFromStage to every object of the subtree that listens for it.
    static void notifySubtree(DisplayObject *root, const QString &type);
    friend class FilterEffect;
    friend class Renderer;
    void updateTransform();
    void updateItemVisibility();
    void updateEffect();
    void addMaskUser(DisplayObject *user);
    void removeMaskUser(DisplayObject *user);
    QTransform transformToStage() const;

    struct ListenerEntry
    {
        ListenerId id;
        Listener fn;
        QPointer<QObject> context;
        bool hasContext;
    };

    DisplayItem *m_item = nullptr;
    Sprite *m_parent = nullptr;
    Stage *m_stage = nullptr;    // set on stage roots only
    QTransform m_stageTransform; // a stage root's place in the scene
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_pivotX = 0, m_pivotY = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_touchable = true;
    bool m_mouseEnabled = true;
    bool m_handCursor = false;
    bool m_disposed = false;
    bool m_leaving = false; // its departure from the stage is being told
    QList<QPointer<Filter>> m_filters;
    QPointer<DisplayObject> m_mask;
    QList<QPointer<DisplayObject>> m_maskUsers;
    FilterEffect *m_effect = nullptr; // owned by the item
    std::vector<std::pair<QString, std::vector<ListenerEntry>>> m_listeners;
    ListenerId m_lastListenerId = 0;
};

} // namespace engine::display
