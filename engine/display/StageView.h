#pragma once

#include <QGraphicsView>

namespace engine::display {

class Stage;

// The view of the stage: fills its window, turns the mouse into touches (and hover, wheel and
// leave into the overlay's mouse events). Internal.
class StageView : public QGraphicsView
{
public:
    StageView(Stage *stage, QGraphicsScene *scene);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Stage *m_stage;
    bool m_pressed = false;
};

} // namespace engine::display
