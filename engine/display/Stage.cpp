/*
 * Sets up one graphics scene with a view and two root sprites, and routes input to them. Sizes
 * flow from the view through viewResized() and applySize(), which also sets the scale of the GPU
 * root. A touch enters at injectTouch(): it moves a dragged object, then goes as a TouchEvent to
 * the target found when it began, and last to the pointer router while overlay input is on. The
 * table m_touches holds the running touches; handlers may change it during a dispatch, so entries
 * are copied or looked up again around each one.
 */
#include "engine/display/Stage.h"

#include "engine/display/DisplayItem.h"
#include "engine/display/PointerRouter.h"
#include "engine/display/Sprite.h"
#include "engine/display/StageView.h"

#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace engine::display {

namespace {

// The view's own cursor.
class ViewCursor : public CursorSurface
{
public:
    explicit ViewCursor(QWidget *viewport) : m_viewport(viewport) {}
    void setCursorShape(CursorShape shape) override
    {
        if (m_viewport)
            m_viewport->setCursor(shape == CursorShape::Hand     ? Qt::PointingHandCursor
                                  : shape == CursorShape::Hidden ? Qt::BlankCursor
                                                                 : Qt::ArrowCursor);
    }

private:
    // The viewport belongs to the view, which ~Stage() destroys before this cursor; the QPointer
    // then reads null and the call does nothing.
    QPointer<QWidget> m_viewport;
};

} // namespace

Stage::Stage(QSize size, QObject *parent)
    : QObject(parent), m_scene(std::make_unique<QGraphicsScene>()), m_fixed(size)
{
    // Display objects move all the time: a spatial index would cost more than it saves.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->setBackgroundBrush(m_background);
    m_view = std::make_unique<StageView>(this, m_scene.get());
    m_pointers = std::make_unique<PointerRouter>(this);
    m_viewCursor = std::make_unique<ViewCursor>(m_view->viewport());
    m_pointers->setCursorSurface(nullptr, m_viewCursor.get());
    // The roots have no parent sprite, so each gets its stage pointer set directly.
    m_gpuRoot = new Sprite(this);
    m_gpuRoot->setName(QStringLiteral("gpuRoot"));
    m_gpuRoot->m_stage = this;
    m_overlayRoot = new Sprite(this);
    m_overlayRoot->setName(QStringLiteral("overlayRoot"));
    m_overlayRoot->m_stage = this;
    // Equal z values would leave the order to insertion; 0 and 1 fix the overlay above the GPU
    // layer.
    m_gpuRoot->graphicsItem()->setZValue(0);
    m_overlayRoot->graphicsItem()->setZValue(1);
    m_scene->addItem(m_gpuRoot->graphicsItem());
    m_scene->addItem(m_overlayRoot->graphicsItem());
    if (size.isEmpty()) {
        m_view->resize(1024, 768);
        applySize(QSizeF(m_view->viewport()->size()));
    } else {
        m_view->resize(size);
        applySize(QSizeF(size));
    }
}

Stage::~Stage()
{
    // The order matters. Listeners of tearingDown still find the view and both trees. The roots go
    // before the scene because a QGraphicsScene deletes the items it still holds, and the view
    // goes before the scene it shows.
    emit tearingDown();
    m_touches.clear();
    m_pointers.reset();
    delete m_overlayRoot;
    delete m_gpuRoot;
    m_view.reset();
    m_scene.reset();
}

Stage *Stage::of(const DisplayObject *object)
{
    return object ? object->stage() : nullptr;
}

QGraphicsScene *Stage::scene() const
{
    return m_scene.get();
}

QGraphicsView *Stage::view() const
{
    return m_view.get();
}

Stage::Layer Stage::layerOf(const DisplayObject *object) const
{
    // Anything not below the overlay root counts as Gpu, including null and objects on no stage.
    return object && object->root() == m_overlayRoot ? Layer::Overlay : Layer::Gpu;
}

// An empty size makes the stage follow the viewport again.
void Stage::setFixedSize(QSize size)
{
    m_fixed = size;
    viewResized();
}

