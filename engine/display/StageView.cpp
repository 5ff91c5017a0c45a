#include "engine/display/StageView.h"

#include "engine/display/Stage.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>

#include <QOpenGLWidget>
#include <cmath>

namespace engine::display {

StageView::StageView(Stage *stage, QGraphicsScene *scene) : QGraphicsView(scene), m_stage(stage)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // Textures ask for filtering where they are scaled; as a default it slows every copy down.
    setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
    // Every paint of the display tree restores what it changes.
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing | QGraphicsView::DontSavePainterState);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // hover: the overlay's roll-over and moves without a press
    if (Stage::openGlViewportWorks()) {
        setViewport(new QOpenGLWidget);
        setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    } else {
        setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    }
    viewport()->grabGesture(Qt::PinchGesture);
    viewport()->setMouseTracking(true);
}

void StageView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason); // takes the focus from an input field over the view
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_stage->injectTouch(0, TouchPhase::Began, mapToScene(event->position().toPoint()));
}

void StageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = mapToScene(event->position().toPoint());
    if (m_pressed)
        m_stage->injectTouch(0, TouchPhase::Moved, at);
    else
        m_stage->injectHover(at);
}

void StageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_stage->injectTouch(0, TouchPhase::Ended, mapToScene(event->position().toPoint()));
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    m_stage->viewResized();
}

void StageView::wheelEvent(QWheelEvent *event)
{
    // On a desktop, Ctrl and the wheel stand in for a pinch: each notch zooms by 10 %.
    if (event->modifiers() & Qt::ControlModifier) {
        const double notches = event->angleDelta().y() / 120.0;
        if (notches != 0) {
            const double factor = std::pow(1.1, notches);
            m_stage->injectZoom(mapToScene(event->position().toPoint()), factor, factor);
            event->accept();
            return;
        }
    }
    // 120 units are one notch, three lines
    const double lines = event->angleDelta().y() / 40.0;
    if (lines != 0)
        m_stage->injectWheel(mapToScene(event->position().toPoint()), lines);
    event->ignore(); // the stage never scrolls as a whole
}

bool StageView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
                const double factor = pinch->scaleFactor();
                m_stage->injectZoom(mapToScene(mapFromGlobal(pinch->centerPoint().toPoint())), factor,
                                    factor);
            }
            gestures->accept(pinch);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        // A touchpad's pinch: the value is the change of scale since the last event.
        auto *native = static_cast<QNativeGestureEvent *>(event);
        if (native->gestureType() == Qt::ZoomNativeGesture) {
            const double factor = 1.0 + native->value();
            m_stage->injectZoom(mapToScene(native->position().toPoint()), factor, factor);
            return true;
        }
    }
    return QGraphicsView::viewportEvent(event);
}

void StageView::leaveEvent(QEvent *event)
{
    QGraphicsView::leaveEvent(event);
    if (!m_pressed)
        m_stage->injectPointerLeave();
}

} // namespace engine::display
