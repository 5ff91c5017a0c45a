/*
 * Checks playback of movie timelines and the life cycle of the movies that own them. The tests
 * write a fixture document to bytes, load it through a MovieLoader on the test clock, step time by
 * seconds or frames, and compare the root's and its children's state. Later tests cover unloading,
 * including objects moved out of the movie or still running timers, and which load paths may turn
 * the root into a registered class. The class registry is shared by the whole process, while the
 * clock is new for each test.
 */
#include "MovieFixtures.h"
#include "MovieTestClock.h"
#include "TestRegistry.h"

#include "support/Files.h"
#include "support/TestEnv.h"

#include "engine/anim/Tween.h"
#include "engine/display/TextField.h"
#include "engine/movie/ClassRegistry.h"
#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace engine;
using namespace engine::movie;
using namespace fixtures;
using qxtest::writeFile;

namespace {

// A template root of our own, as the app's templates are.
class SampleTemplate : public Timeline, public TemplateRoot
{
    Q_OBJECT
public:
    QString data;
    // Stays -1 until onBuilt() runs, so a hook that was not called can be told from a root without
    // children.
    int builtChildren = -1;
    void initFlash(const QString &text) override { data = text; }
    bool hasDisMe() const override { return true; }
    void disMe() override { data.clear(); }

protected:
    // Records the count at the moment of the hook, which shows whether the layout was already in
    // place then.
    void onBuilt() override { builtChildren = numChildren(); }
};

// A template root that keeps a timer, a tween and a listener of its own running.
class BusyTemplate : public Timeline
{
    Q_OBJECT
public:
    // Static so that it can still be read after the root is gone. Both timers add to it and
    // nothing resets it, so what matters is the change between two readings.
    static inline int ticks = 0;

protected:
    void onBuilt() override
    {
        runtime()->juggler()->repeat(this, 0.1, [] { ++ticks; });
        // At ten seconds the tween is still under way throughout the test, so a tween that
        // survives the unload would visibly move x.
        anim::Tweener::to(this, 10, {{"x", 500.0}});
        // a helper of its own that is no display object, with a timer of its own
        auto *helper = new QObject(this);
        // The timer's owner is the helper, not the root, so stopping the root's own timers is not
        // enough to silence it.
        runtime()->juggler()->repeat(helper, 0.1, [] { ++ticks; });
    }
};

} // namespace

