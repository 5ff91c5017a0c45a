/*
 * Shows a frame rate and the resident memory in a label on top of a view. An event filter counts
 * the paint events of the watched widget, and a one-second timer turns the count into a rate,
 * resets it and rewrites the text.
 */
#include "engine/device/ProfilingOverlay.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFile>
#include <QTimer>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <psapi.h>
#include <windows.h>
#endif

namespace engine::device {

ProfilingOverlay::ProfilingOverlay(QWidget *view) : QLabel(view)
{
    setObjectName(QStringLiteral("profilingOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(
        QStringLiteral("background: rgba(0,0,0,160); color: #7CFC00; padding: 3px; font: 11px monospace;"));
    auto *area = qobject_cast<QAbstractScrollArea *>(view);
    // A scroll area draws its content on its viewport, so the paint events to count arrive there
    // and not at the area itself.
    m_painted = area ? area->viewport() : view;
    m_painted->installEventFilter(this);
    move(0, 0);
    m_clock.start();
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ProfilingOverlay::refresh);
    timer->start(1000);
    refresh();
    raise();
    show();
}

bool ProfilingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_painted && event->type() == QEvent::Paint)
        ++m_frames;
    return QLabel::eventFilter(watched, event);
}

void ProfilingOverlay::refresh()
{
    // Divides by the time that really passed, as the timer may fire late: 45 paints in 1500 ms
    // give 30. The call from the constructor can see 0 ms, hence the guard.
    const qint64 ms = m_clock.restart();
    m_fps = ms > 0 ? m_frames * 1000.0 / double(ms) : 0;
    m_frames = 0;
    const qint64 bytes = residentBytes();
    const QString memory =
        bytes > 0 ? QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB")
                  : QStringLiteral("?");
    setText(QStringLiteral("FPS %1   MEM %2").arg(m_fps, 0, 'f', 0).arg(memory));
    adjustSize();
    raise();
}

qint64 ProfilingOverlay::residentBytes()
{
#if defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    // The second field of statm is the resident size in pages: 2560 pages of 4096 bytes are
    // 10485760 bytes, shown as 10.0 MB.
    return fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
#elif defined(Q_OS_WIN)
    PROCESS_MEMORY_COUNTERS counters;
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return qint64(counters.WorkingSetSize);
    return 0;
#else
    return 0;
#endif
}

} // namespace engine::device
