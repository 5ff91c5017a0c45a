#include "engine/display/StageView.h"

#include "engine/display/Stage.h"

#include <QMouseEvent>
#include <QOpenGLWidget>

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
    // 120 units are one notch, three lines
    const double lines = event->angleDelta().y() / 40.0;
    if (lines != 0)
        m_stage->injectWheel(mapToScene(event->position().toPoint()), lines);
    event->ignore(); // the stage never scrolls as a whole
}

void StageView::leaveEvent(QEvent *event)
{
    QGraphicsView::leaveEvent(event);
    if (!m_pressed)
        m_stage->injectPointerLeave();
}

} // namespace engine::display