bool Stage::openGlViewportWorks()
{
    // A QOpenGLWidget viewport crashes under the offscreen platform.
    static const QStringList glPlatforms{u"xcb"_qs, u"wayland"_qs, u"eglfs"_qs, u"android"_qs, u"ios"_qs};
    return glPlatforms.contains(QGuiApplication::platformName());
}

// Keeps the height at f units and derives the width from the view's proportions, floored to whole
// units. A view of 1366 x 768 with f = 720 gives (1366 - 768) * 720 / 768 + 720 = 1280.625, so
// 1280 x 720. A height of 0 or less for f means the view's own height; a view without height comes
// back unchanged, which avoids the division by zero.
QSizeF Stage::gpuStageSize(QSizeF view, double fullScreenHeight)
{
    const double h = view.height();
    if (h <= 0)
        return view;
    const double f = fullScreenHeight > 0 ? fullScreenHeight : h;
    return QSizeF(std::floor((view.width() - h) * f / h + f), f);
}

QSizeF Stage::gpuSize() const
{
    return gpuStageSize(m_size, m_gpuHeight);
}

void Stage::setGpuStageHeight(double fullScreenHeight)
{
    m_gpuHeight = std::max(0.0, fullScreenHeight);
    // The scene size stays the same, so only the GPU root is rescaled and resized() is not
    // emitted.
    applySize(m_size);
}

void Stage::viewResized()
{
    if (m_fixed.isEmpty()) {
        applySize(QSizeF(m_view->viewport()->size()));
        m_view->resetTransform();
    } else {
        applySize(QSizeF(m_fixed));
        const QSizeF vp = m_view->viewport()->size();
        // The smaller ratio keeps the whole stage in view: 800 x 600 in a viewport of 1600 x 900
        // gives min(2, 1.5) = 1.5.
        const double s = std::min(vp.width() / m_fixed.width(), vp.height() / m_fixed.height());
        m_view->setTransform(QTransform::fromScale(s, s));
    }
    // Emitted after the transform is set, so widgets that follow the view read the new mapping.
    emit viewChanged();
}

void Stage::applySize(QSizeF size)
{
    const bool changed = size != m_size;
    m_size = size;
    // Set explicitly, because a scene without a rect grows with its items and the view would shift
    // with it.
    m_scene->setSceneRect(QRectF(QPointF(0, 0), size));
    m_view->setSceneRect(QRectF(QPointF(0, 0), size));
    const QSizeF gpu = gpuSize();
    // A scene height of 1080 over a GPU stage of 720 units gives 1.5 pixels per unit.
    const double s = gpu.height() > 0 ? size.height() / gpu.height() : 1.0;
    m_gpuRoot->m_stageTransform = QTransform::fromScale(s, s);
    m_gpuRoot->updateTransform();
    if (changed)
        emit resized(size);
}

QPointF Stage::sceneToLayer(Layer layer, QPointF p) const
{
    // At a scale of 1.5 the scene point (150, 300) is (100, 200) on the GPU stage. Overlay units
    // are scene units, so those points pass unchanged.
    return layer == Layer::Gpu ? m_gpuRoot->m_stageTransform.inverted().map(p) : p;
}

QPointF Stage::layerToScene(Layer layer, QPointF p) const
{
    return layer == Layer::Gpu ? m_gpuRoot->m_stageTransform.map(p) : p;
}

namespace {

// From the object's own space to the scene.
QTransform sceneTransformOf(const DisplayObject *object)
{
    QTransform t = object->transformationMatrix(nullptr);
    const Stage *stage = Stage::of(object);
    if (stage && stage->layerOf(object) == Stage::Layer::Gpu) {
        // Rebuilds the layer's scale and offset from two mapped points. Two are enough because the
        // GPU stage transform only scales, with no rotation or shear.
        const QPointF origin = stage->layerToScene(Stage::Layer::Gpu, QPointF(0, 0));
        const QPointF unit = stage->layerToScene(Stage::Layer::Gpu, QPointF(1, 1)) - origin;
        t = t * QTransform(unit.x(), 0, 0, unit.y(), origin.x(), origin.y());
    }
    return t;
}

} // namespace

