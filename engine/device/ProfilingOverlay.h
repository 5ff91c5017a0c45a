#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>

namespace engine::device {

// Frames per second and memory in use, in a small label over the app's view. Frames are counted
// from the paints of the view (its viewport, for a scroll area such as a graphics view).
class ProfilingOverlay : public QLabel
{
    Q_OBJECT
public:
    explicit ProfilingOverlay(QWidget *view);

    double framesPerSecond() const { return m_fps; }
    static qint64 residentBytes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    QPointer<QWidget> m_painted;
    QElapsedTimer m_clock;
    int m_frames = 0;
    double m_fps = 0;
};

} // namespace engine::device
