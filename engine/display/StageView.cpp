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
    if (Stage::openGlViewportWorks()) {
        setViewport(new QOpenGLWidget);
        setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    } else {
        setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    }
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
    if (m_pressed)
        m_stage->injectTouch(0, TouchPhase::Moved, mapToScene(event->position().toPoint()));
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
    event->ignore(); // the stage never scrolls as a whole
}

} // namespace engine::display