QRectF Stage::overlayRectOf(const DisplayObject *object, const QRectF &local)
{
    return object ? sceneTransformOf(object).mapRect(local) : QRectF();
}

double Stage::overlayScaleOf(const DisplayObject *object)
{
    // The determinant is the factor by which areas grow, so its root is a mean scale: 2 across and
    // 8 down give 4. A mirrored object has a negative determinant, hence the abs().
    return object ? std::sqrt(std::abs(sceneTransformOf(object).determinant())) : 1.0;
}

bool Stage::inputEnabled(Layer layer) const
{
    return layer == Layer::Gpu ? m_gpuInput : m_overlayInput;
}

// The switches are read when a touch begins, so touches already running keep their target. Turning
// the overlay off also resets the pointer router.
void Stage::setInputEnabled(Layer layer, bool enabled)
{
    (layer == Layer::Gpu ? m_gpuInput : m_overlayInput) = enabled;
    if (layer == Layer::Overlay && !enabled)
        m_pointers->reset();
}

void Stage::setBackgroundColor(const QColor &color)
{
    m_background = color;
    m_scene->setBackgroundBrush(color.isValid() ? QBrush(color) : QBrush());
}

QImage Stage::renderImage(double scale) const
{
    // Rounded up and at least one pixel, so that no edge is cut and the image is never null for an
    // empty stage: 333 units at 1.5 are 499.5, so 500 pixels.
    const QSize px(std::max(1, int(std::ceil(m_size.width() * scale))),
                   std::max(1, int(std::ceil(m_size.height() * scale))));
    QImage image(px, QImage::Format_ARGB32_Premultiplied);
    image.fill(m_background.isValid() ? m_background : QColor(Qt::transparent));
    QPainter p(&image);
    p.setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
    m_scene->render(&p, QRectF(QPointF(0, 0), QSizeF(px)), QRectF(QPointF(0, 0), m_size),
                    Qt::IgnoreAspectRatio);
    // The input widgets over the view, at their place on the stage.
    const QTransform viewToScene = m_view->viewportTransform().inverted();
    for (QWidget *w : m_view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible())
            continue;
        // Child widgets sit in viewport pixels, so their position is taken back through the view's
        // transform before it is scaled to the picture.
        const QPointF at = viewToScene.map(QPointF(w->pos())) * scale;
        p.save();
        p.translate(at);
        p.scale(scale, scale);
        w->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        p.restore();
    }
    return image;
}

void Stage::injectTouch(int id, TouchPhase phase, QPointF scenePos)
{
    // The dragged object moves first, so that touch and mouse handlers already find it at the new
    // place. A cancelled touch moves nothing.
    if (phase != TouchPhase::Cancelled)
        m_pointers->dragTo(id, scenePos);
    routeTouch(id, phase, scenePos);
    // Read after the touch was routed: a handler that turns the overlay off also stops the mouse
    // event of this same call.
    if (!m_overlayInput)
        return;
    switch (phase) {
    case TouchPhase::Began:
        m_pointers->press(id, scenePos);
        break;
    case TouchPhase::Moved:
        m_pointers->move(id, scenePos);
        break;
    case TouchPhase::Ended:
        m_pointers->release(id, scenePos);
        break;
    case TouchPhase::Cancelled:
        m_pointers->cancel(id);
        break;
    }
}

void Stage::injectHover(QPointF scenePos)
{
    // The mouse is pointer 0, the same id its touches use. Dragging goes on even with overlay
    // input off.
    m_pointers->dragTo(0, scenePos);
    if (m_overlayInput)
        m_pointers->move(0, scenePos);
}

void Stage::injectWheel(QPointF scenePos, double delta)
{
    if (m_overlayInput)
        m_pointers->wheel(scenePos, delta);
}

void Stage::injectPointerLeave()
{
    m_pointers->leave();
}

QPointF Stage::pointerPosition() const
{
    return m_pointers->mousePosition();
}

