/*
 * Drives the course catalogue by taps against a scripted server and checks both what the catalogue
 * shows and which requests it sent. Each test builds its own ClassroomRoad, signs in, moves the
 * answered mark to the end of the request log and enters the classroom, in that order. From there
 * a tap on a row is followed by settle() for a list or by waitForEvent() for a lesson, and only
 * then are the last request and the rows read. Failures and slow downloads are scripted or held on
 * the server before the tap that meets them.
 */
#include "tst_catalog.h"

#include "ClassroomRoad.h"

#include "DevServer.h"
#include "Global.h"
#include "MEvent/ModeChangeRequest.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "overlay/Button.h"
#include "overlay/Catalog.h"
#include "overlay/Item.h"
#include "overlay/MediaClass.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/device/Storage.h"
#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

using devserver::LoggedRequest;

void TestCatalog::classroomRoad()
{
    ClassroomRoad r;
    r.signIn();
    // The log already holds the sign-in's requests; the mark is set past them so that what follows
    // counts from entering the classroom.
    r.answered = int(r.server->requestLog().size());
    r.enter();
    QCOMPARE(r.last().selector, QStringLiteral("RsClass"));
    QCOMPARE(r.last().record.value("subjectID").toString(), QStringLiteral("chinese"));
    QCOMPARE(r.last().record.value("gradeID").toString(), Global::userinfo->value("Grade").toString());
    QCOMPARE(r.rows(), (QStringList{"同步学习", "成语故事"}));
    QVERIFY(!r.catalog()->backButton()->enabled());

    r.tapRow("同步学习");
    QVERIFY(r.settle());
    QCOMPARE(r.last().selector, QStringLiteral("RsUnit"));
    r.tapRow("第一单元 美丽的大自然");
    QVERIFY(r.settle());
    QCOMPARE(r.last().record, (QJsonObject{{"type", "RsChapter"}, {"UnitID", "cn-u1"}}));
    r.tapRow("1 小蝌蚪找妈妈");
    QVERIFY(r.settle());
    QCOMPARE(r.last().record, (QJsonObject{{"type", "RsQuarter"}, {"SubjectVersion", "cn-rj-3a"}}));
    QVERIFY(!r.rows().contains("生字库"));
    r.tapRow("课文动画");
    QVERIFY(r.settle());
    QCOMPARE(r.last().record, (QJsonObject{{"type", "Rsources"},
                                           {"quarterClassName", "课文动画"},
                                           {"quarterClassId", "cn-u1-c1"},
                                           {"chapterName", "1 小蝌蚪找妈妈"}}));
    QCOMPARE(r.rows(), (QStringList{"小蝌蚪找妈妈（动画）", "秋天的雨（动画）", "守株待兔（动画）"}));

    // The lesson: downloaded, shown, its clip "mc" on the bar, the catalogue gone.
    r.tapRow("小蝌蚪找妈妈（动画）");
    QVERIFY(r.waitForEvent(Catalog::SHOWMOVIE));
    QCOMPARE(r.last().record, (QJsonObject{{"type", "GetMovie"}, {"path", "lessons/xiaokedou.swf"}}));
    QCOMPARE(r.events, (QStringList{Catalog::CLEARMOVIE, Catalog::SHOWMOVIE}));
    // Once a lesson is shown the catalogue no longer hangs on the player, although the object
    // lives on and still knows its list, which the step to the next lesson relies on.
    QVERIFY(r.catalog()->parentSprite() != r.player);
    MenuBar *bar = r.player->menu();
    QCOMPARE(bar->movie()->name(), QStringLiteral("mc"));
    QCOMPARE(bar->totalTimeText(), QStringLiteral("00:00:30"));

    // Ten seconds of it, a seek, a pause.
    const int start = bar->movie()->currentFrame();
    r.f.stage->advance(10);
    // The clip runs at 24 frames a second, so 10 seconds are 240 frames, counted from the frame it
    // had already reached when the test looked.
    QCOMPARE(bar->movie()->currentFrame(), start + 240);
    QCOMPARE(bar->currentTimeText(), QStringLiteral("00:00:10"));
    r.tapButton(r.player->showButton()); // the bar comes back up
    r.f.stage->advance(0.5);
    // The centre is taken only after the half second above, when the bar has had time to slide in;
    // a point read during the slide would miss the handle.
    const QPointF handle = r.f.stage->centreOf(bar->getChildByName("skin.fl_drapBtn"));
    r.f.stage->press(handle);
    r.f.stage->move(handle + QPointF(240, 0));
    r.f.stage->release(handle + QPointF(240, 0));
    // Playing alone had brought the clip only a little past start + 240, so a frame above 500 can
    // come only from the drag.
    QVERIFY(bar->movie()->currentFrame() > 500);
    r.tapArt(bar->getChildByName("skin.fl_pauseBtn"));
    QVERIFY(!bar->movie()->isPlaying());

    // The next lesson of the list: its root is the clip.
    r.events.clear();
    r.tapArt(bar->getChildByName("skin.fl_rightBtn"));
    // The events were cleared before the tap, so this waits for the new lesson's event and is not
    // met by the one left from the first lesson.
    QVERIFY(r.waitForEvent(Catalog::SHOWMOVIE));
    QCOMPARE(r.last().record.value("path").toString(), QStringLiteral("lessons/qiutian.swf"));
    QCOMPARE(r.events, (QStringList{Catalog::CLEARMOVIE, Catalog::SHOWMOVIE}));
    QCOMPARE(r.catalog()->pathIndex(), 1);
    QCOMPARE(bar->movie(), r.player->loader()->content());
    QVERIFY(bar->movie()->isPlaying());
    r.f.stage->advance(1);
    QVERIFY(!r.nothingPlays()); // its narration is on

    // Exit: the menu is asked for, and nothing of the classroom plays on.
    QStringList modes;
    QObject owner;
    // The listener writes to modes by reference; modes is declared before owner and so outlives
    // it.
    Global::addEventListener("changeMode", &owner, [&modes](const ObjEvent &e) {
        modes << e.obj.value<ModeChangeRequest>().model;
    });
    r.tapButton(r.player->exitButton());
    QCOMPARE(modes, QStringList{"menu"});
    // The loader is fetched before destroy(), so that its state can be read afterwards without
    // asking the player for it.
    engine::movie::MovieLoader *loader = r.player->loader();
    r.player->destroy();
    QVERIFY(!loader->isLoaded());
    // Two more seconds of clock give a clip or sound that survived destroy() the chance to show
    // itself.
    r.f.stage->advance(2);
    QVERIFY(r.nothingPlays());
    QCOMPARE(r.f.stage->overlay()->numChildren(), 0);
}

