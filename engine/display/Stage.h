#pragma once

#include "engine/display/Cursor.h"
#include "engine/display/Event.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <memory>
#include <optional>

class QGraphicsScene;
class QGraphicsView;

namespace engine::display {

class DisplayObject;
class PointerRouter;
class Sprite;
class StageView;

// The one scene and view of the app with its two layers: the GPU root and, above it, the
// overlay root. Each layer has its own input switch; the overlay takes touches first.
//
// The overlay's stage is the scene: one unit is one view pixel. The GPU layer's stage is
// `gpuStageHeight` units high (0: as high as the view) and as wide as keeps the view's
// proportions; its root is scaled to fill the view.
class Stage : public QObject
{
    Q_OBJECT
public:
    enum class Layer
    {
        Gpu,
        Overlay
    };

    // A null `size` makes the stage follow the view's size (a desktop window); a fixed size is
    // scaled to fit the view.
    explicit Stage(QSize size = {}, QObject *parent = nullptr);
    ~Stage() override;

    // The stage of a layer root's tree, or null.
    static Stage *of(const DisplayObject *object);

    QGraphicsScene *scene() const;
    QGraphicsView *view() const;
    Sprite *gpuRoot() const { return m_gpuRoot; }
    Sprite *overlayRoot() const { return m_overlayRoot; }
    Sprite *root(Layer layer) const { return layer == Layer::Gpu ? m_gpuRoot : m_overlayRoot; }
    Layer layerOf(const DisplayObject *object) const;

    // The overlay stage (= scene) size.
    QSizeF size() const { return m_size; }
    double width() const { return m_size.width(); }
    double height() const { return m_size.height(); }
    void setFixedSize(QSize size);
    // The GPU stage size, and how it follows from the view and the full-screen height.
    QSizeF gpuSize() const;
    void setGpuStageHeight(double fullScreenHeight);
    static QSizeF gpuStageSize(QSizeF viewSize, double fullScreenHeight);
    // Scene coordinates <-> a layer's stage coordinates.
    QPointF sceneToLayer(Layer layer, QPointF scenePos) const;
    QPointF layerToScene(Layer layer, QPointF layerPos) const;
    // The one conversion for a text input laid over a display object of either layer: where the rect
    // `local` of the object's own space lies on the overlay stage (the scene), and how many overlay
    // pixels one unit of that space covers. Without a stage the object's own stage space is taken.
    static QRectF overlayRectOf(const DisplayObject *object, const QRectF &local);
    static double overlayScaleOf(const DisplayObject *object);

    bool inputEnabled(Layer layer) const;
    void setInputEnabled(Layer layer, bool enabled);

    // An invalid colour draws no background (what is under the stage shows).
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);

    // Both layers (and the input widgets over the view) as one picture, without a window.
    QImage renderImage(double scale = 1.0) const;

    // Touch input at a point of the scene; the mouse arrives here as touch 0. The overlay also
    // hears it as mouse events (MouseEvent).
    void injectTouch(int id, TouchPhase phase, QPointF scenePos);
    // The mouse moving without a press, the wheel (lines), the mouse leaving the view.
    void injectHover(QPointF scenePos);
    void injectWheel(QPointF scenePos, double delta);
    void injectPointerLeave();
    // Where the mouse was last seen, in scene coordinates.
    QPointF pointerPosition() const;

    // The one dragged object follows the pointer that pressed last, its position (in its
    // parent's space) kept inside `bounds` (a zero or negative width or height is a line or a
    // flipped range). lockCenter puts its origin on the pointer; otherwise it keeps the offset
    // it had. A drag ends with stopDrag of that object or when it leaves the stage.
    void startDrag(DisplayObject *object, bool lockCenter = false, const std::optional<QRectF> &bounds = {});
    void stopDrag(DisplayObject *object);
    DisplayObject *dragTarget() const;

    // The pointer's look: a hand over an object that asks for it (DisplayObject::handCursor), none
    // while the system pointer is hidden. The view shows it unless another surface is set (a fake
    // in tests; null goes back to the view).
    void setSystemPointerVisible(bool visible);
    bool systemPointerVisible() const;
    CursorShape cursorShape() const;
    void setCursorSurface(CursorSurface *surface);
    void refreshCursor();
    // The rest of touch `id` goes to `claimer` alone; the first target gets Cancelled.
    void claimTouch(int id, DisplayObject *claimer);
    bool isTouchActive(int id) const { return m_touches.contains(id); }

    // The OpenGL viewport is used only where it is known to work.
    static bool openGlViewportWorks();

signals:
    void resized(QSizeF size);
    // The view's size or scale changed (widgets over the view follow).
    void viewChanged();
    // The stage is going: the view and the widgets over it go next.
    void tearingDown();

private:
    friend class StageView;
    void viewResized();
    void applySize(QSizeF size);
    struct Touch
    {
        QPointer<DisplayObject> target;
        QPointer<DisplayObject> claimer;
        Layer layer = Layer::Gpu;
        QPointF began, previous;
    };
    void send(int id, Touch &touch, TouchPhase phase, QPointF layerPos);
    void routeTouch(int id, TouchPhase phase, QPointF scenePos);

    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<StageView> m_view;
    Sprite *m_gpuRoot = nullptr;
    Sprite *m_overlayRoot = nullptr;
    QSizeF m_size;
    QSize m_fixed;
    double m_gpuHeight = 0;
    bool m_gpuInput = true, m_overlayInput = true;
    QColor m_background = Qt::white;
    QHash<int, Touch> m_touches;
    std::unique_ptr<PointerRouter> m_pointers;
    std::unique_ptr<CursorSurface> m_viewCursor;
};

} // namespace engine::display
