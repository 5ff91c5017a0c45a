// --mode intellTutoring|pratice|studyAnalysis [--popup NAME] [--scale 1|2] [--screen WxH] OUT.png: a learning
// screen of the demo pupil (10001) as the stand-in servers fill it, after its entrance; --popup
// opens one of its popups or panels (the mode's --help line lists them).
#include "SnapshotMode.h"

#include "AppHarness.h"
#include "CommandLine.h"
#include "Global.h"
#include "MEvent/IntellChapter.h"
#include "MEvent/Mode.h"
#include "comp/IntellTutoring.h"
#include "comp/Practice.h"
#include "comp/StudyAnalysis.h"
#include "display/Node.h"
#include "display/TreeMenu.h"

#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/services/Services.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

using namespace engine;

namespace {

// The weak section the demo tutoring runs on: a choice, a fill-in and a true/false question.
const IntellChapter kChapter{"math", "math-c1", "math-c1-s1", "第一单元 时、分、秒"};
// Answers that are right for those three questions.
const QStringList kRightAnswers{"B,B", "60", "错"};

// Each name needs its branch in tutoring: one without would pass the check and give the plain
// screen.
const QStringList kTutoringPopups{"answer", "key", "right", "wrong", "statistics"};
// summary is what practice does when no other name matches, so a name added here without a branch
// would be drawn as the summary.
const QStringList kPracticePopups{"tree", "answer", "right", "key", "explanation", "summary"};
// chinese has no step of its own in analysis; it works by leaving out the switch to math.
const QStringList kAnalysisPopups{"detail", "weak", "chinese"};

// Takes three or four digits on each side of a small x: 1920x1080 gives 1920 and 1080, while
// 99x1080 and 1920X1080 are refused. Without the option the size is 1920x1080.
QSize screenSize(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("screen")))
        return {1920, 1080};
    static const QRegularExpression shape(QStringLiteral("^(\\d{3,4})x(\\d{3,4})$"));
    const QRegularExpressionMatch m = shape.match(parser.value(QStringLiteral("screen")));
    if (!m.hasMatch())
        cli::fail(QStringLiteral("--screen needs WxH, such as 1920x1080, not '%1'")
                      .arg(parser.value(QStringLiteral("screen"))));
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

// An empty name passes and stands for the screen without a popup, so an explicit empty --popup is
// the same as none.
void checkPopup(const QString &popup, const QString &mode, const QStringList &names)
{
    if (!popup.isEmpty() && !names.contains(popup))
        cli::fail(QStringLiteral("--popup for %1 needs one of %2, not '%3'")
                      .arg(mode, names.join(QStringLiteral(", ")), popup));
}

// Opens the answering popup, restores `value` into its component and submits it.
void submit(qxsnapshot::AppHarness &app, IntellTutoring *t, const QString &value)
{
    app.tapButton(t->skin(), QStringLiteral("answerBtn"));
    // Waits a little longer than the popup takes to open, so that the component and the submit
    // button are there to be used.
    app.run(IntellTutoring::POPUP_SECONDS + 0.1);
    // With no component the value is left out, but the submit button is still tapped.
    if (t->component())
        t->component()->setValue(value);
    app.tapButton(t->answerPopup(), QStringLiteral("submitBtn"));
}

// False means that the screen or its record did not arrive. The later steps do not report back:
// the waits after a tap are not checked, so the result stays true.
bool tutoring(qxsnapshot::AppHarness &app, const QString &popup)
{
    if (!app.enter(Mode::INTELLTUTORING, QVariant::fromValue(kChapter)))
        return false;
    auto *t = app.screen<IntellTutoring>();
    // Entering the screen is not enough, because the record is filled in later; tapping the answer
    // button before that would have no question behind it.
    if (!t || !app.settle([&] { return t->record().has_value(); }))
        return false;
    app.run(0.5);
    if (popup == QLatin1String("answer")) {
        app.tapButton(t->skin(), QStringLiteral("answerBtn"));
        app.run(1.0);
    } else if (popup == QLatin1String("right") || popup == QLatin1String("wrong")) {
        // The first question has two parts with the key B,B, so A,A gets both of them wrong.
        submit(app, t, popup == QLatin1String("right") ? kRightAnswers.first() : QStringLiteral("A,A"));
        app.run(0.35); // the picture on its way to full size
    } else if (popup == QLatin1String("key")) {
        submit(app, t, kRightAnswers.first());
        // The feedback picture has to be over before the key button is tapped.
        app.run(IntellTutoring::FEEDBACK_SECONDS + 0.1);
        app.tapButton(t->skin(), QStringLiteral("keyBtn"));
        app.settle();
        app.run(0.6);
    } else if (popup == QLatin1String("statistics")) {
        // Answers all three questions, giving 59 for 60 on the second, so the statistics show two
        // right and one wrong.
        for (int i = 0; i < kRightAnswers.size(); ++i) {
            submit(app, t, i == 1 ? QStringLiteral("59") : kRightAnswers.at(i));
            // The next question follows a submission after a delay; the loop waits that out and
            // then lets the app settle before it answers again.
            app.run(IntellTutoring::NEXT_AFTER_SUBMIT + 0.1);
            app.settle();
        }
        app.run(1.2);
    }
    return true;
}