void TestCatalog::tapsBackAndRetries()
{
    ClassroomRoad r;
    r.signIn();
    r.answered = int(r.server->requestLog().size());
    r.enter();
    r.tapRow("同步学习");
    QVERIFY(r.settle());
    r.tapRow("第一单元 美丽的大自然");
    QVERIFY(r.settle());
    r.tapRow("1 小蝌蚪找妈妈");
    QVERIFY(r.settle());

    // A failed section request: the notice's sure button repeats it with the chapter id and the
    // section name; the list stays.
    r.server->scriptAnswer({devserver::Server::Api, "GetResource.aspx", "Rsources"},
                           devserver::Answer::code(404));
    // The scripted 404 is used up by this request, so the repeat sent by the sure button gets the
    // server's normal answer.
    r.tapRow("分类辅导");
    QVERIFY(r.settle());
    QCOMPARE(r.catalog()->listType(), Catalog::ResQuarterList);
    const auto notice = r.f.overlay.notices.constLast();
    QVERIFY(notice.hasSureHandler);
    // The handler's parameters are what the repeat is built from: the chapter id is found again
    // below as quarterClassId.
    QCOMPARE(notice.sureParams, (QVariantList{"cn-u1-c1", "分类辅导"}));
    QCOMPARE(notice.blurTarget.data(), r.player.data());
    r.f.overlay.pressSure();
    QVERIFY(r.settle());
    QCOMPARE(r.last().record.value("quarterClassId").toString(), QStringLiteral("cn-u1-c1"));
    QCOMPARE(r.catalog()->listType(), Catalog::RsourcesList);
    QCOMPARE(r.catalog()->resType(), QStringLiteral("Rsources"));

    // Back from a section's resources: the sections again; then chapters, units, home.
    const QStringList expected = {"RsQuarter", "RsChapter", "RsUnit", "RsClass"};
    // Every step back asks the server again for the list one level up, so the selector of the last
    // request tells which level was reached. Four steps lead from the resources to the home list.
    for (const QString &type : expected) {
        r.tapButton(r.catalog()->backButton());
        QVERIFY(r.settle());
        QCOMPARE(r.last().selector, type);
    }
    QVERIFY(!r.catalog()->backButton()->enabled());

    // A class of the home list: back goes home.
    r.tapRow("成语故事");
    QVERIFY(r.settle());
    QCOMPARE(r.last().record, (QJsonObject{{"type", "TlRsources"},
                                           {"resourceName", "成语故事"},
                                           {"gradeID", Global::userinfo->value("Grade").toString()}}));
    QCOMPARE(r.catalog()->resType(), QStringLiteral("TlRsources"));
    // Its long label scrolls along.
    Item *longRow = r.catalog()->items().value(0);
    // A label that fits its row has nothing to scroll, so this must hold before the offset below
    // means anything.
    QVERIFY(longRow->label()->maxScrollH() > 0);
    r.f.stage->advance(1.05);
    QCOMPARE(longRow->label()->scrollH(), 10.0);
    r.tapButton(r.catalog()->backButton());
    QVERIFY(r.settle());
    QCOMPARE(r.last().selector, QStringLiteral("RsClass"));

    // An empty unit's chapter list: no rows, back enabled; an unpublished one: the notice.
    r.tapRow("同步学习");
    QVERIFY(r.settle());
    r.tapRow("第三单元 还在编写中");
    QVERIFY(r.settle());
    QCOMPARE(r.catalog()->listType(), Catalog::ResChapterList);
    QVERIFY(r.catalog()->items().isEmpty());
    QVERIFY(r.catalog()->backButton()->enabled());

    // Subjects: no wrap; each switch lands in the new subject's home list.
    r.catalog()->previousSubject();
    // Chinese is the first subject, so stepping back from it leaves it current.
    QCOMPARE(r.catalog()->currSubject(), QStringLiteral("chinese"));
    r.catalog()->nextSubject();
    QVERIFY(r.settle());
    QCOMPARE(r.last().record.value("subjectID").toString(), QStringLiteral("math"));
    r.catalog()->nextSubject();
    QVERIFY(r.settle());
    QCOMPARE(r.rows(), (QStringList{"同步学习", "英语儿歌"}));
    QCOMPARE(r.catalog()->rightArrow()->currentFrame(), 2);
    QVERIFY(!r.catalog()->rightArrow()->mouseEnabled());
    // English is the last subject. A further step must send nothing, and there is no answer to
    // wait for, so the length of the log is compared before and after.
    const int before = int(r.server->requestLog().size());
    r.catalog()->nextSubject();
    QCOMPARE(int(r.server->requestLog().size()), before);
}

