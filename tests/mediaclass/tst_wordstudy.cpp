/*
 * Tests the WordStudy panel, which shows word cards, plays their pronunciation and runs a
 * dictation over the same list. Most tests use a Panel, which scripts the sound answers, hands
 * over the words and lets the first card appear. After that, button signals and stage time drive
 * everything, and the results are read from the text fields, the notices, the requests sent and
 * the sounds played. The cards count with index() and the dictation with rIndex(). The last two
 * tests go through the whole player instead, one by a catalogue event and one by signing in and
 * tapping rows.
 */
#include "tst_wordstudy.h"

#include "ClassroomFixture.h"
#include "ClassroomRoad.h"

#include "Global.h"
#include "overlay/Button.h"
#include "overlay/Catalog.h"
#include "overlay/MediaClass.h"
#include "overlay/WordStudy.h"

#include "support/FakeSoundSystem.h"
#include "support/FakeTransport.h"
#include "support/Fakes.h"

#include "engine/display/InputText.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundSystem.h"
#include "engine/movie/Timeline.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using qxtest::FakeTransport;

namespace {

// A word record as the catalogue hands it over; its pronunciation at a test address.
QJsonObject wordRecord(const QString &name)
{
    // "|qx|" parts the variants within a field, and cardLine turns it into two spaces. The leading
    // "[名] " is a remark that the card drops, so apple shows as "apple 的意思".
    return {{"name", name},
            {"soundmark", "[" + name + "]|qx|[" + name + "2]"},
            {"type", "n.|qx|v."},
            {"explain", "[名] " + name + " 的意思"},
            {"FilePath", "http://words.test/" + name + ".mp3"}};
}

QJsonArray words(const QStringList &names)
{
    QJsonArray out;
    for (const QString &n : names)
        out.append(wordRecord(n));
    return out;
}

// The panel on the overlay with its word list, each pronunciation answered unless it is in
// `failing`, and the first card shown.
struct Panel
{
    explicit Panel(const QStringList &names, const QStringList &failing = {})
    {
        // The answers have to be scripted before the panel gets its words, because showing a card
        // already asks for its sound. A name in `failing` gets a 404.
        for (const QString &n : names)
            qxtest::fakeTransport().script(
                n + ".mp3", failing.contains(n) ? FakeTransport::Answer::failure(404)
                                                : FakeTransport::Answer::bytes("ID3" + n.toUtf8()));
        panel = new WordStudy;
        f.stage->overlay()->addChild(panel);
        panel->initData(words(names));
        // The first card does not appear at once after initData; 0.6 s is enough for it.
        run(0.6);
    }
    // The body runs before the members go, so the stage still exists while the panel is destroyed.
    // The QPointer is null if the panel has already been deleted.
    ~Panel()
    {
        if (panel)
            panel->destroy();
    }
    void run(double seconds) { f.run(seconds); }
    void press(const char *button)
    {
        // Emits the signal itself instead of tapping, so neither the button's place nor its
        // enabled state matters. The 0.05 s that follow count towards a pending dictation step.
        Q_EMIT panel->button(QString::fromLatin1(button))->triggered();
        run(0.05);
    }
    // What the pupil has typed when the input has let go of the focus.
    void type(const QString &text) { panel->input()->setText(text); }
    QString line(const char *name) const { return panel->text(QString::fromLatin1(name))->text(); }
    QStringList playedWords() const
    {
        QStringList out;
        // Cuts the word out of the address: the last part after "/" is "apple.mp3", and the text
        // before its first dot is "apple".
        for (const auto &p : qxtest::fakeSound().played())
            out << p.source.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
        return out;
    }

    ClassroomFixture f;
    QPointer<WordStudy> panel;
};

} // namespace

void TestWordStudy::cardLines_data()
{
    QTest::addColumn<QString>("explain");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("a leading remark") << "[ˈæpl] 苹果"
                                      << "苹果";
    // A remark runs from "[" to "] " and takes that space with it. Removing "[名] " and "[复] "
    // leaves "苹果 苹果们", with the space between the words kept.
    QTest::newRow("every remark in one pass") << "[名] 苹果 [复] 苹果们"
                                              << "苹果 苹果们";
    QTest::newRow("a bracket without a space after it stays") << "[名]苹果"
                                                              << "[名]苹果";
    // The shortest run that ends in "] " reaches over the first closing bracket.
    QTest::newRow("runs on to the next closing bracket and space") << "[a]b [c] d"
                                                                   << "d";
    QTest::newRow("no line break inside a remark") << "[a\nb] c"
                                                   << "[a\nb] c";
    // At least one character has to stand between the brackets.
    QTest::newRow("an empty bracket is no remark") << "[] 苹果"
                                                   << "[] 苹果";
    QTest::newRow("nothing to remove") << "苹果"
                                       << "苹果";
}