// Math, its first unit chosen whole, and the fill-in and choice types: the first question is the
// unit's choice question with an explanation.
bool practiceRun(qxsnapshot::AppHarness &app, Practice *p)
{
    app.tapButton(p->chooser(), QStringLiteral("mathBtn"));
    if (!app.settle([&] { return !p->tmenu->rows().isEmpty(); }))
        return false;
    app.run(0.3);
    // The radio button on the unit's own row chooses the unit without opening it.
    app.tap(p->tmenu->rows().first()->radioMc);
    // Rows are found by name and not by position, so their order does not matter. as_const keeps
    // the loop from detaching the shared list.
    for (display::Sprite *row : std::as_const(p->itemtArr))
        if (row->name() == QLatin1String("2") || row->name() == QLatin1String("1"))
            app.tap(row);
    app.tapButton(p->chooser(), QStringLiteral("sureBtn"));
    // A topic exists once the first question is on show, so callers may use p->topic() without a
    // check after true.
    return app.settle([&] { return p->topic() != nullptr; });
}

bool practice(qxsnapshot::AppHarness &app, const QString &popup)
{
    if (!app.enter(Mode::PRATICE))
        return false;
    auto *p = app.screen<Practice>();
    if (!p || !app.settle([&] { return !p->tmenu->rows().isEmpty(); }))
        return false;
    if (popup.isEmpty()) {
        // The chooser with math's first unit chosen and two types.
        app.tapButton(p->chooser(), QStringLiteral("mathBtn"));
        // The wait is repeated after the subject is chosen, because the tree is used again in the
        // next line.
        app.settle([&] { return !p->tmenu->rows().isEmpty(); });
        app.tap(p->tmenu->rows().first()->radioMc);
        for (display::Sprite *row : std::as_const(p->itemtArr))
            if (row->name() == QLatin1String("2") || row->name() == QLatin1String("3"))
                app.tap(row);
        app.run(0.5);
        return true;
    }
    if (popup == QLatin1String("tree")) {
        // The first unit open, its first section open too, one knowledge point chosen.
        Node *unit = p->tmenu->rows().first();
        // Each level is given time to unfold before something inside it is tapped. first() needs a
        // child to return, so the demo unit must hold a section, and that section a knowledge
        // point.
        app.tap(unit->switchBtn);
        app.run(0.4);
        app.tap(unit->childNode.first()->switchBtn);
        app.run(0.4);
        app.tap(unit->childNode.first()->childNode.first()->radioMc);
        app.tap(unit->childNode.first()->radioMc);
        app.tap(unit->childNode.first()->childNode.first()->radioMc);
        app.run(0.5);
        return true;
    }
    // The popups from here on belong to a running practice, so they share this start.
    if (!practiceRun(app, p))
        return false;
    app.run(Global::TS_GAP + 0.2);
    if (popup == QLatin1String("answer"))
        return true;
    // Shared by right, key, explanation and summary. It is set but not yet submitted: right and
    // summary go on to tap sureBtn, while key and explanation open the key with the answer still
    // pending.
    p->topic()->setValue(QStringLiteral("B,B"));
    if (popup == QLatin1String("right")) {
        app.tapButton(p->answerPanel(), QStringLiteral("sureBtn"));
        app.run(0.3);
        return true;
    }
    if (popup == QLatin1String("key") || popup == QLatin1String("explanation")) {
        app.tapButton(p->answerPanel(), QStringLiteral("keyBtn"));
        app.run(Global::TS_GAP + 0.2);
        if (popup == QLatin1String("explanation")) {
            // Explanation goes one tap further than key. If the panel has no such child the tap is
            // skipped and the picture is that of the key.
            if (display::DisplayObject *txt = p->keyPanel()->getChildByName(QStringLiteral("txt")))
                app.tap(txt);
            app.settle();
            app.run(Global::TS_GAP + 0.2);
        }
        return true;
    }
    // The summary after two answers, one right.
    app.tapButton(p->answerPanel(), QStringLiteral("sureBtn"));
    // Waits out the delay after which the next question replaces the answered one; the value below
    // has to go into the new component.
    app.run(Practice::NEXT_AFTER_SUBMIT + 0.1);
    app.settle();
    if (p->topic())
        p->topic()->setValue(QStringLiteral("59"));
    app.tapButton(p->answerPanel(), QStringLiteral("sureBtn"));
    app.run(0.3);
    app.tapButton(p->answerPanel(), QStringLiteral("closeBtn"));
    app.run(0.3);
    // Closing in the middle of a practice raises a notice, and the summary comes after that is
    // confirmed.
    app.pressNoticeSure();
    app.run(Practice::SUMMARY_AFTER_CLOSE + 1.2);
    return true;
}