// The two rows sit on either side of the limit: a finger that drifts 1 design unit down still
// taps, one that drifts 2 does not.
void TestCatalog::tapSlop_data()
{
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("opens");
    QTest::newRow("1 unit") << 1.0 << true;
    QTest::newRow("2 units") << 2.0 << false;
}

void TestCatalog::tapSlop()
{
    QFETCH(double, dy);
    QFETCH(bool, opens);
    ClassroomRoad r;
    r.signIn();
    r.answered = int(r.server->requestLog().size());
    r.enter();
    Item *row = r.catalog()->items().value(0);
    const double boxY = r.catalog()->itemBox()->y();
    const QPointF at = r.f.stage->centreOf(row);
    const double perUnit = r.player->fitScale(); // screen pixels per design unit
    r.f.stage->press(at);
    // The limit is in design units while the stage takes screen pixels, hence the factor: at a
    // scale of 1.5, 2 units are a move of 3 pixels. The 30 pixels sideways are the same in both
    // cases, so they show that sideways drift does not spoil a tap.
    r.f.stage->move(at + QPointF(30, dy * perUnit));
    r.f.stage->release(at + QPointF(30, dy * perUnit));
    QCOMPARE(r.catalog()->itemBox()->y(), boxY); // a short list does not move
    const int before = int(r.server->requestLog().size());
    // The condition is never true, so this runs to its time limit and gives a request the time to
    // reach the log. It is needed most where none is expected, since an immediate look would pass
    // too early.
    r.f.waitFor([] { return false; }, 0, 300);
    QCOMPARE(int(r.server->requestLog().size()) > before, opens);
}