class TestTimeline : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_clock = std::make_unique<MovieTestClock>(); }
    void cleanup() { m_clock.reset(); }

    void framesAndLabels()
    {
        MovieLoader loader(m_clock->context());
        QVERIFY(loader.loadBytes(bytesOf(rootWithChild())));
        Timeline *root = loader.content();
        QVERIFY(root);
        QCOMPARE(root->totalFrames(), 10);
        // Frames count from 1, and a freshly loaded root is already on its first frame and
        // playing.
        QCOMPARE(root->currentFrame(), 1);
        QCOMPARE(root->currentLabel(), QStringLiteral("start"));
        QCOMPARE(root->labels().size(), 2);
        QVERIFY(root->isPlaying());

        QVERIFY(root->gotoAndStop(QStringLiteral("Pdu1")));
        QCOMPARE(root->currentFrame(), 5);
        QCOMPARE(root->currentLabel(), QStringLiteral("Pdu1"));
        QVERIFY(!root->isPlaying());
        // This child is placed from frame 6 on, so it is absent at 5, appears at 6 and must go
        // again when the timeline moves back to 3.
        QVERIFY(!root->getChildByName(QStringLiteral("onlyLater")));

        root->gotoAndStop(6);
        QVERIFY(root->getChildByName(QStringLiteral("onlyLater")));
        QCOMPARE(root->currentLabel(), QStringLiteral("Pdu1")); // the last label at or before
        root->gotoAndStop(3);
        QVERIFY(!root->getChildByName(QStringLiteral("onlyLater")));

        // An unknown label returns false and changes nothing: the frame stays 3 and, although this
        // is the playing variant, the timeline stays stopped.
        QVERIFY(!root->gotoAndPlay(QStringLiteral("nowhere")));
        QCOMPARE(root->currentFrame(), 3);
        QVERIFY(!root->isPlaying());
        // Frame numbers out of range are clamped to the ends: 500 becomes 10 and -4 becomes 1.
        root->gotoAndStop(500);
        QCOMPARE(root->currentFrame(), 10);
        root->gotoAndStop(-4);
        QCOMPARE(root->currentFrame(), 1);
    }

    void instancesInAnyIdOrder()
    {
        MovieDocument doc = rootWithChild();
        auto &root = std::get<TimelineSymbol>(doc.symbols[doc.root].content);
        // After the reversal and the shift by 100, an instance's id neither matches its index nor
        // rises along the list, so a loader that used ids as positions would fail.
        std::reverse(root.instances.begin(), root.instances.end());
        for (Instance &in : root.instances)
            in.id += 100;
        // Placements refer to instances by id, so they need the same shift to keep pointing at the
        // same instance.
        for (KeyFrame &k : root.keys)
            for (Placement &p : k.placements)
                p.instance += 100;
        MovieLoader loader(m_clock->context());
        QVERIFY2(loader.loadBytes(writeMovie(doc)), qPrintable(loader.errorString()));
        // Frame 7 is one where the three instances are placed together.
        loader.content()->gotoAndStop(7);
        for (const char *name : {"mc", "onlyLater", "title"})
            QVERIFY2(loader.content()->getChildByName(QString::fromLatin1(name)), name);
    }

    void playingWrapsToFrameOne()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(rootWithChild()));
        Timeline *root = loader.content();
        root->gotoAndPlay(9);
        // The last frame is shown for a full step of its own: 9 goes to 10, and only the next step
        // wraps to 1.
        m_clock->frames(1, 24);
        QCOMPARE(root->currentFrame(), 10);
        m_clock->frames(1, 24);
        QCOMPARE(root->currentFrame(), 1);
        QVERIFY(root->isPlaying());
    }

    // A 24 fps movie plays at 24 fps while the display runs at 60.
    void advancesAtTheMoviesOwnRate_data()
    {
        QTest::addColumn<double>("fps");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("frame");
        // The expected frame is 1 + fps × seconds, as counting starts at 1: 12 fps for 2.5 s is 30
        // steps and ends on frame 31.
        QTest::newRow("24 fps, 1 s") << 24.0 << 1.0 << 25;
        QTest::newRow("24 fps, 10 s") << 24.0 << 10.0 << 241;
        QTest::newRow("12 fps, 2.5 s") << 12.0 << 2.5 << 31;
        QTest::newRow("30 fps, 0.1 s") << 30.0 << 0.1 << 4;
    }
    void advancesAtTheMoviesOwnRate()
    {
        QFETCH(double, fps);
        QFETCH(double, seconds);
        QFETCH(int, frame);
        MovieDocument doc = longClip();
        doc.frameRate = fps;
        MovieLoader loader(m_clock->context());
        loader.loadBytes(writeMovie(doc));
        // Confirms that the changed rate survived being written and read back before the timing is
        // judged.
        QCOMPARE(loader.frameRate(), fps);
        m_clock->advance(seconds);
        QCOMPARE(loader.content()->currentFrame(), frame);
    }

    void appMaySetAnotherRate()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(longClip()));
        m_clock->advance(0.5);
        QCOMPARE(loader.content()->currentFrame(), 13);
        loader.runtime()->setFrameRate(60);
        m_clock->advance(1.0);
        // Half a second at 24 fps led to frame 13; one second at 60 fps adds 60 steps and gives
        // 73.
        QCOMPARE(loader.content()->currentFrame(), 73);
        QCOMPARE(loader.frameRate(), 24.0); // what the movie declares stays
    }

    void childrenKeepTheirIdentityAcrossFrames()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(rootWithChild()));
        Timeline *root = loader.content();
        auto *title = root->getChildByName(QStringLiteral("title"));
        auto *mc = qobject_cast<Timeline *>(root->getChildByName(QStringLiteral("mc")));
        QVERIFY(title && mc);
        QCOMPARE(mc->totalFrames(), 101);
        QCOMPARE(mc->x(), 10.0);
        root->gotoAndStop(6);
        auto *later = root->getChildByName(QStringLiteral("onlyLater"));
        // The root is stopped on frame 6 here, but its child is not: three steps take the child
        // from 1 to 4.
        m_clock->frames(3, 24);
        root->gotoAndStop(8);
        // Pointers are compared, so a child destroyed and rebuilt on a frame change would fail
        // even if it looked the same.
        QCOMPARE(root->getChildByName(QStringLiteral("title")), title);
        QCOMPARE(root->getChildByName(QStringLiteral("mc")), mc);
        QCOMPARE(root->getChildByName(QStringLiteral("onlyLater")), later);
        QCOMPARE(mc->currentFrame(), 4); // it kept playing its own frames
        // back-to-front order follows the frame's placements
        QCOMPARE(root->getChildIndex(mc), 0);
        QCOMPARE(root->getChildIndex(later), 1);
    }

    void reparentedChildKeepsItsFrame()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(rootWithChild()));
        Timeline *root = loader.content();
        auto *mc = qobject_cast<Timeline *>(root->getChildByName(QStringLiteral("mc")));
        mc->gotoAndStop(40);
        display::Sprite holder;
        holder.addChild(mc);
        // Playing from frame 1 for 15 steps takes the root to 10, round to 1 and on to 6, so the
        // first frame's placements are applied again while the child lives elsewhere.
        root->gotoAndPlay(1);
        m_clock->frames(15, 24); // the root passes its end and wraps
        QCOMPARE(mc->parentSprite(), &holder);
        QVERIFY(!root->getChildByName(QStringLiteral("mc"))); // not made twice
        QCOMPARE(mc->currentFrame(), 40);
        // Once back under the root, the child is found by its name again and goes on from the
        // frame it had.
        root->addChild(mc);
        QCOMPARE(root->getChildByName(QStringLiteral("mc")), mc);
        QCOMPARE(mc->currentFrame(), 40);
        mc->play();
        m_clock->frames(2, 24);
        QCOMPARE(mc->currentFrame(), 42);
    }

    void stopAllStopsEveryTimelineBelow()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(rootWithChild()));
        Timeline *root = loader.content();
        auto *mc = qobject_cast<Timeline *>(root->getChildByName(QStringLiteral("mc")));
        m_clock->frames(2, 24);
        // Both timelines are on frame 3 after two steps, and ten further steps must leave both
        // there.
        root->stopAll();
        QVERIFY(!root->isPlaying());
        QVERIFY(!mc->isPlaying());
        m_clock->frames(10, 24);
        QCOMPARE(root->currentFrame(), 3);
        QCOMPARE(mc->currentFrame(), 3);
    }

    void frameActionsRun()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(everything()));
        Timeline *root = loader.content();
        m_clock->frames(9, 30); // frame 10 jumps back to the label "middle" (6) and plays on
        QCOMPARE(root->currentFrame(), 6);
        // Jumping to 11 gets past the action on frame 10, so playback can reach the stop on frame
        // 12.
        root->gotoAndPlay(11);
        m_clock->frames(1, 30);
        QCOMPARE(root->currentFrame(), 12);
        QVERIFY(!root->isPlaying()); // frame 12 stops
        m_clock->frames(5, 30);
        QCOMPARE(root->currentFrame(), 12);
    }

    void frameNumberIsATweenProperty()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(longClip()));
        Timeline *root = loader.content();
        root->stop();
        // The timeline is stopped first, so the frame changes come from the tween and not from
        // playback.
        anim::Tweener::to(root, 1.0, {{"currentFrame", 1001}});
        m_clock->advance(0.5);
        // Halfway between 1 and 1001 is 501; one frame of tolerance allows for rounding.
        QVERIFY(qAbs(root->currentFrame() - 501) <= 1);
        m_clock->advance(0.6);
        QCOMPARE(root->currentFrame(), 1001);
        QVERIFY(!root->isPlaying());
    }

    void frameHooksRunForNamedSymbols()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(rootWithChild()));
        QList<int> frames;
        // The hook is registered under the symbol's name, while the instance it reports is called
        // mc.
        loader.runtime()->addFrameHook(QStringLiteral("inner"), [&](Timeline *t, int frame) {
            QCOMPARE(t->name(), QStringLiteral("mc"));
            frames << frame;
        });
        m_clock->frames(3, 24);
        // Frame 1 is missing because it was entered during the load, before the hook existed.
        QCOMPARE(frames, (QList<int>{2, 3, 4}));
        loader.unloadAndStop();
        m_clock->frames(3, 24);
        QCOMPARE(frames.size(), 3);
    }

    void unloadStopsEverythingAndIsIdempotent()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(rootWithChild()));
        // QPointers become null when their objects are deleted, which lets the test tell stopped,
        // detached and destroyed apart.
        QPointer<Timeline> root = loader.content();
        QPointer<Timeline> mc = qobject_cast<Timeline *>(root->getChildByName(QStringLiteral("mc")));
        display::Sprite stage;
        display::Sprite holder;
        stage.addChild(root);
        holder.addChild(mc); // a template took a child out of the lesson
        QPointer<MovieRuntime> runtime = loader.runtime();
        int ticks = 0;
        connect(mc, &Timeline::frameEntered, [&] { ++ticks; });

        loader.unloadAndStop();
        QVERIFY(!loader.content());
        QVERIFY(!loader.runtime());
        // The loader has already let go of the runtime, but the object still exists at this point
        // and can report that it was shut down.
        QVERIFY(runtime->isShutDown());
        // The root is taken off its parent at once, although it is deleted later. The child in
        // holder stays alive because it was moved out of the root's tree.
        QCOMPARE(stage.numChildren(), 0);
        QVERIFY(mc);
        QVERIFY(!mc->isPlaying());
        QVERIFY(!mc->isActive());
        // Calls on a timeline whose movie is gone must be accepted and do nothing; the tick count
        // below shows that no frame was entered.
        mc->play();
        mc->gotoAndPlay(50);
        m_clock->frames(30, 24);
        QCOMPARE(ticks, 0);
        QCOMPARE(mc->totalFrames(), 101); // still readable after its movie went
        loader.unloadAndStop();
        QVERIFY(!loader.isLoaded());
        // Deferred deletions wait for the event loop, and this test does not return to it here, so
        // they are delivered by hand before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!root);
        QVERIFY(!runtime);
    }

    // A template takes parts out of a lesson and animates them; unloading the lesson stops
    // them where they stand, timelines or not.
    void unloadStopsWhatWasTakenOutOfTheMovie()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(rootWithChild()));
        display::Sprite holder;
        QPointer<display::DisplayObject> title = loader.content()->getChildByName(QStringLiteral("title"));
        QPointer<display::DisplayObject> mc = loader.content()->getChildByName(QStringLiteral("mc"));
        int calls = 0, heard = 0;
        for (display::DisplayObject *o : {title.data(), mc.data()}) {
            // The move comes first, so the tween, the delayed call and the listener are attached
            // to objects that are already outside the movie's tree.
            holder.addChild(o);
            anim::Tweener::to(o, 1.0, {{"alpha", 0.0}});
            loader.runtime()->juggler()->delayedCall(o, 0.5, [&] { ++calls; });
            o->addEventListener(QStringLiteral("poke"), [&](display::Event &) { ++heard; });
        }

        loader.unloadAndStop();
        // Two seconds outlast both the half-second call and the one-second tween, so either would
        // have shown an effect by now.
        m_clock->advance(2.0);
        for (display::DisplayObject *o : {title.data(), mc.data()}) {
            QVERIFY(o);
            // No time passed between starting the tween and unloading, so alpha must still be at
            // its starting value.
            QCOMPARE(o->alpha(), 1.0);
            QVERIFY(!anim::Tweener::isTweening(o));
            // Listeners have to be gone as well: the event is sent to a living object, yet nobody
            // may hear it.
            o->dispatchEventWith(QStringLiteral("poke"));
        }
        QCOMPARE(calls, 0);
        QCOMPARE(heard, 0);
    }

    void badBytesFailWithALoadError()
    {
        MovieLoader loader(m_clock->context());
        QSignalSpy errors(&loader, &MovieLoader::error);
        QSignalSpy done(&loader, &MovieLoader::complete);
        QVERIFY(!loader.loadBytes("CWS\x0a not ours"));
        QVERIFY(!loader.content());
        QVERIFY(!loader.errorString().isEmpty());
        // The failure is returned straight away, but the signal follows later: wait() needs it to
        // arrive after the call, which gives callers time to connect.
        QVERIFY(errors.wait(1000));
        QCOMPARE(done.count(), 0);
    }

    void completeFollowsTheLoad()
    {
        MovieLoader loader(m_clock->context());
        QSignalSpy done(&loader, &MovieLoader::complete);
        QVERIFY(loader.loadBytes(bytesOf(wideNoScript())));
        QCOMPARE(done.count(), 0); // the caller connects after the call
        QVERIFY(done.wait(1000));
        QCOMPARE(loader.stageWidth(), 1400.0);
        QCOMPARE(loader.stageHeight(), 480.0);
        QVERIFY(!loader.scriptable());
        // a load unloaded before its complete() arrives never reports it
        loader.loadBytes(bytesOf(rootWithChild()));
        loader.unloadAndStop();
        // Gives a stray completion the chance to arrive; the count stays at 1 from the first load.
        QTest::qWait(20);
        QCOMPARE(done.count(), 1);
    }

    void onlyLocalTemplatesGetTheirClass_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("scriptable");
        QTest::addColumn<bool>("classRoot");
        QTest::newRow("downloaded") << "bytes"
                                    << "SampleTemplate" << true << false;
        // Of these rows this is the one that meets every condition: a path inside swf/temp, a
        // registered class name and a scriptable movie. The other rows break one of them.
        QTest::newRow("swf/temp") << "swf/temp/SAMPLE.swf"
                                  << "SampleTemplate" << true << true;
        QTest::newRow("other app folder") << "lib/sample.swf"
                                          << "SampleTemplate" << true << false;
        QTest::newRow("swf/temp, class not registered") << "swf/temp/OTHER.swf"
                                                        << "NoSuchClass" << true << false;
        QTest::newRow("swf/temp, no script access") << "swf/temp/OLD.swf"
                                                    << "SampleTemplate" << false << false;
        // This path starts with swf/temp but resolves to swf/x.swf. It is still inside the app
        // folder, so the file loads, but with a plain root.
        QTest::newRow("dotted way out of swf/temp") << "swf/temp/../x.swf"
                                                    << "SampleTemplate" << true << false;
        // Here the path leaves the app folder and the load itself is refused, so there is no
        // content at all.
        QTest::newRow("outside the app folder") << "../x.swf"
                                                << "SampleTemplate" << true << false;
    }
    void onlyLocalTemplatesGetTheirClass()
    {
        QFETCH(QString, how);
        QFETCH(QString, className);
        QFETCH(bool, scriptable);
        QFETCH(bool, classRoot);
        // Static, so the class is registered once and the rows share that registration.
        static RegisterMovieClass<SampleTemplate> reg(QStringLiteral("SampleTemplate"));
        QTemporaryDir app;
        MovieDocument doc = withRootClass(className);
        doc.scriptable = scriptable;
        const QByteArray bytes = writeMovie(doc);
        // QCOMPARE returns from the function it stands in, which here is the lambda; after a
        // failed comparison the test function itself continues.
        auto check = [&](MovieLoader &loader) {
            QCOMPARE(loader.hasClassRoot(), classRoot);
            // For a refused load the content is null; qobject_cast passes null through, so the
            // comparisons below hold for that row too.
            auto *tpl = qobject_cast<SampleTemplate *>(loader.content());
            QCOMPARE(tpl != nullptr, classRoot);
            QCOMPARE(loader.templateRoot() != nullptr, classRoot);
            if (classRoot) {
                QCOMPARE(tpl->builtChildren, 2); // its layout children exist when it starts
                loader.templateRoot()->initFlash(QStringLiteral("{\"title\":\"t\"}"));
                QCOMPARE(tpl->data, QStringLiteral("{\"title\":\"t\"}"));
            }
        };
        MovieLoader loader(m_clock->context(app.path()));
        if (how == QLatin1String("bytes")) {
            QVERIFY(loader.loadBytes(bytes));
            check(loader);
            return;
        }
        const bool inside = !how.startsWith(QLatin1String(".."));
        // The app's own bytes of that file (read once, by the request channel) load alike.
        MovieLoader fromBytes(m_clock->context(app.path()));
        // The path is handed over along with the bytes because it decides whether the class is
        // allowed. No file has been written yet, so this load works from the bytes alone.
        QCOMPARE(fromBytes.loadAppBytes(how, bytes), inside);
        check(fromBytes);
        // Nothing is written for the row that points outside the temporary folder. cleanPath()
        // gives the file's real location, while loadFile() below gets the path in its raw form.
        if (inside)
            QVERIFY(writeFile(app.filePath(QDir::cleanPath(how)), bytes));
        QCOMPARE(loader.loadFile(how), inside);
        check(loader);
    }

    // The template skins the build puts into the installation folder's swf/temp/: their root
    // becomes the registered class, and the layout children the template looks up exist.
    void builtTemplateSkinsLoadWithTheirClass_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("className");
        // The lists differ in how strictly a name is checked: clips must be timelines, texts must
        // be text fields, others merely have to exist, and sounds are looked up by linkage in the
        // document. Dotted names go to getChildByName() as they are.
        QTest::addColumn<QStringList>("clips");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("CZYWTY") << "swf/temp/CZYWTY.swf"
                                << "YWMain" << QStringList{"mc_mask", "yueshu", "huakuai", "closeMp3"}
                                << QStringList{"title", "txt"} << QStringList{"bgSound"}
                                << QStringList{"xiangshang", "xiangxia"};
        QTest::newRow("KWLDMB") << "swf/temp/KWLDMB.swf"
                                << "KWLD_Main"
                                << QStringList{"pageBox", "volumeBtn", "showLine", "pageBox.mouse"}
                                << QStringList{"title"} << QStringList{}
                                << QStringList{"playBtn", "stopBtn",       "prevBtn",
                                               "nextBtn", "showLine.boll", "pageBox._mask"};
        QTest::newRow("KWXSYI") << "swf/temp/KWXSYI.swf"
                                << "ChTextAppreciation" << QStringList{"movieBox", "bollBtn", "lineBg"}
                                << QStringList{"titleTxt"} << QStringList{}
                                << QStringList{"movieMask",   "picMask",      "playBtn",      "pauseBtn",
                                               "stopBtn",     "volumeBtn",    "volumeLine",   "volumeBoll",
                                               "contrastBtn", "contrastLine", "contrastBoll", "wordBtn"};
        QTest::newRow("KWXSER") << "swf/temp/KWXSER.swf"
                                << "ChTextAppreciation1"
                                << QStringList{"movieLine", "movieBoll", "pictureBox"} << QStringList{}
                                << QStringList{}
                                << QStringList{"contentMask",
                                               "playBtn",
                                               "pauseBtn",
                                               "stopBtn",
                                               "wordBtn",
                                               "textBtn",
                                               "volumeLine",
                                               "volumeBoll",
                                               "lightLine",
                                               "lightBoll",
                                               "lightBtn",
                                               "pictureBtn",
                                               "pictureBox.prevBtn",
                                               "pictureBox.nextBtn",
                                               "pictureBox.closeBtn"};
    }
    void builtTemplateSkinsLoadWithTheirClass()
    {
        QFETCH(QString, path);
        QFETCH(QString, className);
        QFETCH(QStringList, clips);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, sounds);
        QFETCH(QStringList, others);
        // SampleTemplate is registered under the name the skin asks for, so the skin can be tested
        // without the template class of that name.
        registerMovieClass<SampleTemplate>(className);
        MovieLoader loader(m_clock->context(qxtest::appDir()));
        // The result is kept rather than checked on the spot, because a failing check would return
        // before the name is removed from the shared registry.
        const bool loaded = loader.loadFile(path);
        ClassRegistry::instance().remove(className);
        QVERIFY2(loaded, qPrintable(loader.errorString()));
        QCOMPARE(loader.rootClassName(), className);
        QVERIFY(qobject_cast<SampleTemplate *>(loader.content()));
        for (const QString &name : clips)
            QVERIFY2(qobject_cast<Timeline *>(loader.content()->getChildByName(name)), qPrintable(name));
        for (const QString &name : texts)
            QVERIFY2(qobject_cast<display::TextField *>(loader.content()->getChildByName(name)),
                     qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(loader.content()->getChildByName(name), qPrintable(name));
        const MovieDocument &doc = loader.runtime()->document();
        for (const QString &linkage : sounds) {
            const int index = doc.findLinkage(linkage);
            // The index is tested first, so a missing linkage does not lead to a lookup with a
            // negative index.
            QVERIFY2(index >= 0 && std::holds_alternative<SoundSymbol>(doc.symbols[index].content),
                     qPrintable(linkage));
        }
    }

    // A frame hook that unloads the movie it belongs to (a lesson that ends itself).
    void unloadFromInsideAFrameStep()
    {
        MovieLoader loader(m_clock->context());
        loader.loadBytes(bytesOf(rootWithChild()));
        // The unload happens inside the root's own step, so the runtime must survive losing its
        // movie while it is still moving timelines.
        loader.runtime()->addFrameHook(QStringLiteral("root"), [&](Timeline *, int frame) {
            if (frame == 8)
                loader.unloadAndStop();
        });
        loader.runtime()->addFrameHook(QStringLiteral("inner"), [&](Timeline *t, int) {
            // children built while their parent moves may move it again
            if (auto *parent = qobject_cast<Timeline *>(t->parentSprite());
                parent && parent->currentFrame() == 2)
                parent->gotoAndPlay(7);
        });
        // With the jump from 2 to 7 the root reaches frame 8 soon; even without it seven steps
        // would do, so ten are enough to trigger the unload.
        m_clock->frames(10, 24);
        QVERIFY(!loader.isLoaded());
        // Runs the postponed deletions while the loader still exists, so trouble left over from
        // the interrupted step would show up inside this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void unloadStopsTheRootsOwnTimersAndTweens()
    {
        registerMovieClass<BusyTemplate>(QStringLiteral("BusyTemplate"));
        QTemporaryDir app;
        // The movie is written under swf/temp because a root loaded from there may become its
        // registered class; without that, onBuilt() would not start the timers.
        QVERIFY(writeFile(app.filePath(QStringLiteral("swf/temp/BUSY.swf")),
                          writeMovie(withRootClass(QStringLiteral("BusyTemplate")))));
        MovieLoader loader(m_clock->context(app.path()));
        QVERIFY(loader.loadFile(QStringLiteral("swf/temp/BUSY.swf")));
        QVERIFY(loader.hasClassRoot());
        QPointer<Timeline> root = loader.content();
        m_clock->advance(1.0);
        // Two timers at 0.1 s make about twenty ticks in a second; the bound is kept loose, as the
        // point is that they run at all.
        QVERIFY(BusyTemplate::ticks >= 9);
        const double x = root->x();
        // Proves that the tween was moving the root before the unload; otherwise an unchanged x
        // afterwards would say nothing.
        QVERIFY(x > 0);
        loader.unloadAndStop(); // the root is deleted later; nothing of it runs meanwhile
        // Read after the unload, so the comparison covers the time that follows and not the ticks
        // before it.
        const int ticks = BusyTemplate::ticks;
        m_clock->advance(2.0);
        QCOMPARE(BusyTemplate::ticks, ticks);
        // The root may have been deleted while the clock advanced; its position is compared if it
        // is still there.
        if (root)
            QCOMPARE(root->x(), x);
    }

    void olderMoviesCanBeRaisedToTheCurrentGeneration()
    {
        MovieLoader loader(m_clock->context());
        QVERIFY(loader.loadBytesAsCurrent(bytesOf(wideNoScript())));
        // The same fixture reports itself as not scriptable when loaded with loadBytes(); raising
        // it overrides what the movie declares.
        QVERIFY(loader.scriptable());
        MovieDocument named = withRootClass(QStringLiteral("SampleTemplate"));
        named.scriptable = false;
        // A second load goes through the same loader without an unload in between and replaces the
        // first movie.
        QVERIFY(loader.loadBytesAsCurrent(writeMovie(named)));
        // Being raised makes a movie scriptable but does not earn it a class: plain bytes still
        // give an ordinary root, with its labels working.
        QVERIFY(!loader.hasClassRoot());
        QVERIFY(loader.content()->gotoAndStop(QStringLiteral("Pdu1")));
    }

private:
    std::unique_ptr<MovieTestClock> m_clock;
};

MOVIE_TEST(TestTimeline)
#include "tst_timeline.moc"
