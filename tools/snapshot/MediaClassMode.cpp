// --mode mediaClass [--popup NAME] [--screen WxH] OUT.png: the media classroom with demo data, on a
// screen of that size; --popup home (the catalogue's home list, the default), list (a chapter's
// lessons), lesson (a lesson at frame 120 with the bar up), help1, help2 (the help pages).
#include "SnapshotMode.h"

#include "CommandLine.h"
#include "Global.h"
#include "ResourceRoutes.h"
#include "overlay/Catalog.h"
#include "overlay/Help.h"
#include "overlay/MediaClass.h"
#include "overlay/MenuBar.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Storage.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/movie/MovieLoader.h"
#include "engine/services/Services.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace engine;

namespace {

// The stand-in server's answer to a catalogue request, without a network between.
QJsonObject answer(const devserver::ResourceRoutes &routes, const QJsonObject &record)
{
    // The request is put together by hand and passed straight to the routes. The record travels as
    // the server expects it in the query: compact JSON, then base64, with hasValue set to mark
    // that a value is there.
    devserver::Request r;
    r.method = QStringLiteral("GET");
    r.page = QStringLiteral("GetResource.aspx");
    r.hasValue = true;
    r.value = QString::fromLatin1(QJsonDocument(record).toJson(QJsonDocument::Compact).toBase64());
    // A body that does not parse as a JSON object gives an empty object here, with no error of its
    // own.
    return QJsonDocument::fromJson(routes.handle(r).body).object();
}

// The one source of the demo ids. The pupil stored in Global and the home request below both read
// Grade and Chinese from it, so the catalogue's question and the signed-in pupil cannot drift
// apart.
QJsonObject demoPupil()
{
    return {{"Grade", "6a000000-0000-4000-8000-000000000003"},
            {"GradeName", "三年级"},
            {"Chinese", "c0000000-0000-4000-8000-000000000001"},
            {"ChineseName", "人教版"}};
}

int runMediaClass(const QCommandLineParser &parser, const QString &out)
{
    const QString popup = parser.isSet(QStringLiteral("popup")) ? parser.value(QStringLiteral("popup"))
                                                                : QStringLiteral("home");
    const QSize screen = qxsnapshot::screenOption(parser, QSize(1280, 720));
    static const QStringList popups = {"home", "list", "lesson", "help1", "help2"};
    if (!popups.contains(popup))
        cli::fail(QStringLiteral("--popup %1: mediaClass shows %2").arg(popup, popups.join(", ")));
    // On a manual clock, time passes only in the advance calls below, so each state is reached
    // after a fixed amount of animation time, however slow the machine is.
    anim::Clock clock(anim::Clock::Mode::Manual);
    anim::Juggler juggler(&clock);
    anim::Juggler::setMain(&juggler);
    display::Stage stage(screen);
    Global::stage = &stage;
    Global::userinfo = demoPupil();

    devserver::ResourceRoutes routes;
    QString error;
    const QString lessons = QDir(services::Services::storage().installDir()).filePath("devserver");
    if (!routes.load(QStringLiteral(":/qxdevserver/content"), lessons, &error)) {
        std::fprintf(stderr, "qxsnapshot: %s\n", qPrintable(error));
        return 1;
    }

    auto *player = new MediaClass;
    stage.overlayRoot()->addChild(player);
    clock.advance(2.1); // the catalogue is up and has asked for its home list
    Catalog *catalog = player->catalog();
    // The grade and edition are the demo pupil's own. The answer is handed to the catalogue
    // directly, so no request has to be waited for.
    const QJsonObject home{{"type", "RsClass"},
                           {"subjectID", "chinese"},
                           {"gradeID", demoPupil().value("Grade")},
                           {"versionID", demoPupil().value("Chinese")}};
    catalog->showAnswer(answer(routes, home));
    // The chapter's lessons are shown on top of the home list already given, in the order a pupil
    // would reach them, and both land before the drop-in is played out.
    if (popup == QLatin1String("list"))
        catalog->showAnswer(answer(routes, {{"type", "Rsources"},
                                            {"quarterClassName", "课文动画"},
                                            {"quarterClassId", "cn-u1-c1"},
                                            {"chapterName", "1 小蝌蚪找妈妈"}}));
    clock.advance(1.0); // the catalogue has dropped in

    // Declared outside the branch because showMovie gets only a pointer to it: the loader has to
    // live through the rendering and through the player's destroy at the end.
    movie::MovieLoader loader(Global::movieContext());
    if (popup != QLatin1String("home") && popup != QLatin1String("list")) {
        QFile f(QDir(lessons).filePath("lessons/xiaokedou.swf"));
        // Loading can fail at either step, opening the file or parsing it, and both end in the
        // same message.
        if (!f.open(QIODevice::ReadOnly) || !loader.loadBytes(f.readAll())) {
            std::fprintf(stderr, "qxsnapshot: the demo lesson is missing (build the project first)\n");
            return 1;
        }
        player->closePanel(catalog);
        // The lesson starts on frame 1, so frame 120 is 119 steps away: 119 / 24 is about 4.958 s.
        // The extra millisecond keeps rounding from leaving the clock just short of the last step.
        player->showMovie(&loader);
        // Frame 120 of the lesson's clip, the bar back up.
        clock.advance(119.0 / 24 + 0.001);
        // Pausing comes before the bar and the help are brought in, since their tweens need more
        // clock time, which would otherwise carry the lesson past frame 120.
        player->menu()->pause();
        player->toggleBar();
        clock.advance(0.5);
        if (popup.startsWith(QLatin1String("help"))) {
            // The help is opened by the menu's own event, the way its button asks for it. Page
            // numbers start at 0, so help2 asks for page 1, while help1 keeps the page the help
            // opens with.
            player->menu()->dispatchEventWith(MenuBar::SHOWHELP);
            clock.advance(1.2);
            if (popup == QLatin1String("help2"))
                player->help()->showPage(1);
        }
    }
    const bool ok = qxsnapshot::savePng(stage.renderImage(), out);
    // The picture has been taken by now, so the player can go. No event loop runs here to carry
    // out deferred deletions, so they are sent by hand while the stage, the juggler and the loader
    // still exist.
    player->destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Global::stage and the main juggler point to locals of this function, so both are let go
    // before it returns.
    Global::reset();
    anim::Juggler::setMain(nullptr);
    return ok ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_SCREEN("mediaClass",
                   "the media classroom (--popup home, the default, list, lesson: frame 120 with the bar, "
                   "help1 or help2; --screen WxH, default 1280x720).",
                   runMediaClass, "screen", "popup");