void TestCatalog::quizQuestionsInOrder_data()
{
    QTest::addColumn<QStringList>("answers"); // "q:<id>" a question, "405", "606"
    QTest::addColumn<QStringList>("kept");
    // The gap is in third place, so the test sees both that the missing question is dropped and
    // that the one after it is still fetched and keeps its order.
    QTest::newRow("one missing") << QStringList{"q:a", "q:b", "405", "q:d"} << QStringList{"a", "b", "d"};
    QTest::newRow("all missing") << QStringList{"405", "606", "405", "405"} << QStringList{};
}

void TestCatalog::quizQuestionsInOrder()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, kept);
    ClassroomRoad r;
    r.signIn();
    r.answered = int(r.server->requestLog().size());
    r.enter();
    // The answers are queued before the quiz is opened and are handed out one per GetQuestions
    // request. "q:a" becomes a question whose text is "a", since mid(2) drops the prefix; "405"
    // becomes that bare code.
    for (const QString &a : answers) {
        const devserver::Answer answer =
            a.startsWith("q:")
                ? devserver::Answer::json({{"Question", a.mid(2)}, {"type", "fill"}, {"key", "x"}})
                : devserver::Answer::code(a.toInt());
        r.server->scriptAnswer({devserver::Server::Api, "GetExercises.aspx", "GetQuestions"}, answer);
    }
    r.tapRow("同步学习");
    QVERIFY(r.settle());
    r.tapRow("第一单元 美丽的大自然");
    QVERIFY(r.settle());
    r.tapRow("1 小蝌蚪找妈妈");
    QVERIFY(r.settle());
    r.tapRow("分类辅导");
    QVERIFY(r.settle());
    r.tapRow("小蝌蚪找妈妈 分类辅导");
    // xmlData is filled once the questions are collected, so a non-empty text marks the end of the
    // fetching even when no question was found.
    QVERIFY(r.f.waitFor([&] { return !r.catalog()->xmlData.isEmpty(); }, 0.02));
    QStringList asked;
    for (const LoggedRequest &l : r.server->requestLog())
        if (l.selector == QLatin1String("GetQuestions"))
            asked << l.record.value("questionsID").toString();
    // All four ids are asked for in both data rows: a missing question does not stop the ones
    // behind it.
    QCOMPARE(asked, (QStringList{"q-c1-1-1", "q-c1-1-2", "q-gone-1", "q-c1-2-1"}));
    // The module was asked for, with every question that is there, in order.
    QCOMPARE(r.server->requestLog().constLast().page, QStringLiteral("GetExercises.aspx"));
    // Despite the name xmlData holds JSON, with the questions in topicArr beside the title and the
    // lesson's url.
    const QJsonObject data = QJsonDocument::fromJson(r.catalog()->xmlData.toUtf8()).object();
    QStringList got;
    for (const QJsonValue &q : data.value("topicArr").toArray())
        got << q.toObject().value("Question").toString();
    QCOMPARE(got, kept);
    QCOMPARE(data.value("title").toString(), QStringLiteral("小蝌蚪找妈妈 分类辅导"));
    const QString url = data.value("url").toString();
    // Six is the length of "value=", so in "x?value=abc" the text is found at 2 and the cut starts
    // at 8, leaving "abc". The value is Base64 over the JSON request for the lesson movie.
    const QString value = url.mid(url.indexOf("value=") + 6);
    QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(value.toLatin1())).object(),
             (QJsonObject{{"path", "lessons/xiaokedou.swf"}, {"type", "GetMovie"}}));
    // The quiz module opens with them.
    QVERIFY(r.waitForEvent(Catalog::SHOWMOVIE));
    // Missing questions raise no notice, and the module opens even with an empty topicArr.
    QVERIFY(r.f.overlay.notices.isEmpty());
}

