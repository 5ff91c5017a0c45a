/*
 * Checks the practice side of the quiz: how a question becomes a picture, an answer component and
 * a readable key, and how an answer is submitted, marked and shown again later. Questions are
 * passed in as JSON, Topics puts the picture in holder() and the component in ctTopic(), and the
 * helpers here answer through that component and read it back. The lesson path names a movie that
 * is not served, so the movie side stays empty. Taps on the panel need it in front, which is what
 * frontPractice is for; tests that only call Topics do without.
 */
#include "TemplateTests.h"

#include "support/app/TemplateFixture.h"

#include "overlay/topic/Components.h"
#include "templates/quiz/QuizLook.h"
#include "templates/quiz/QuizMain.h"
#include "templates/quiz/Right25.h"
#include "templates/quiz/Topics.h"

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/movie/Timeline.h"
#include "engine/net/ServerSettings.h"
#include "engine/services/Services.h"

#include <QJsonArray>
#include <QTest>

using engine::display::DisplayObject;
using qxtest::TemplateFixture;

namespace {

// Plain Base64 without the data prefix, as a question may carry it. The tests give their pictures
// different sizes, so that the size alone tells which one is shown.
QString base64Png(int w, int h, QRgb colour = 0xff88aacc)
{
    return QString::fromLatin1(templatetest::png(w, h, colour).toBase64());
}

// The fields a question needs at least. The count that a choice question also uses is added in
// revisit.
QJsonObject question(const QString &picture, const QString &type = "fill", const QString &key = "1")
{
    return {{"Question", picture}, {"type", type}, {"key", key}};
}

// Opens on the movie side with question 0 already set up behind it. There is no settle, so a
// picture from the server may still be on its way when this returns; inline ones are in place.
Topics *openPractice(TemplateFixture &f, const QJsonArray &list)
{
    f.open("SXSWXL", TemplateFixture::quizData(QStringLiteral("数学/测试/没有动画.swf"), list));
    f.advance(0.05);
    auto *t = f.as<QuizMain>();
    return t ? t->practicePanel() : nullptr;
}

QPointF pos(const DisplayObject *o)
{
    return {o->x(), o->y()};
}

// The practice side in front with question 0.
Topics *frontPractice(TemplateFixture &f, const QJsonArray &list)
{
    // Choosing a question by number from the movie side swaps the panels. The 1.1 s lets the swap
    // finish, so that taps land where the controls come to rest.
    Topics *p = openPractice(f, list);
    f.as<QuizMain>()->setTopicDispId(0);
    f.advance(1.1);
    return p;
}

// Answers the shown question: "pick r c" taps option c of row r, "say i" taps statement i,
// "type i text" types into blank i.
void answer(TemplateFixture &f, Topics *p, const QStringList &steps)
{
    // All indexes count from 0. The steps must suit the type of the question shown, since the
    // component is cast to the matching class without a check.
    for (const QString &step : steps) {
        const QStringList w = step.split(' ');
        if (w[0] == "pick") {
            auto *c = qobject_cast<overlay::topic::Choice *>(p->ctTopic());
            f.stage().tap(c->radioArr().at(w[1].toInt()).at(w[2].toInt())->btn());
        } else if (w[0] == "say") {
            // Each tap moves a statement on: the first sets 对, the second 错.
            auto *c = qobject_cast<overlay::topic::TFNG *>(p->ctTopic());
            f.stage().tap(c->toggles().at(w[1].toInt()));
        } else {
            auto *c = qobject_cast<overlay::topic::Completion *>(p->ctTopic());
            // Everything after the index is joined again with spaces, so a typed text may contain
            // them. It is set on the blank directly, without key events.
            c->blanks().at(w[1].toInt())->setText(w.mid(2).join(' '));
        }
        f.advance(0.1);
    }
}

// What a component shows: the blanks one by one, else its value.
QString shownAnswer(Topics *p)
{
    // Blanks are read one by one because a typed text may hold a comma: "1,2" and "3" read as "1,2
    // / 3", which keeps the two apart. Two empty blanks read as " / ".
    if (auto *fill = qobject_cast<overlay::topic::Completion *>(p->ctTopic())) {
        QStringList texts;
        for (const auto *blank : fill->blanks())
            texts << blank->text();
        return texts.join(" / ");
    }
    return qobject_cast<overlay::topic::Component *>(p->ctTopic())->value();
}

// The size of the picture in the holder (none: an empty size).
QSizeF picture(Topics *p)
{
    // Covers both a panel that has no holder and a holder that is still empty, so a test can ask
    // before a picture has arrived.
    if (!p->holder() || p->holder()->numChildren() == 0)
        return {};
    const DisplayObject *image = p->holder()->getChildAt(0);
    return {image->width(), image->height()};
}

} // namespace