void TestWordStudy::cardLines()
{
    QFETCH(QString, explain);
    QFETCH(QString, meaning);
    QCOMPARE(WordStudy::withoutRemarks(explain), meaning);
    QCOMPARE(WordStudy::cardLine(u"n.|qx|v."_qs), u"n.  v."_qs);
    QCOMPARE(WordStudy::cardLine(u"[a]|qx|[b]|qx|[c]"_qs), u"[a]  [b]  [c]"_qs);
}

void TestWordStudy::oneWordList()
{
    Panel p({"apple"});
    QCOMPARE(p.line("fl_wordTxt"), u"apple"_qs);
    QCOMPARE(p.line("fl_dyTxt"), u"[apple]  [apple2]"_qs);
    QCOMPARE(p.line("fl_lxTxt"), u"n.  v."_qs);
    QCOMPARE(p.line("fl_fyTxt"), u"apple 的意思"_qs);
    // With a single card there is nowhere to go in either direction.
    QVERIFY(!p.panel->button("fl_leftBtn")->enabled());
    QVERIFY(!p.panel->button("fl_rightBtn")->enabled());
    QCOMPARE(p.playedWords(), QStringList{"apple"});

    p.press("fl_writeBtn");
    QCOMPARE(p.panel->currMode(), WordStudy::WRITE);
    QCOMPARE(p.line("fl_wordTxt"), u"单词听写"_qs);
    // The dictation shows the stored line with its separator, while the card above shows it
    // through cardLine.
    QCOMPARE(p.line("fl_dyTxt"), u"[apple]|qx|[apple2]"_qs); // as stored
    p.run(0.3);
    p.type(u"apple"_qs);
    // The only word is also the last one, so this answer ends the dictation: the notice comes at
    // once, and the input is not set back to the placeholder.
    p.press("fl_submitBtn");
    QCOMPARE(p.f.overlay.noticeTexts().constLast(), u"单词听写完成！"_qs);
    QVERIFY(p.panel->rightMc()->visible());
    QCOMPARE(p.panel->input()->text(), u"apple"_qs); // the last word stays
    // Two seconds are longer than the 1.2 s step between words. The mark is still there and rIndex
    // still 0, so no step was started after the last word.
    p.run(2);
    QVERIFY(p.panel->rightMc()->visible());
    QCOMPARE(p.panel->rIndex(), 0);
}

void TestWordStudy::dictationJudgesExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("letter case counts") << "Apple" << false;
    QTest::newRow("a trailing space counts") << "apple " << false;
    QTest::newRow("exact") << "apple" << true;
}

void TestWordStudy::dictationJudgesExactly()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);
    // Two words are needed, since the step to a next word happens only if there is one.
    Panel p({"apple", "pear"});
    p.press("fl_writeBtn");
    p.type(typed);
    p.press("fl_submitBtn");
    QCOMPARE(p.panel->rightMc()->visible(), right);
    QCOMPARE(p.panel->wrongMc()->visible(), !right);
    // The answer is added as typed, right or wrong, with a comma after it.
    QCOMPARE(p.line("fl_wTxt"), typed + ",");
    QCOMPARE(p.panel->input()->text(), WordStudy::PLACEHOLDER);
    // 1.2 s on, the marks hide and the next word plays.
    p.run(1.0);
    // 0.05 s from the press and 1.0 s make 1.05 s, just short of the step; another 0.4 s make 1.45
    // s, which is past it.
    QCOMPARE(p.panel->rIndex(), 0);
    p.run(0.4);
    QCOMPARE(p.panel->rIndex(), 1);
    QVERIFY(!p.panel->rightMc()->visible() && !p.panel->wrongMc()->visible());
    QCOMPARE(p.playedWords().constLast(), u"pear"_qs);
    // Focus takes the placeholder out.
    p.panel->input()->beginEdit();
    QCOMPARE(p.panel->input()->text(), QString());
}