// The menu is not drawn here: the start-up picture stands in for its snapshot behind the analysis.
void menuStandIn(qxsnapshot::AppHarness &app)
{
    const QImage splash(services::Services::storage().installPath(QStringLiteral("boot/BackgroundHD.png")));
    // Without the picture the texture is left as it was and the analysis still runs.
    if (splash.isNull())
        return;
    const QSize size = app.stage().gpuSize().toSize();
    // Expanding makes the picture cover the layer, and the copy from the top left corner cuts off
    // the surplus. A 1600x1000 picture for a 1920x1080 layer becomes 1920x1200 and loses 120 rows
    // at the bottom.
    Global::renderTexture = display::Texture::fromImage(
        splash.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
            .copy(QRect(QPoint(), size)));
}

bool analysis(qxsnapshot::AppHarness &app, const QString &popup)
{
    // Comes before the screen is entered, so that the backdrop is there when the analysis is
    // built.
    menuStandIn(app);
    if (!app.enter(Mode::STUDYANALYSIS))
        return false;
    auto *a = app.screen<StudyAnalysis>();
    if (!a || !app.settle())
        return false;
    // The plain screen, weak and detail are all shown for math; chinese keeps the subject the
    // screen opens with.
    if (popup != QLatin1String("chinese")) {
        app.tapButton(a->skin(), QStringLiteral("mathBtn"));
        if (!app.settle([&] { return !a->questionList().isEmpty(); }))
            return false;
    }
    if (popup == QLatin1String("weak")) {
        app.tapButton(a->skin(), QStringLiteral("wrongBook.switchBtn"));
        if (!app.settle([&] { return !a->weakSpots().isEmpty(); }))
            return false;
    } else if (popup == QLatin1String("detail")) {
        // The row whose stored answer is an XML fragment of two parts.
        app.tap(a->wrongPanel()->getChildAt(2));
        app.run(Global::TS_GAP + 0.1);
        // The panel may not exist yet when the tap returns, so it is tested before its children
        // are counted. Four children are the sign that its content has been built.
        if (!app.settle([&] { return a->detailPanel() && a->detailPanel()->numChildren() >= 4; }))
            return false;
    }
    app.run(0.5);
    return true;
}

// Serves three modes, so it reads the mode back from the parser. The popup name is checked against
// that mode's list before the app is started.
int runLearning(const QCommandLineParser &parser, const QString &out)
{
    const QString mode = parser.value(QStringLiteral("mode"));
    const QString popup = parser.value(QStringLiteral("popup"));
    if (mode == Mode::INTELLTUTORING)
        checkPopup(popup, mode, kTutoringPopups);
    else if (mode == Mode::PRATICE)
        checkPopup(popup, mode, kPracticePopups);
    else if (mode == Mode::STUDYANALYSIS)
        checkPopup(popup, mode, kAnalysisPopups);
    else
        cli::fail(
            QStringLiteral("--mode needs intellTutoring, pratice or studyAnalysis, not '%1'").arg(mode));

    const QSize screen = screenSize(parser);
    // An explicit --scale wins; otherwise the screen size decides, as it would on a device of that
    // size.
    const int scale =
        cli::integer(parser, QStringLiteral("scale"), 1, 2, engine::device::Device::assetScaleFor(screen));
    qxsnapshot::AppHarness app(screen);
    // Set before start, so that the app loads its assets at this scale.
    services::Services::device().setAssetScale(scale);
    if (!app.start())
        return 1;
    bool ok = false;
    if (mode == Mode::INTELLTUTORING)
        ok = tutoring(app, popup);
    else if (mode == Mode::PRATICE)
        ok = practice(app, popup);
    else if (mode == Mode::STUDYANALYSIS)
        ok = analysis(app, popup);
    // A step that gave up leaves no picture: the run ends with 1 before anything is saved.
    if (!ok) {
        QTextStream(stderr) << "qxsnapshot: the screen " << mode << " did not come up as asked\n";
        return 1;
    }
    return qxsnapshot::savePng(app.render(), out) ? 0 : 1;
}

} // namespace

// The three screens share one runner; --scale 1 or 2 picks the asset folder (by default the one the
// screen size would get).
QX_SNAPSHOT_SCREEN("intellTutoring",
                   "intelligent tutoring on a weak math section (--popup answer, key, right, wrong, "
                   "statistics; --scale 1|2; --screen WxH, default 1920x1080).",
                   runLearning, "popup", "screen", "scale");
// The name has to equal Mode::PRATICE letter for letter, because runLearning picks its branch by
// comparing the two.
QX_SNAPSHOT_SCREEN("pratice",
                   "free practice (--popup tree, answer, right, key, explanation, summary; --scale 1|2; "
                   "--screen WxH, default 1920x1080).",
                   runLearning, "popup", "screen", "scale");
// Runs through the same function as the two above; the popup names in the help text should be kept
// in step with kAnalysisPopups.
QX_SNAPSHOT_SCREEN("studyAnalysis",
                   "the study analysis (--popup chinese, detail, weak; --scale 1|2; --screen WxH, default "
                   "1920x1080).",
                   runLearning, "popup", "screen", "scale");