class TestQuizPractice : public QObject
{
    Q_OBJECT
private slots:
    // Inline data gives bytes and no url, a server path gives a url and no bytes. Text that fails
    // to decode still counts as inline, with empty bytes, so it never turns into a request.
    void pictureSource_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("inlined");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("url");
        const QByteArray abc("abc");
        QTest::newRow("raw Base64") << "YWJj" << true << abc << QString();
        QTest::newRow("with the data prefix") << "data:image/png;base64,YWJj" << true << abc << QString();
        // After one prefix is removed the rest still starts with a prefix, which is not valid
        // Base64, so the bytes come out empty.
        QTest::newRow("the prefix is taken off once")
            << "data:image/png;base64,data:image/png;base64,YWJj" << true << QByteArray() << QString();
        QTest::newRow("not Base64") << "这不是图片" << true << QByteArray() << QString();
        QTest::newRow("a server path")
            << "~/Upload/q1.png" << false << QByteArray() << "http://api.test/Upload/q1.png";
        // The first two characters are cut without being looked at: "xyUpload/q1.png" ends up at
        // the same url as "~/Upload/q1.png".
        QTest::newRow("two characters go, whatever they are")
            << "xyUpload/q1.png" << false << QByteArray() << "http://api.test/Upload/q1.png";
    }
    void pictureSource()
    {
        QFETCH(QString, question);
        QFETCH(bool, inlined);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, url);
        const Topics::PictureSource s = Topics::pictureSource(question, QStringLiteral("http://api.test/"));
        // The optional tells the two kinds apart; empty bytes alone would not, since undecodable
        // text gives them too.
        QCOMPARE(s.bytes.has_value(), inlined);
        if (inlined)
            QCOMPARE(*s.bytes, bytes);
        QCOMPARE(s.url, url);
    }

    // In a key, |qxanswer| parts the blanks or rows, and a single | parts the alternatives within
    // one blank. Numbers ① and ② appear only when there is more than one part.
    void readableKey_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one blank") << "fill"
                                   << "10"
                                   << "10";
        QTest::newRow("blanks with alternatives") << "fill"
                                                  << "小|qxanswer|矮|低"
                                                  << "①小　②矮 或 低";
        // Here the alternatives belong together across the blanks: first with first (3, 4), second
        // with second (4, 3). Listing them blank by blank would wrongly allow 3 and 3.
        QTest::newRow("the ordered pair") << "fill"
                                          << "3|4|qxanswer|4|3"
                                          << "①3 ②4，或 ①4 ②3";
        // The signs are shown in their full-width forms, although the key holds the ASCII ones.
        QTest::newRow("choice signs") << "choose"
                                      << "<|qxanswer|="
                                      << "①＜　②＝";
        // A choice key may also part its rows with commas, without the |qxanswer| mark.
        QTest::newRow("choice by commas") << "choose"
                                          << "B,A"
                                          << "①B　②A";
        QTest::newRow("true and false") << "tfng"
                                        << "1|qxanswer|0"
                                        << "①对　②错";
    }
    void readableKey()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QCOMPARE(Topics::readableKey(type, key), shown);
        // Whatever the type, the separator must not reach the pupil.
        QVERIFY(!Topics::readableKey(type, key).contains("qxanswer"));
    }

    // Inline pictures, with and without the prefix, and one from the server; a picture that does
    // not decode leaves the holder empty and the question working.
    void picturesPlaced()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        f.serve("Upload/q3.png", templatetest::png(30, 20));
        Topics *p = openPractice(f, {question(base64Png(40, 30)),
                                     question("data:image/png;base64," + base64Png(50, 30)),
                                     question("~/Upload/q3.png"), question("不是图片")});
        QVERIFY(p);
        QCOMPARE(picture(p), QSizeF(40, 30));
        // The offset is inside the holder; the holder itself sits on the corner of its mask, so
        // dragging can move it without touching the picture's own place.
        QCOMPARE(pos(p->holder()->getChildAt(0)), QPointF(Topics::kPictureX, Topics::kPictureY));
        QCOMPARE(pos(p->holder()), pos(f.find("practicePlan.topicMask")));
        QCOMPARE(p->holder()->mask(), f.find("practicePlan.topicMask"));
        // Titles count from 1 while ids count from 0, so id 3 below reads 4.
        QCOMPARE(f.find("practicePlan.titleTxt")->property("text").toString(), QStringLiteral("1、请答题"));
        p->setId(1);
        QCOMPARE(picture(p), QSizeF(50, 30));
        p->setId(2);
        // The picture before is taken away at once, and the holder stays empty until the reply
        // comes. An inline picture, as just above, is there as soon as setId returns.
        QCOMPARE(picture(p), QSizeF());
        f.advance(0.1);
        QCOMPARE(picture(p), QSizeF(30, 20));
        QVERIFY(f.asked().contains("Upload/q3.png"));
        p->setId(3);
        f.advance(0.1);
        QCOMPARE(picture(p), QSizeF());
        QCOMPARE(f.find("practicePlan.titleTxt")->property("text").toString(), QStringLiteral("4、请答题"));
    }

    // The one loader serves every question: a picture still on its way when the pupil moves on
    // never lands on the next question.
    void stalePictureDiscarded()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        f.serve("Upload/slow.png", templatetest::png(90, 90));
        // The reply is held back until releaseHeld, so it arrives when question 1 is already
        // shown. The 90 x 90 size would give it away if it replaced the 40 x 30 picture.
        f.hold("Upload/slow.png");
        Topics *p = openPractice(f, {question("~/Upload/slow.png"), question(base64Png(40, 30))});
        p->setId(1);
        f.releaseHeld("Upload/slow.png");
        f.advance(0.2);
        QCOMPARE(p->holder()->numChildren(), 1);
        QCOMPARE(picture(p), QSizeF(40, 30));
    }

    // A server path that leaves the server is not fetched.
    void pictureOutsideTheServer()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        // Served on purpose: if the file were missing, the holder would be empty for that reason
        // and the test would show nothing.
        f.serve("../secret.png", templatetest::png(30, 20));
        Topics *p = openPractice(f, {question("~/../secret.png")});
        f.advance(0.2);
        QCOMPARE(picture(p), QSizeF());
    }

    void emptyList()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Topics *p = openPractice(f, {});
        QVERIFY(f.find("practicePlan.errorImg")->visible());
        QVERIFY(!p->ctTopic());
        // The button is switched on by hand and the handler called directly, so that the handler's
        // own check for a question is tested and not just the disabled button.
        f.find("practicePlan.submitBtn")->setMouseEnabled(true);
        p->submitHandler();
        QVERIFY(!p->record(0));
        QVERIFY(!f.find("practicePlan.right")->visible() && !f.find("practicePlan.wrong")->visible());
        QCOMPARE(f.as<QuizMain>()->topicMenu()->count(), 0);
    }

    // The answer button flips the answer display, on top of the panel; showing a question hides it.
    void answerDisplay()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Topics *p = openPractice(
            f, {question(base64Png(40, 30), "tfng", "1|qxanswer|0"), question(base64Png(40, 30))});
        DisplayObject *answer = f.find("practicePlan.answer");
        QVERIFY(!answer->visible());
        // The text is filled in when the question is shown, before the display is ever opened.
        QCOMPARE(f.find("practicePlan.answer.txt")->property("text").toString(), QStringLiteral("①对　②错"));
        p->seeQuestion();
        QVERIFY(answer->visible());
        auto *panel = static_cast<engine::display::Sprite *>(f.find("practicePlan"));
        // The last child is drawn on top, so the answer covers the picture and the component.
        QCOMPARE(panel->getChildIndex(answer), panel->numChildren() - 1);
        p->seeQuestion();
        QVERIFY(!answer->visible());
        // Opened once more so that setId has something to hide; the text must change to the new
        // question's key as well.
        p->seeQuestion();
        p->setId(1);
        QVERIFY(!answer->visible());
        QCOMPARE(f.find("practicePlan.answer.txt")->property("text").toString(), QStringLiteral("1"));
    }

    // Each question is submitted once, its mark shown; coming back shows the kept answer locked,
    // the answer button on, no mark. A question whose kept text is empty opens again.
    void revisit_data()
    {
        // Shown is what the component displays after leaving and returning; locked says whether it
        // then refuses changes. The two differ from the mark, since a wrong answer can be locked
        // or open.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("shown"); // on coming back
        QTest::addColumn<bool>("locked");
        // Option 1 of row 0 is B. Row 1 has no pick and is kept as a single space, which gives "B,
        // " and a wrong mark.
        QTest::newRow("choice: picks kept, a row without one kept as a blank")
            << "choose"
            << "3,2"
            << "B|qxanswer|A" << QStringList{"pick 0 1"} << false << "B, " << true;
        // The picks show as full-width ＜ and ＝, yet they must count as right against the ASCII
        // signs in the key.
        QTest::newRow("choice: right")
            << "choose"
            << "符号"
            << "<|qxanswer|=" << QStringList{"pick 0 1", "pick 1 2"} << true << "＜,＝" << true;
        // Statement 2 was answered, but statement 1 was not, and restoring stops there, so 2 comes
        // back unanswered too.
        QTest::newRow("true/false: restored up to the first unanswered statement")
            << "tfng"
            << ""
            << "1|qxanswer|0|qxanswer|1" << QStringList{"say 0", "say 2"} << false
            << "对,该题没有作答,该题没有作答" << true;
        QTest::newRow("true/false: 对 and 错 as set")
            << "tfng"
            << ""
            << "1|qxanswer|0" << QStringList{"say 0", "say 1", "say 1"} << true << "对,错" << true;
        // A single empty blank keeps an empty text, which cannot be told from no answer; the
        // question is therefore marked wrong but can be submitted again.
        QTest::newRow("one blank left empty opens again") << "fill"
                                                          << ""
                                                          << "10" << QStringList{} << false << "" << false;
        // With two blanks the kept text is not empty even when both blanks are, so this one stays
        // locked.
        QTest::newRow("two blanks left empty stay answered")
            << "fill"
            << ""
            << "小|qxanswer|矮|低" << QStringList{} << false << " / " << true;
        QTest::newRow("a comma typed into a blank stays in it")
            << "fill"
            << ""
            << "1,2|qxanswer|3" << QStringList{"type 0 1,2", "type 1 3"} << true << "1,2 / 3" << true;
        // 4 then 3 is the second pair of the key, so it is right although 3 stands first in the
        // key.
        QTest::newRow("the ordered pair")
            << "fill"
            << ""
            << "3|4|qxanswer|4|3" << QStringList{"type 0 4", "type 1 3"} << true << "4 / 3" << true;
    }
    void revisit()
    {
        QFETCH(QString, type);
        QFETCH(QString, count);
        QFETCH(QString, key);
        QFETCH(QStringList, steps);
        QFETCH(bool, right);
        QFETCH(QString, shown);
        QFETCH(bool, locked);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        QJsonObject q = question(base64Png(40, 30), type, key);
        if (!count.isEmpty())
            q.insert("count", count);
        // The second question is there only to have somewhere to go with next and come back from.
        Topics *p = frontPractice(f, {q, question(base64Png(40, 30))});
        // Before a submission one can submit but not see the answer; afterwards it is the other
        // way round.
        QVERIFY(QuizLook::isOn(f.find("practicePlan.submitBtn")));
        QVERIFY(!QuizLook::isOn(f.find("questionBtn")));
        answer(f, p, steps);
        f.tap("practicePlan.submitBtn");
        f.advance(1);
        QCOMPARE(f.find("practicePlan.right")->visible(), right);
        QCOMPARE(f.find("practicePlan.wrong")->visible(), !right);
        QVERIFY(!QuizLook::isOn(f.find("practicePlan.submitBtn")));
        QVERIFY(QuizLook::isOn(f.find("questionBtn")));
        QVERIFY(qobject_cast<overlay::topic::Component *>(p->ctTopic())->disabled());

        f.tap("nextBtn");
        f.advance(0.1);
        // This is the component of the second question, watched to see that going back destroys
        // it.
        QPointer<DisplayObject> before = p->ctTopic();
        f.tap("prevBtn");
        f.advance(1);
        QCOMPARE(shownAnswer(p), shown);
        QCOMPARE(qobject_cast<overlay::topic::Component *>(p->ctTopic())->disabled(), locked);
        QCOMPARE(QuizLook::isOn(f.find("practicePlan.submitBtn")), !locked);
        QCOMPARE(QuizLook::isOn(f.find("questionBtn")), locked);
        QVERIFY(!f.find("practicePlan.right")->visible() && !f.find("practicePlan.wrong")->visible());
        // Objects given to deleteLater go only when their DeferredDelete event is handled. The
        // test sends those events itself, for all receivers, before it looks at the pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!before); // the component of the question before is gone
    }

    // A question this panel has no component for can be read and its answer looked at.
    void otherTypes()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Topics *p = frontPractice(f, {question(base64Png(40, 30), "ligature", "A|qxanswer|1")});
        QVERIFY(!p->ctTopic());
        QCOMPARE(picture(p), QSizeF(40, 30));
        QCOMPARE(f.find("practicePlan.titleTxt")->property("text").toString(), QStringLiteral("1、请答题"));
        // With nothing to answer, submitting is off and the answer can be seen from the start,
        // without a submission first.
        QVERIFY(!QuizLook::isOn(f.find("practicePlan.submitBtn")));
        QVERIFY(QuizLook::isOn(f.find("questionBtn")));
        // Called past the switched-off button: the handler must not keep a record when there is no
        // component.
        p->submitHandler();
        QVERIFY(!p->record(0));
    }

    // The marks start hidden and inert; on pops in, off fades out and hides.
    void marks()
    {
        // Only the right mark is followed through its animation. It must never take the mouse, as
        // it would lie over the controls of the question.
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Topics *p = openPractice(f, {question(base64Png(40, 30))});
        DisplayObject *right = f.find("practicePlan.right");
        QVERIFY(!right->visible() && !right->mouseEnabled());
        p->rightMark()->setVis(true);
        QVERIFY(right->visible());
        // Right after setVis(true) the mark is visible but fully transparent and at its starting
        // scale; 0.9 s is enough for both to reach 1.
        QCOMPARE(right->alpha(), 0.0);
        QCOMPARE(right->scaleX(), Right25::kFarScale);
        f.advance(0.9);
        QCOMPARE(right->alpha(), 1.0);
        QCOMPARE(right->scaleX(), 1.0);
        p->rightMark()->setVis(false);
        f.advance(0.2);
        // Visible has to stay true during the fade and go false only at its end, which lies
        // between 0.2 and 0.5 s after the call.
        QVERIFY(right->visible() && right->alpha() < 1);
        f.advance(0.3);
        QVERIFY(!right->visible());
    }

    // A picture larger than the window is dragged within a rectangle of negative extents, from
    // the window's corner up and left.
    void dragLargePicture()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        Topics *p = openPractice(f, {question(base64Png(900, 400))});
        DisplayObject *mask = f.find("practicePlan.topicMask");
        const QPointF corner = pos(mask);
        // The furthest left position puts the holder's right edge on the mask's right edge. With a
        // window 640 wide and a holder 900 wide, for example, that would be 260 left of the
        // corner.
        const double minX = corner.x() + mask->width() - p->holder()->width();
        const double minY = corner.y() + mask->height() - p->holder()->height();
        QVERIFY(minX < corner.x() && minY < corner.y());
        const QPointF grip = p->holder()->localToGlobal(QPointF(100, 100));
        // Far more than the picture can travel, so the holder has to stop at the limit on both
        // axes.
        f.stage().drag(grip, QPointF(-2000, -2000));
        QCOMPARE(p->holder()->x(), minX);
        QCOMPARE(p->holder()->y(), minY);
        // Gripped further in than before, because the holder's top left part has now moved out of
        // the window.
        f.stage().drag(p->holder()->localToGlobal(QPointF(300, 300)), QPointF(2000, 2000));
        QCOMPARE(pos(p->holder()), corner);
    }
};

TEMPLATE_TEST(TestQuizPractice)
#include "tst_quizpractice.moc"