void TestWordStudy::untouchedPlaceholder()
{
    Panel p({"apple", "pear"});
    p.press("fl_writeBtn");
    // The placeholder counts as no answer: a notice asks for the spelling, nothing is added to the
    // list of answers and no mark appears.
    p.press("fl_submitBtn");
    QCOMPARE(p.f.overlay.noticeTexts(), QStringList{u"请输入单词拼写！"_qs});
    QCOMPARE(p.f.overlay.notices.constLast().blurTarget.data(), p.panel.data());
    QVERIFY(!p.f.overlay.notices.constLast().isGpuLayer);
    QCOMPARE(p.line("fl_wTxt"), QString());
    QVERIFY(!p.panel->rightMc()->visible() && !p.panel->wrongMc()->visible());
    // An emptied input is turned down in the same way, with a second notice.
    p.type(QString());
    p.press("fl_submitBtn");
    QCOMPARE(p.f.overlay.noticeTexts().size(), 2);
    QCOMPARE(p.line("fl_wTxt"), QString());
}

void TestWordStudy::failingPronunciation_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("rIndex");
    // The step to pear comes after 1.2 s and its sound fails. With peach still to come, rIndex
    // moves on from 1 to 2. With pear as the last word, rIndex stays at 1 and the closing notice
    // is the only one shown.
    QTest::newRow("mid-list: skipped")
        << QStringList{"apple", "pear", "peach"} << u"当前声音资源未发布！"_qs << 2;
    QTest::newRow("last: the dictation ends") << QStringList{"apple", "pear"} << u"单词听写完成！"_qs << 1;
}

void TestWordStudy::failingPronunciation()
{
    QFETCH(QStringList, names);
    QFETCH(QString, notice);
    QFETCH(int, rIndex);
    Panel p(names, {"pear"});
    p.press("fl_writeBtn");
    p.type(u"apple"_qs);
    p.press("fl_submitBtn");
    // Leaves about 0.3 s after the step for the failed request and the move past the word.
    p.run(1.5);
    QCOMPARE(p.f.overlay.noticeTexts(), QStringList{notice});
    QCOMPARE(p.panel->rIndex(), rIndex);
    QCOMPARE(p.line("fl_wTxt"), u"apple,"_qs); // no entry for the word that was not heard
}

void TestWordStudy::failingPronunciationOnACard()
{
    Panel p({"apple", "pear"}, {"pear"});
    // A card stays in view when its sound fails. Only the notice appears, whereas a dictation
    // would move on to the next word.
    p.press("fl_rightBtn");
    p.run(0.2);
    QCOMPARE(p.f.overlay.noticeTexts(), QStringList{u"当前声音资源未发布！"_qs});
    QCOMPARE(p.panel->index(), 1);
    QCOMPARE(p.line("fl_wordTxt"), u"pear"_qs);
    QCOMPARE(p.panel->currMode(), WordStudy::STUDY);
}

void TestWordStudy::onlyTheLatestPronunciationPlays()
{
    // Built without Panel, because Panel scripts an answer for each word and this test must hold
    // the answers back to give them in the wrong order.
    ClassroomFixture f;
    auto *panel = new WordStudy;
    f.stage->overlay()->addChild(panel);
    panel->initData(words({"apple", "pear"}));
    f.stage->advance(0.6); // card 0 asks for its sound: left unanswered for now
    Q_EMIT panel->button("fl_rightBtn")->triggered();
    auto &sent = qxtest::fakeTransport().sent();
    // Both requests are open now: number 0 for apple and number 1 for pear.
    QCOMPARE(sent.size(), 2);
    qxtest::fakeTransport().answer(1, FakeTransport::Answer::bytes("ID3pear"));
    QCoreApplication::processEvents();
    qxtest::fakeTransport().answer(0, FakeTransport::Answer::bytes("ID3apple")); // late
    // Gives the late answer several turns of the event loop, so that a count of one sound cannot
    // come from looking too early.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(qxtest::fakeSound().played().size(), 1);
    QVERIFY(qxtest::fakeSound().played().at(0).source.contains(u"pear"_qs));
    // The sound button plays the current word again from its start.
    Q_EMIT panel->button("fl_soundBtn")->triggered();
    QCOMPARE(qxtest::fakeSound().played().size(), 2);
    QVERIFY(qxtest::fakeSound().played().at(1).source.contains(u"pear"_qs));
    QCOMPARE(qxtest::fakeSound().played().at(1).startMs, 0);
    panel->destroy();
}

