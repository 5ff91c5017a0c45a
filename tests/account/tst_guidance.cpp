/*
 * Pages through the first-run guide and checks its buttons, its voices and what closing stores.
 * The fake sound system is set to manual loading, so a requested voice arrives only when a test
 * calls finishLoading(); this lets a test turn pages or close the guide while a voice is still on
 * its way. makeGuide() puts the guide on the stage and counts its CLOSE events, and most tests
 * then move time past the drop, after which the first voice is requested.
 */
#include "AccountFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comp/Guidance.h"
#include "tool/FileHandler.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"
#include "support/SuiteRunner.h"

#include "engine/device/Storage.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/services/Services.h"

#include <QDir>
#include <QFile>
#include <QTest>

using engine::display::Button;

// The first-run guide: its pages, its voices and its two ways out.
class TestGuidance : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    int closes = 0;

    Guidance *makeGuide()
    {
        // The fixture's menu skin is disposed before the guide is built, and the listener is in
        // place before the guide reaches the stage.
        f->menuSkin()->dispose();
        auto *guide = new Guidance;
        guide->addEventListener(Mode::CLOSE, [this](engine::display::Event &) { ++closes; });
        f->stage.gpu()->addChild(guide);
        return guide;
    }
    QStringList played() const
    {
        QStringList out;
        // Other sounds may be in the record too, so only sources containing "/sound/g" are kept,
        // cut down to their file names and left in the order played.
        for (const auto &p : qxtest::fakeSound().played())
            if (p.source.contains("/sound/g"))
                out << QFileInfo(p.source).fileName();
        return out;
    }

private slots:
    void init()
    {
        f = std::make_unique<AccountFixture>();
        closes = 0;
        qxtest::fakeSound().setManualLoading(true);
        qxtest::fakeSound().clearPlayed();
    }
    void cleanup() { f.reset(); }

    void pagesAndTheirButtons()
    {
        Guidance *guide = makeGuide();
        QCOMPARE(guide->skin()->scaleX(), Global::UI_SCALE);
        QCOMPARE(guide->pageMc()->numFrames(), 7);
        QCOMPARE(guide->page(), 0);
        QVERIFY(!guide->leftBtn()->enabled());
        f->advance(Global::TS_GAP + 0.1);
        // Seven frames give pages 0 to 6, so six steps from page 0 reach the last one, where the
        // right button goes dead.
        for (int i = 1; i <= 6; ++i)
            f->trigger(guide->rightBtn());
        QCOMPARE(guide->page(), 6);
        QCOMPARE(guide->pageMc()->currentFrame(), 6);
        QVERIFY(!guide->rightBtn()->enabled());
        QVERIFY(guide->leftBtn()->enabled());
        f->trigger(guide->leftBtn());
        QCOMPARE(guide->page(), 5);
        QVERIFY(guide->rightBtn()->enabled());
    }

    // The voice of page 0 is asked for when the drop ends; paging quickly plays only the voice of
    // the page finally shown, once.
    void onlyTheLastPagesVoiceIsHeard()
    {
        Guidance *guide = makeGuide();
        f->advance(Global::TS_GAP + 0.1);
        // Pages 0, 1 and 0 again are visited before any load finishes, so page 0 may have been
        // asked for twice and must still sound once.
        f->trigger(guide->rightBtn());
        f->trigger(guide->leftBtn());
        qxtest::fakeSound().finishLoading();
        f->advance(0.1);
        QCOMPARE(played(), QStringList{"gbegin.mp3"});
        QVERIFY(guide->voice());

        // The next page stops the voice that plays.
        QPointer<engine::media::Channel> first = guide->voice();
        f->trigger(guide->rightBtn());
        // The channel may be deleted once stopped; the QPointer then reads null, which passes as
        // well.
        QVERIFY(!first || !first->isPlaying());
        qxtest::fakeSound().finishLoading();
        QCOMPARE(played(), (QStringList{"gbegin.mp3", "gmedia.mp3"}));
    }

    void closingStopsTheVoiceAndSilencesOneLoading()
    {
        Guidance *guide = makeGuide();
        f->advance(Global::TS_GAP + 0.1);
        qxtest::fakeSound().finishLoading();
        QPointer<engine::media::Channel> voice = guide->voice();
        QVERIFY(voice);
        // Page 1's voice is now loading while page 0's plays, so closing has both to deal with.
        f->trigger(guide->rightBtn());
        f->trigger(guide->skin()->child<Button>("closeBtn"));
        QCOMPARE(closes, 1);
        // The CLOSE event only tells the listener; the test takes the guide down itself. The load
        // finished afterwards must add nothing to the played list.
        guide->destroy();
        QVERIFY(!voice || !voice->isPlaying());
        qxtest::fakeSound().finishLoading();
        QCOMPARE(played(), QStringList{"gbegin.mp3"});
        // The plain close button stores no ISTIP, unlike "notipBtn", which stores "1".
        QVERIFY(FileHandler::load(Guidance::ISTIP).isEmpty());
    }

    void aMissingVoiceLeavesItsPageSilent()
    {
        // Failure is switched on before the guide exists, so that page 0's request fails too.
        qxtest::fakeSound().setLoadsFail(true);
        Guidance *guide = makeGuide();
        f->advance(Global::TS_GAP + 0.1);
        qxtest::fakeSound().finishLoading();
        f->trigger(guide->rightBtn());
        qxtest::fakeSound().finishLoading();
        QVERIFY(played().isEmpty());
        QCOMPARE(guide->page(), 1);
    }

    void doNotShowAgain()
    {
        Guidance *guide = makeGuide();
        f->advance(Global::TS_GAP + 0.1);
        f->trigger(guide->skin()->child<Button>("notipBtn"));
        QCOMPARE(closes, 1);
        QCOMPARE(FileHandler::load(Guidance::ISTIP), QStringLiteral("1"));
    }
};

std::unique_ptr<QObject> makeGuidanceTests()
{
    return std::make_unique<TestGuidance>();
}

#include "tst_guidance.moc"
