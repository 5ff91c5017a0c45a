// --mode lessonExercises --popup NAME [--screen WxH] OUT.png: the media classroom's word cards and
// exercise panel with the stand-in server's demo content: --popup word (the first card), dictation
// (the first word typed right, its mark), choice, fill, tfng (the exercise panel on each kind of
// question, answered), answer (a judged question's answer popup), components (the overlay's
// choice, fill-in and true/false components of the lesson templates, answered, the last locked).
#include "SnapshotMode.h"

#include "CommandLine.h"
#include "Global.h"
#include "ResourceRoutes.h"
#include "overlay/AnswerPanel.h"
#include "overlay/Button.h"
#include "overlay/Catalog.h"
#include "overlay/Expertise.h"
#include "overlay/MediaClass.h"
#include "overlay/WordStudy.h"
#include "overlay/topic/Components.h"
#include "templates/LessonAddress.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Storage.h"
#include "engine/display/InputText.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/movie/MovieLoader.h"
#include "engine/services/Services.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace engine;

namespace {

// Draws one classroom picture per run on a hand-driven clock, with no event loop of its own. The
// components popup puts bare overlay components on a board and returns early. The other popups
// build a MediaClass player, hand it the word list or a loaded lesson through events dispatched
// from its catalogue, and work its panels by setting values and pressing buttons. Animations move
// when the clock is advanced, so an advance follows the steps whose result has to be seen. The
// picture is rendered before the display objects are destroyed, and the global state is reset
// last.
QJsonArray demoWords(const devserver::ResourceRoutes &routes)
{
    devserver::Request r;
    r.method = QStringLiteral("GET");
    r.page = QStringLiteral("GetResource.aspx");
    r.hasValue = true;
    const QJsonObject record{{"type", "Rsources"},
                             {"quarterClassName", "单词学习"},
                             {"quarterClassId", "en-u1-c2"},
                             {"chapterName", "Lesson 2 Tom's garden"}};
    // Base64 is plain ASCII, so fromLatin1 loses nothing although the JSON inside holds Chinese
    // text as UTF-8.
    r.value = QString::fromLatin1(QJsonDocument(record).toJson(QJsonDocument::Compact).toBase64());
    // A body that is not JSON, or that has no such list, gives an empty array and no error.
    return QJsonDocument::fromJson(routes.handle(r).body).object().value("RsourcesList").toArray();
}

// Emits the signal directly, so no touch, position or clock time is involved. A null button is
// skipped, which lets callers pass a lookup by name straight in.
void press(Button *button)
{
    if (button)
        Q_EMIT button->triggered();
}

int runExercises(const QCommandLineParser &parser, const QString &out)
{
    // The default applies when the option is absent; an explicit empty --popup fails the check
    // below.
    const QString popup = parser.isSet(QStringLiteral("popup")) ? parser.value(QStringLiteral("popup"))
                                                                : QStringLiteral("word");
    static const QStringList popups = {"word", "dictation", "choice", "fill", "tfng", "answer", "components"};
    if (!popups.contains(popup))
        cli::fail(QStringLiteral("--popup %1: lessonExercises shows %2").arg(popup, popups.join(", ")));
    const QSize screen = qxsnapshot::screenOption(parser, QSize(1280, 720));
    // Between calls to advance time stands still, so the frame drawn does not depend on the speed
    // of the machine.
    anim::Clock clock(anim::Clock::Mode::Manual);
    anim::Juggler juggler(&clock);
    anim::Juggler::setMain(&juggler);
    display::Stage stage(screen);
    Global::stage = &stage;

    const QString lessons = QDir(services::Services::storage().installDir()).filePath("devserver");
    devserver::ResourceRoutes routes;
    QString error;
    if (!routes.load(QStringLiteral(":/qxdevserver/content"), lessons, &error)) {
        std::fprintf(stderr, "qxsnapshot: %s\n", qPrintable(error));
        return 1;
    }

    if (popup == QLatin1String("components")) {
        using namespace overlay::topic;
        auto *board = new display::Sprite;
        board->addChild(new display::Quad(960, 480, QColor(0xff, 0xf8, 0xec)));
        auto *choice = new Choice;
        choice->type = QStringLiteral("4,3");
        choice->setKey(QStringLiteral("B|qxanswer|C"));
        // Splits at the comma into B and a blank, against a key of B and C: one part matches and
        // one does not.
        choice->setValue(QStringLiteral("B, "));
        choice->setPosition(120, 40);
        auto *fill = new Completion;
        fill->setKey(QStringLiteral("7|qxanswer|8|qxanswer|9"));
        // Three parts against the key's 7, 8 and 9: an equal one, the number written as a Chinese
        // character, and an empty one.
        fill->setValue(QStringLiteral("7,八,"));
        fill->setPosition(120, 160);
        auto *tf = new TFNG;
        tf->setKey(QStringLiteral("1|qxanswer|0|qxanswer|1"));
        // Two answers for a key of three parts, so the third row has none.
        tf->setValue(QStringLiteral("对,错"));
        tf->setPosition(120, 300);
        tf->setDisabled(true);
        // The casts give the braced list a single element type; three different pointer types
        // would not compile here.
        for (Component *c :
             {static_cast<Component *>(choice), static_cast<Component *>(fill), static_cast<Component *>(tf)})
            board->addChild(c);
        // Height decides the scale. At 1280x720 it is 1.5, the board becomes 1440 wide and x is
        // -80, so the background runs 80 past each side while the components at 120 land at 100.
        board->setScale(screen.height() / 480.0);
        board->setX((screen.width() - 960 * board->scale()) / 2);
        stage.overlayRoot()->addChild(board);
        clock.advance(1.0); // the marks have sprung in
        const bool ok = qxsnapshot::savePng(stage.renderImage(), out);
        board->dispose();
        // Deferred deletes normally wait for an event loop; this carries them out while the stage
        // and juggler still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Global::reset();
        anim::Juggler::setMain(nullptr);
        return ok ? 0 : 1;
    }

    auto *player = new MediaClass;
    stage.overlayRoot()->addChild(player);
    clock.advance(2.1);
    player->closePanel(player->catalog());
    // Declared outside the branch that fills it because the event carries a pointer to it: it has
    // to outlive the render and the player's destruction.
    movie::MovieLoader loader(Global::movieContext());
    if (popup == QLatin1String("word") || popup == QLatin1String("dictation")) {
        player->catalog()->dispatchEventWith(Catalog::SHOWWORD, QVariant(demoWords(routes)));
        clock.advance(1.0); // dropped in, the first card shown
        WordStudy *panel = player->wordStudy();
        if (popup == QLatin1String("dictation")) {
            press(panel->button("fl_writeBtn"));
            panel->input()->setText(QStringLiteral("apple"));
            press(panel->button("fl_submitBtn"));
            clock.advance(0.6); // the right mark has sprung in
        }
    } else {
        QFile f(QDir(lessons).filePath("lessons/exercise.swf"));
        QFile data(QDir(lessons).filePath("lessons/exercise.txt"));
        // The tests run left to right, so the bytes are read after the movie file has opened;
        // whichever step fails ends in the same message.
        if (!f.open(QIODevice::ReadOnly) || !loader.loadBytes(f.readAll()) ||
            !data.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "qxsnapshot: the exercise lesson is missing (build the project first)\n");
            return 1;
        }
        // The movie came from bytes on disk, so its name is set by hand before the event hands the
        // loader over.
        loader.setName(LessonAddress::encode(QStringLiteral("lessons/exercise.swf"),
                                             QStringLiteral("http://127.0.0.1/")));
        player->catalog()->dispatchEventWith(MediaClass::SHOWEXPERTISE,
                                             QVariant::fromValue<QObject *>(&loader));
        Expertise *panel = player->expertise();
        panel->setData(QString::fromUtf8(data.readAll()));
        clock.advance(1.5);
        using namespace overlay::topic;
        // The panel opens on the choice question, so no page is turned here; fill turns one page
        // and tfng two.
        if (popup == QLatin1String("choice") || popup == QLatin1String("answer")) {
            panel->component()->setValue(QStringLiteral("B、apple"));
            if (popup == QLatin1String("answer")) {
                press(panel->button("fl_sureBtn"));
                clock.advance(1.1);
                press(panel->button("fl_answerBtn"));
                clock.advance(1.5);
            }
        } else if (popup == QLatin1String("fill")) {
            press(panel->button("fl_trightBtn"));
            panel->component()->setValue(QStringLiteral("banana,apple"));
            press(panel->button("fl_sureBtn"));
            clock.advance(0.5);
        } else {
            // Just tfng is left for this branch. Its answers are set but not submitted.
            press(panel->button("fl_trightBtn"));
            press(panel->button("fl_trightBtn"));
            panel->component()->setValue(QStringLiteral("对,错"));
            clock.advance(1.0);
        }
    }
    const bool ok = qxsnapshot::savePng(stage.renderImage(), out);
    player->destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Global::reset();
    anim::Juggler::setMain(nullptr);
    return ok ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_SCREEN(
    "lessonExercises",
    "the media classroom's word cards and exercise panel (--popup word, the default, dictation, "
    "choice, fill, tfng, answer or components; --screen WxH, default 1280x720).",
    runExercises, "screen", "popup");