void TestWordStudy::onlyWebAddressesAreFetched()
{
    ClassroomFixture f;
    auto *panel = new WordStudy;
    f.stage->overlay()->addChild(panel);
    QJsonObject local = wordRecord(u"apple"_qs);
    // insert replaces the web address of the record with that of a local file. No request may go
    // out, and the notice is the same as for a sound that failed to load.
    local.insert("FilePath", "file:///etc/passwd");
    panel->initData(QJsonArray{local});
    f.stage->advance(0.6);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(qxtest::fakeTransport().sent().isEmpty());
    QCOMPARE(f.overlay.noticeTexts(), QStringList{u"当前声音资源未发布！"_qs});
    panel->destroy();
}

void TestWordStudy::endShowsTheCardBefore()
{
    Panel p({"apple", "pear", "peach"});
    p.press("fl_rightBtn");
    p.press("fl_rightBtn");
    QCOMPARE(p.panel->index(), 2);
    QVERIFY(!p.panel->button("fl_rightBtn")->enabled());
    p.press("fl_writeBtn");
    // rIndex starts at 0 although index() is 2. Since the two are kept apart, ending the dictation
    // can return to peach, whose sound is then played again.
    QCOMPARE(p.panel->rIndex(), 0); // every dictation starts at the first word
    p.press("fl_endBtn");
    QCOMPARE(p.panel->currMode(), WordStudy::STUDY);
    QCOMPARE(p.line("fl_wordTxt"), u"peach"_qs);
    p.run(0.2);
    QCOMPARE(p.playedWords().constLast(), u"peach"_qs);
}

void TestWordStudy::nothingRunsAfterEndOrClose_data()
{
    QTest::addColumn<QString>("how");
    // The step is the 1.2 s wait between an answer and the next word. Two rows leave during that
    // wait, the third before the first card has appeared.
    QTest::newRow("end within the step") << "end";
    QTest::newRow("close within the step") << "close";
    QTest::newRow("closed before the first card") << "early";
}

void TestWordStudy::nothingRunsAfterEndOrClose()
{
    QFETCH(QString, how);
    ClassroomFixture f;
    MediaClass *player = f.makePlayer();
    f.stage->advance(2.6);
    for (const QString &n : {u"apple"_qs, u"pear"_qs})
        qxtest::fakeTransport().script(n + ".mp3", FakeTransport::Answer::bytes("ID3" + n.toUtf8()));
    const bool barBefore = player->isOpen();
    // The player opens the panel in answer to this event, with the word list as its data.
    player->catalog()->dispatchEventWith(Catalog::SHOWWORD, QVariant(words({"apple", "pear"})));
    QPointer<WordStudy> panel = player->wordStudy();
    QVERIFY(panel);
    if (how != QLatin1String("early")) {
        f.stage->advance(0.6);
        Q_EMIT panel->button("fl_writeBtn")->triggered();
        panel->input()->setText(u"apple"_qs);
        Q_EMIT panel->button("fl_submitBtn")->triggered();
        // 0.5 s after the answer the step to pear is still waiting.
        f.stage->advance(0.5);
    }
    // The count to compare with later. In the "early" case it is taken before the first card has
    // asked for its sound.
    const qsizetype fetched = qxtest::fakeTransport().sent().size();
    if (how == QLatin1String("end")) {
        Q_EMIT panel->button("fl_endBtn")->triggered();
        QVERIFY(!panel->isStepPending());
        f.stage->advance(2);
        QCOMPARE(panel->currMode(), WordStudy::STUDY);
        QCOMPARE(panel->text("fl_wordTxt")->text(), u"apple"_qs);
        QCOMPARE(panel->text("fl_dyTxt")->text(), u"[apple]  [apple2]"_qs); // not the next word's raw line
        // A step that outlived the end would also have fetched pear and made it two more.
        QCOMPARE(qxtest::fakeTransport().sent().size(), fetched + 1);       // the card's own sound only
        QVERIFY(qxtest::fakeTransport().sent().constLast().request.address.contains(u"apple"_qs));
        return;
    }
    Q_EMIT panel->button("fl_closeBtn")->triggered();
    // The panel is removed by a deferred delete, so those events are sent here before the QPointer
    // is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);
    QCOMPARE(player->isOpen(), barBefore);
    QCOMPARE(player->catalog()->parentSprite(), player);
    // Long enough for both the first card and a waiting step to come due, so the unchanged request
    // count shows that neither ran.
    f.stage->advance(2);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(qxtest::fakeTransport().sent().size(), fetched);
    QVERIFY(f.overlay.noticeTexts().isEmpty());
    player->destroy();
}