void TestCatalog::steppingAtTheEndsAndAsATap()
{
    ClassroomRoad r;
    r.signIn();
    r.answered = int(r.server->requestLog().size());
    r.enter();
    r.catalog()->nextSubject(); // math
    QVERIFY(r.settle());
    r.tapRow("同步学习");
    QVERIFY(r.settle());
    r.tapRow("第一单元 时、分、秒");
    QVERIFY(r.settle());
    r.tapRow("1 认识钟表");
    QVERIFY(r.settle());
    r.tapRow("课文朗读");
    QVERIFY(r.settle());
    r.tapRow("认识钟表（朗读）");
    QVERIFY(r.waitForEvent(Catalog::SHOWMOVIE));
    // A math 课文朗读 is a plain lesson: the bar finds the clock's long clip below the root.
    QCOMPARE(r.player->menu()->movie()->name(), QStringLiteral("clock"));
    r.events.clear();
    // The first lesson of the list is shown, so there is no previous one: no event follows, not
    // even CLEARMOVIE, and the lesson stays.
    r.catalog()->switchMovie(MenuBar::PREVMOVIE);
    QVERIFY(r.events.isEmpty());
    // Switching the subject does not change how the neighbour opens.
    r.catalog()->nextSubject();
    // The new subject's list must be answered first, or its request could be mistaken for the
    // movie request read from last() below.
    QVERIFY(r.settle());
    r.events.clear();
    // The step follows the list the shown lesson was opened from, although the catalogue now shows
    // another subject.
    r.catalog()->switchMovie(MenuBar::NEXTMOVIE);
    QVERIFY(r.waitForEvent(Catalog::SHOWMOVIE));
    QCOMPARE(r.last().record, (QJsonObject{{"type", "GetMovie"}, {"path", "lessons/old.swf"}}));
    QCOMPARE(r.events.value(0), Catalog::CLEARMOVIE);
    // The neighbour is a lesson that loads and is shown but cannot be scripted, and stepping
    // reaches it all the same.
    QVERIFY(!r.player->loader()->scriptable());
    r.events.clear();
    // That was the last lesson of the list, so a further step is as silent as the one before the
    // first.
    r.catalog()->switchMovie(MenuBar::NEXTMOVIE);
    QVERIFY(r.events.isEmpty());
}

void TestCatalog::exitDuringADownloadLoadsNothing()
{
    ClassroomRoad r;
    r.signIn();
    r.answered = int(r.server->requestLog().size());
    r.enter();
    r.tapRow("成语故事");
    QVERIFY(r.settle());
    const int hold = r.server->holdAnswer({devserver::Server::Api, "GetResource.aspx", "GetMovie"});
    r.tapRow("长城万里（宽画面老课件）");
    // The download must have reached the server before the player is destroyed; otherwise the test
    // would cover leaving before the request and not during it.
    QVERIFY(r.f.waitFor([&] { return r.server->isHolding(hold); }));
    r.player->destroy();
    // The answer comes only now, after the player's teardown, so the late file meets a classroom
    // that is gone.
    r.server->release(hold);
    // Waits out the whole limit so that the late answer can arrive; the checks below prove an
    // absence and would mean nothing without that time.
    r.f.waitFor([] { return false; }, 0.02, 800);
    // The loader is reached through Comm, so it can still be asked after destroy().
    QVERIFY(!Comm::movieLoader()->isLoaded());
    QVERIFY(!r.events.contains(Catalog::SHOWMOVIE));
    QVERIFY(r.nothingPlays());
    QVERIFY(!r.f.overlay.loadingUp);
}
