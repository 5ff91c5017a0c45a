#pragma once

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <QPointer>

class Button;

namespace engine::display {
class Event;
}

// The playback bar along the bottom of the media classroom: plays, pauses, stops and seeks a
// plain lesson clip, shows its current and total time, and raises "NEXTMOVIE", "PREVMOVIE",
// "SHOWLIST" and "SHOWHELP" on itself for the player.
class MenuBar : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString NEXTMOVIE = QStringLiteral("NEXTMOVIE");
    static inline const QString PREVMOVIE = QStringLiteral("PREVMOVIE");
    static inline const QString SHOWLIST = QStringLiteral("SHOWLIST");
    static inline const QString SHOWHELP = QStringLiteral("SHOWHELP");
    // The track's length in design units: a full fill is this wide.
    static constexpr double kTrack = 321;

    explicit MenuBar(QObject *parent = nullptr);
    ~MenuBar() override;

    // The clip the bar controls, or null.
    engine::movie::Timeline *movie() const { return m_movie; }
    void setMovie(engine::movie::Timeline *clip) { m_movie = clip; }

    // Binds the bar to a lesson clip: the clip itself when it has more than 10 frames, else its
    // first child clip of more than 100 frames; with neither, nothing is wired.
    void initMenu(engine::movie::Timeline *clip);
    // Releases the bound clip: no control, no frame updates, no drag, progress at 0.
    void removeListener();
    // Stops the clip, releases it and every part of the bar.
    void destroy();

    // The fill as a fraction of the track; the handle sits on its end.
    void setLinePortion(double portion);
    double linePortion() const;

    bool isWired() const { return m_wired; }
    bool isDragging() const { return m_dragging; }
    bool isUpdating() const { return m_update != 0; }
    QString currentTimeText() const;
    QString totalTimeText() const;

    void play();
    void pause();
    void stop();

private:
    void wire();
    void onFrame();
    void onHandleTouch(engine::display::Event &event);
    void seekTo(double handleX);
    void showCurrentTime();
    double frameRate() const;
    void setControlsEnabled(bool enabled);
    void stopUpdates();
    Button *wrap(const QString &name);

    engine::movie::Timeline *m_skin = nullptr;
    QPointer<engine::movie::Timeline> m_movie;
    Button *m_play = nullptr, *m_pause = nullptr, *m_stop = nullptr, *m_left = nullptr, *m_right = nullptr,
           *m_list = nullptr, *m_help = nullptr;
    QPointer<engine::display::TextField> m_currTxt, m_totalTxt;
    QPointer<engine::display::DisplayObject> m_proBar, m_drapBtn;
    double m_fillBaseWidth = kTrack;
    double m_fillWidth = 0;
    bool m_wired = false;
    bool m_dragging = false;
    quint64 m_update = 0;
    quint64 m_handleListener = 0;
    QList<QMetaObject::Connection> m_connections;
};