void Stage::startDrag(DisplayObject *object, bool lockCenter, const std::optional<QRectF> &bounds)
{
    m_pointers->startDrag(object, lockCenter, bounds);
}

void Stage::stopDrag(DisplayObject *object)
{
    m_pointers->stopDrag(object);
}

DisplayObject *Stage::dragTarget() const
{
    return m_pointers->dragTarget();
}

void Stage::setSystemPointerVisible(bool visible)
{
    m_pointers->setSystemPointerVisible(visible);
}

bool Stage::systemPointerVisible() const
{
    return m_pointers->systemPointerVisible();
}

CursorShape Stage::cursorShape() const
{
    return m_pointers->cursorShape();
}

void Stage::setCursorSurface(CursorSurface *surface)
{
    m_pointers->setCursorSurface(surface, m_viewCursor.get());
}

void Stage::refreshCursor()
{
    m_pointers->refreshCursor();
}

void Stage::routeTouch(int id, TouchPhase phase, QPointF scenePos)
{
    if (phase == TouchPhase::Began) {
        Touch t;
        DisplayObject *hit = nullptr;
        if (m_overlayInput) {
            const QPointF p = sceneToLayer(Layer::Overlay, scenePos);
            hit = m_overlayRoot->hitTest(p);
            // The bare overlay root counts as a miss, so touches between overlay objects fall
            // through to the GPU layer.
            if (hit == m_overlayRoot)
                hit = nullptr;
            t.layer = Layer::Overlay;
        }
        // Without the touchable() check the fallback below would make an untouchable root the
        // target.
        if (!hit && m_gpuInput && m_gpuRoot->touchable()) {
            // Where nothing is hit, the GPU stage itself takes the touch.
            hit = m_gpuRoot->hitTest(sceneToLayer(Layer::Gpu, scenePos));
            if (!hit)
                hit = m_gpuRoot;
            t.layer = Layer::Gpu;
        }
        if (!hit)
            return;
        t.target = hit;
        t.began = t.previous = sceneToLayer(t.layer, scenePos);
        // Stored before the event is sent, so a handler of Began can already claim the touch.
        m_touches.insert(id, t);
        send(id, m_touches[id], phase, t.began);
        return;
    }
    auto it = m_touches.find(id);
    // No entry means that nothing was hit at Began or that the touch is over; the rest of it is
    // dropped.
    if (it == m_touches.end())
        return;
    Touch &t = it.value();
    const QPointF p = sceneToLayer(t.layer, scenePos);
    if (phase == TouchPhase::Moved && p == t.previous)
        return;
    Touch copy = t;
    // Removed before sending: during the last event isTouchActive() is already false, and a
    // handler may begin a new touch with the same id.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        m_touches.erase(it);
    send(id, copy, phase, p);
    if (phase == TouchPhase::Moved) {
        // `previous` advances only after the handler has seen the old value. The handler may have
        // changed the table, so the iterator from above is not used again.
        auto again = m_touches.find(id);
        if (again != m_touches.end())
            again->previous = p;
    }
}

void Stage::send(int id, Touch &t, TouchPhase phase, QPointF layerPos)
{
    // Both are QPointers: an object destroyed during the touch reads as null, and with neither
    // left the event is dropped.
    DisplayObject *to = t.claimer ? t.claimer.data() : t.target.data();
    if (!to)
        return;
    TouchEvent e(id, phase, layerPos, t.previous, t.began);
    to->dispatchEvent(e);
}

void Stage::claimTouch(int id, DisplayObject *claimer)
{
    auto it = m_touches.find(id);
    if (it == m_touches.end() || !claimer || it->claimer == claimer)
        return;
    Touch before = it.value();
    // The new claimer is in place before Cancelled goes out, so a handler that looks at the touch
    // finds its new owner. A target claiming its own touch gets no Cancelled, and a later claim
    // does not send it a second time.
    it->claimer = claimer;
    if (before.claimer || before.target == claimer || !before.target)
        return;
    TouchEvent e(id, TouchPhase::Cancelled, before.previous, before.previous, before.began);
    before.target->dispatchEvent(e);
}

} // namespace engine::display