void TestWordStudy::wholeDictationAgainstTheServer()
{
    ClassroomRoad r;
    qxtest::fakeSound().driveWith(r.f.stage->juggler());
    r.signIn();
    r.enter();
    // Two changes of subject lead to english, as checked below. Each has to settle before the next
    // one.
    for (int i = 0; i < 2; ++i) {
        r.catalog()->nextSubject();
        QVERIFY(r.settle());
    }
    QCOMPARE(r.catalog()->currSubject(), u"english"_qs);
    // Walks down the catalogue to the word list, where each row appears only after the one before
    // it has been opened and has settled.
    for (const QString &label :
         {u"同步学习"_qs, u"Unit 1 Hello!"_qs, u"Lesson 2 Tom's garden"_qs, u"单词学习"_qs}) {
        r.tapRow(label);
        QVERIFY2(r.settle(), qPrintable(label));
    }
    const bool barBefore = r.player->isOpen();
    r.tapRow(u"banana"_qs); // the cards start at the list's first word all the same
    QVERIFY(r.waitForEvent(Catalog::SHOWWORD));
    QPointer<WordStudy> panel = r.player->wordStudy();
    QVERIFY(panel);
    QVERIFY(r.f.waitFor([] { return !qxtest::fakeSound().played().isEmpty(); }, 0.02));
    QVERIFY(qxtest::fakeSound().played().at(0).source.contains(u"GetResource.aspx"_qs));
    QCOMPARE(panel->text("fl_wordTxt")->text(), u"apple"_qs);
    QCOMPARE(panel->text("fl_fyTxt")->text(), u"苹果"_qs);

    r.tapButton(panel->button("fl_writeBtn"));
    const QJsonArray list = panel->wordArr();
    QVERIFY(list.size() >= 6);
    const QString done = u"单词听写完成！"_qs;
    auto lastPlayed = [] {
        const auto &played = qxtest::fakeSound().played();
        return played.isEmpty() ? QString() : played.constLast().source;
    };
    QStringList typed;
    // Runs until the closing notice appears. The limit of 20 rounds ends the loop if the dictation
    // stops moving on.
    for (int guard = 0; !r.f.overlay.noticeTexts().contains(done) && guard < 20; ++guard) {
        const int i = panel->rIndex();
        const QJsonObject word = list.at(i).toObject();
        // A word whose pronunciation is not published moves on by itself.
        QVERIFY(r.f.waitFor(
            [&] { return panel->rIndex() != i || lastPlayed() == word.value("FilePath").toString(); }, 0.02));
        // The word was skipped while waiting, so nothing is typed and the next round reads the new
        // rIndex.
        if (panel->rIndex() != i)
            continue;
        panel->input()->setText(word.value("name").toString());
        typed << word.value("name").toString();
        r.tapButton(panel->button("fl_submitBtn"));
        QVERIFY(panel->rightMc()->visible());
        // rIndex does not change after the last word, so the closing notice is the other sign that
        // the answer was dealt with.
        QVERIFY(r.f.waitFor([&] { return panel->rIndex() != i || r.f.overlay.noticeTexts().contains(done); },
                            0.02));
    }
    QVERIFY(r.f.overlay.noticeTexts().contains(u"当前声音资源未发布！"_qs)); // pear
    QCOMPARE(r.f.overlay.noticeTexts().constLast(), u"单词听写完成！"_qs);
    QVERIFY(!typed.contains(u"pear"_qs));
    // Only answered words are listed, each followed by a comma, so a skipped word leaves no gap.
    QCOMPARE(panel->text("fl_wTxt")->text(), typed.join(u',') + u',');

    r.f.overlay.pressSure();
    r.tapButton(panel->button("fl_closeBtn"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);
    r.f.stage->advance(1);
    QCOMPARE(r.player->isOpen(), barBefore);
    QCOMPARE(r.catalog()->parentSprite(), r.player.data());
}
