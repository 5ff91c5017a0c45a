#pragma once

#include "support/FakeCursor.h"
#include "support/StageFixture.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace devserver {
class DevServer;
}
namespace engine::display {
class DisplayObject;
}
namespace engine::movie {
class MovieLoader;
class Timeline;
} // namespace engine::movie

namespace qxtest {

class FakeSoundSystem;

// A lesson template as the media classroom shows it: swf/temp/CODE.swf of the app folder loaded
// with its registered class, placed in the 960 x 480 movie box (scaled to 480 over the file's
// stage height, centred), on the stage, and handed its lesson data with initFlash. Its lesson
// files come from the stand-in server on loopback over the app's real transport, or (Fake) from
// files a test serves by path; the clock is manual, sound is the fake driven by that clock, the
// cursor is a fake. Taps, drags and hovers go to children of the template by name or dotted path.
class TemplateFixture
{
public:
    enum class Lessons
    {
        DevServer,
        Fake
    };

    // The stage is a little larger than the movie box, so that there is room outside the template.
    explicit TemplateFixture(Lessons lessons = Lessons::DevServer, QSize stageSize = {960, 540});
    ~TemplateFixture();
    TemplateFixture(const TemplateFixture &) = delete;
    TemplateFixture &operator=(const TemplateFixture &) = delete;

    StageFixture &stage() { return *m_stage; }
    // DevServer mode only.
    devserver::DevServer &server() { return *m_server; }
    // Fake mode: the lesson file of a server path (a path not served fails as a missing file does),
    // and paths whose answer waits until releaseHeld().
    void serve(const QString &path, const QByteArray &bytes);
    void hold(const QString &path);
    void releaseHeld(const QString &path);
    // The server paths asked for, in order.
    QStringList asked() const;
    FakeSoundSystem &sound();
    FakeCursor &cursor() { return m_cursor; }

    // A demo lesson's catalogue row (by its Name or Path), and the lesson data the catalogue
    // gives its template: {title, url}, url the lesson-file address of its path.
    std::optional<QJsonObject> lessonRow(const QString &nameOrPath) const;
    static QString lessonData(const QString &path, const QString &title = {});
    // The lesson data of a lesson with questions, {title, url, topicArr}; the question records of
    // a row's `data` as the stand-in's bank answers them, left out where it has none.
    static QString quizData(const QString &path, const QJsonArray &topics, const QString &title = {});
    QJsonArray questionsOf(const QJsonObject &row) const;

    // What the catalogue hands the template `code` for a demo lesson: the chapter's character
    // list for YWXSZ, the word list for YYYXSQQ, else {title, url}.
    std::optional<QString> catalogueData(const QString &code, const QString &lesson) const;

    // Opens the template `code` and calls initFlash(data) once; null when it does not load.
    engine::movie::Timeline *open(const QString &code, const QString &data);
    // The same for a demo lesson (by Name or Path); a lesson with questions gets its questions, a
    // word list's row hands over its XML.
    engine::movie::Timeline *openLesson(const QString &code, const QString &lesson);
    // As the media classroom clears it: disMe where the root has it, then the unload.
    void close();
    // The unload alone, as for a root without disMe.
    void unload();
    engine::movie::Timeline *root() const;
    template <typename T> T *as() const { return qobject_cast<T *>(root()); }

    // A child of the template by name or dotted path; the point of the stage at its centre.
    engine::display::DisplayObject *find(const QString &path) const;
    QPointF pointOf(const QString &path) const;
    void tap(const QString &path);
    void press(const QString &path);
    void release(const QString &path);
    void hover(const QString &path);
    // Presses the child, moves by `delta` (stage units) in steps, releases at `releaseAt` when
    // given (else where the moves ended).
    void drag(const QString &path, QPointF delta, int steps = 6, std::optional<QPointF> releaseAt = {});

    // Runs the manual clock (frames, timers, tweens, sound positions), letting network answers in.
    void advance(double seconds);
    // Lets the event loop run until `done` holds (network answers, queued signals); false on time-out.
    bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10000);
    // Until none of the template's lesson loads is pending.
    bool settle(int timeoutMs = 10000);
    // The channels of the fake sound system that play now.
    int playingSounds() const;

    QImage render() const;

private:
    void answerFakeRequests();

    Lessons m_mode;
    QHash<QString, QByteArray> m_files;
    QSet<QString> m_held;
    QList<int> m_unanswered;
    int m_seen = 0;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<StageFixture> m_stage;
    std::unique_ptr<devserver::DevServer> m_server;
    std::unique_ptr<engine::movie::MovieLoader> m_loader;
    FakeCursor m_cursor;
};

} // namespace qxtest
