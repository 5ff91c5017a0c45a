/*
 * Exercises the helpers shared by the templates: colour tweens on display objects, the button
 * wrapper, tooltips, and the text and number functions of Data. The display tests build plain
 * quads and sprites on a StageFixture, move a simulated pointer, and advance the clock far enough
 * for tweens to finish before reading the result. Tooltip state is static per template argument,
 * so each tooltip test uses an argument of its own and removes its tip at the end. The Data tests
 * are tables of input and expected output.
 */
#include "TemplateTests.h"

#include "support/FakeCursor.h"
#include "support/StageFixture.h"

#include "templates/kit/BitmapDraw.h"
#include "templates/kit/CButton.h"
#include "templates/kit/Data.h"
#include "templates/kit/ToolTip.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieButton.h"

#include <QJsonArray>
#include <QTest>

using namespace engine::display;

namespace {

Quad *quad(Sprite *parent, QRectF r, const QString &name = {})
{
    auto *q = new Quad(r.width(), r.height(), Qt::darkCyan);
    q->setName(name);
    q->setPosition(r.x(), r.y());
    parent->addChild(q);
    return q;
}

// A sprite with a face and a child, as template clips are.
Sprite *clip(Sprite *parent, QRectF r)
{
    auto *s = new Sprite;
    s->setPosition(r.x(), r.y());
    quad(s, {0, 0, r.width(), r.height()}, "face");
    quad(s, {10, 10, 20, 20}, "icon");
    parent->addChild(s);
    return s;
}

// An object without a ColourLook is unchanged, which reads as the neutral factor 1.0; callers need
// not know whether a look exists.
double brightness(const DisplayObject *o)
{
    const ColourLook *look = BitmapDraw::lookOf(o);
    return look ? look->brightnessFactor() : 1.0;
}

// Neutral is 1.0 here too, and 0.0 is fully grey.
double saturation(const DisplayObject *o)
{
    const ColourLook *look = BitmapDraw::lookOf(o);
    return look ? look->saturationFactor() : 1.0;
}

} // namespace

class TestKit : public QObject
{
    Q_OBJECT
private slots:
    void colourTweens()
    {
        qxtest::StageFixture f({400, 300});
        Quad *q = quad(f.overlay(), {0, 0, 50, 50});
        BitmapDraw::brighten(q);
        // Stops in the middle of the tween: the value must lie strictly between the start at 1.0
        // and the end at 1.3, which shows that it changes gradually.
        f.advance(0.25);
        QVERIFY(brightness(q) > 1.1 && brightness(q) < 1.3);
        BitmapDraw::desaturate(q, 1.0); // replaces the running tween
        f.advance(1.0);
        QCOMPARE(saturation(q), 0.0);
        // The brightening was cut off partway, and its remainder must not stay behind under the
        // grey.
        QCOMPARE(brightness(q), 1.0);
        QCOMPARE(BitmapDraw::lookOf(q)->hueDegrees(), 0.0);
        BitmapDraw::clearFilters(q);
        f.advance(0.5);
        QVERIFY(!BitmapDraw::lookOf(q)); // nothing left once back to no change
    }

    // A hover brightens only a plain clip that is switched on. A four-state button shows its own
    // over state, so its brightness stays at 1.0, and a target that is switched off goes grey and
    // ignores clicks whichever kind it is.
    void buttonLooks_data()
    {
        QTest::addColumn<bool>("fourState");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("overBrightness");
        QTest::addColumn<bool>("clicks");
        QTest::newRow("clip, on: brightens") << false << true << 1.3 << true;
        QTest::newRow("clip, off: grey, no hover") << false << false << 1.0 << false;
        QTest::newRow("four-state: its own over state") << true << true << 1.0 << true;
        QTest::newRow("four-state, off") << true << false << 1.0 << false;
    }
    void buttonLooks()
    {
        QFETCH(bool, fourState);
        QFETCH(bool, enabled);
        QFETCH(double, overBrightness);
        QFETCH(bool, clicks);
        qxtest::StageFixture f({400, 300});
        qxtest::FakeCursor cursor;
        f.stage()->setCursorSurface(&cursor);
        DisplayObject *target = nullptr;
        if (fourState) {
            auto *b = new engine::movie::MovieButton(new Quad(60, 40, Qt::red), new Quad(60, 40, Qt::green),
                                                     nullptr);
            b->setPosition(100, 100);
            f.overlay()->addChild(b);
            target = b;
        } else {
            target = clip(f.overlay(), {100, 100, 60, 40});
        }
        int clicked = 0, overs = 0, outs = 0;
        CButton::Options options;
        options.clickFun = [&](MouseEvent &) { ++clicked; };
        options.addOverFun = [&] { ++overs; };
        options.addOutFun = [&] { ++outs; };
        CButton *button = CButton::wrap(target, options);
        // Being a QObject child of the target, the button is deleted along with it and needs no
        // clean-up here.
        QCOMPARE(button->parent(), target);
        // With mouseChildren off the clip itself is the mouse target, not the face or icon inside
        // it.
        if (!fourState)
            QVERIFY(!static_cast<Sprite *>(target)->mouseChildren());
        button->setMouseEnabled(enabled);
        // Lets the colour tween finish; a check straight after the switch would read a value on
        // the way.
        f.advance(0.6);
        QCOMPARE(saturation(target), enabled ? 1.0 : 0.0);
        f.hover(QPointF(130, 120));
        f.advance(0.6);
        QCOMPARE(brightness(target), overBrightness);
        QCOMPARE(cursor.shape(), enabled ? CursorShape::Hand : CursorShape::Arrow);
        f.tap(QPointF(130, 120));
        QCOMPARE(clicked, clicks ? 1 : 0);
        f.hover(QPointF(300, 250));
        f.advance(0.6);
        QCOMPARE(brightness(target), 1.0);
        QCOMPARE(saturation(target), enabled ? 1.0 : 0.0); // a switched-off target stays grey
        // The extra over and out callbacks follow the hover look: they run once for an enabled
        // clip and not at all for a four-state button or a disabled target.
        QCOMPARE(overs, !fourState && enabled ? 1 : 0);
        QCOMPARE(outs, overs);
        // switched on again: the colours and the pointer come back
        button->setMouseEnabled(true);
        f.advance(0.6);
        QCOMPARE(saturation(target), 1.0);
        QVERIFY(button->mouseEnabled());
        f.tap(QPointF(130, 120));
        // Counts on from the earlier tap: 1 + 1 for a target that began enabled, 0 + 1 for one
        // that began disabled.
        QCOMPARE(clicked, clicks ? 2 : 1);
        // cursor is declared after f and so is destroyed first; the stage must let go of it before
        // that.
        f.stage()->setCursorSurface(nullptr);
    }

    // Giving a rollOverFun switches off the built-in brightening: the handler runs and the target
    // keeps its colours.
    void rollHandlersReplaceTheLook()
    {
        qxtest::StageFixture f({400, 300});
        Sprite *target = clip(f.overlay(), {100, 100, 60, 40});
        int over = 0;
        CButton::Options options;
        options.rollOverFun = [&](MouseEvent &) { ++over; };
        CButton::wrap(target, options);
        f.hover(QPointF(130, 120));
        f.advance(0.6);
        QCOMPARE(over, 1);
        QCOMPARE(brightness(target), 1.0);
    }

    // Follows the bindings through adding, renaming, loosing and removal. The tip is created on
    // demand, kept on the stage while hidden, and deleted by removeToolTip() along with the
    // bindings' listeners.
    void tooltipBindings()
    {
        qxtest::StageFixture f({400, 300});
        using Tip = ToolTipOf<-1>; // a copy of its own for this test
        Tip::setStage(f.overlay());
        Quad *a = quad(f.overlay(), {10, 10, 40, 40}), *b = quad(f.overlay(), {60, 10, 40, 40}),
             *c = quad(f.overlay(), {110, 10, 40, 40});
        Tip::removeToolTip(); // no tip yet: nothing
        QVERIFY(!Tip::state().tip());
        Tip::BindDO(a, "A");
        Tip::BindDO(b, "B");
        Tip::BindDO(c, "C");
        Tip::BindDO(a, "A2"); // bound again: the new text, one binding
        // Binding a again replaces its text in place, so it stays first in the list.
        QCOMPARE(Tip::state().infos(), (QStringList{"A2", "B", "C"}));
        Tip::LooseDO(b);
        QCOMPARE(Tip::state().infos(), (QStringList{"A2", "C"}));
        // The result is the position in the list: c moved from 2 to 1 when b was loosed, and -1
        // means not bound.
        QCOMPARE(Tip::TestDOBinding(c), 1);
        QCOMPARE(Tip::TestDOBinding(b), -1);
        f.hover(QPointF(70, 20)); // the loosed object shows nothing
        // Whether a tip exists at this point is left open; what matters is that none is seen.
        QVERIFY(!Tip::state().tip() || !Tip::state().tip()->visible());
        f.hover(QPointF(120, 20));
        QVERIFY(Tip::state().tip()->visible());
        QCOMPARE(Tip::state().tipText()->text(), QStringLiteral("C"));
        f.hover(QPointF(300, 200));
        QVERIFY(!Tip::state().tip()->visible());
        QVERIFY(Tip::state().tip()->stage()); // hidden, still on the stage
        Tip::removeToolTip();
        QVERIFY(!Tip::state().tip());
        f.hover(QPointF(120, 20)); // its listeners went with it
        QVERIFY(!Tip::state().tip());
    }

    // The stage is 400 by 300, so its middle is (200, 150). Past the middle in x the tip opens to
    // the left, past it in y it opens above, and exactly on the middle it still opens to the right
    // and below. At x = 350 a tip 60 wide would start at 290.
    void tooltipOpensTowardsTheMiddle_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("above");
        QTest::newRow("top left") << QPointF(50, 40) << false << false;
        QTest::newRow("top right") << QPointF(350, 40) << true << false;
        QTest::newRow("bottom left") << QPointF(50, 260) << false << true;
        QTest::newRow("bottom right") << QPointF(350, 260) << true << true;
        QTest::newRow("the middle itself") << QPointF(200, 150) << false << false;
    }
    void tooltipOpensTowardsTheMiddle()
    {
        QFETCH(QPointF, pointer);
        QFETCH(bool, left);
        QFETCH(bool, above);
        qxtest::StageFixture f({400, 300});
        using Tip = ToolTipOf<-2>;
        Tip::setStage(f.overlay());
        Quad *whole = quad(f.overlay(), {0, 0, 400, 300});
        Tip::BindDO(whole, "一段提示");
        // The first hover sets the text and thereby the size, one unit off the target; the second
        // is a real move that places the tip using that size.
        f.hover(pointer + QPointF(1, 1));
        f.hover(pointer); // placed with the size of the text shown last
        Sprite *tip = Tip::state().tip();
        QCOMPARE(tip->x(), left ? pointer.x() - tip->width() : pointer.x());
        QCOMPARE(tip->y(), above ? pointer.y() - tip->height() : pointer.y());
        Tip::removeToolTip();
    }

    void tooltipLookAndWrap()
    {
        qxtest::StageFixture f({800, 600});
        using Tip = ToolTipOf<-3>;
        Tip::setStage(f.overlay());
        // Setting the scale is enough to create the tip, with no binding or hover before it.
        Tip::setScale(1); // makes the hidden tip
        QVERIFY(Tip::state().tip() && !Tip::state().tip()->visible());
        QCOMPARE(Tip::state().textSize(), 12.0); // until setTipProperty: 12 and 350
        QCOMPARE(Tip::state().maxTextWidth(), 350.0);
        Tip::setTipProperty();
        QCOMPARE(Tip::state().textSize(), 18.0); // its own defaults: 18 and 400
        QCOMPARE(Tip::state().maxTextWidth(), 400.0);
        Quad *a = quad(f.overlay(), {10, 10, 40, 40}), *b = quad(f.overlay(), {60, 10, 40, 40});
        Tip::BindDO(a, "短");
        // Sixty full-width characters at size 18 need about 1080 in width, well over the limit of
        // 400, so the text has to wrap.
        Tip::BindDO(b, QString(60, QChar(0x5b57)));
        f.hover(QPointF(20, 20));
        TextField *text = Tip::state().tipText();
        // A short text gets a box narrower than the limit, and the check below holds the whole tip
        // to the size of that box.
        QVERIFY(text->boxWidth() < 400);
        QCOMPARE(Tip::state().tip()->bounds(Tip::state().tip()).size(),
                 QSizeF(text->boxWidth(), text->boxHeight()));
        f.hover(QPointF(70, 20));
        QCOMPARE(text->boxWidth(), 400.0);
        QVERIFY(text->boxHeight() > 40); // wrapped at the width
        Tip::removeToolTip();
    }

    // Runs the same steps on two variants through their common ToolTipState. After a tap the tip
    // of ToolTipOf<92> is hidden, while that of ToolTipOf<-4> stays visible.
    void tooltipVersionTwoHidesOnRelease()
    {
        qxtest::StageFixture f({400, 300});
        using V1 = ToolTipOf<-4>;
        using V2 = ToolTipOf<92>;
        for (ToolTipState *s : {&V1::state(), &V2::state()}) {
            s->setStage(f.overlay());
            Quad *q = quad(f.overlay(), {10, 10, 40, 40});
            s->BindDO(q, "提示");
            f.hover(QPointF(20, 20));
            f.tap(QPointF(20, 20));
            QCOMPARE(s->tip()->visible(), s == &V1::state());
            s->removeToolTip();
            // Both rounds put their quad in the same place, so the first one has to go, and the
            // pointer must leave, for the next hover to count as entering.
            q->removeFromParent(true);
            f.hover(QPointF(300, 200));
        }
    }

    void regExpFun_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("match");
        QTest::newRow("BH: the first run") << "共12画，第7笔"
                                           << "BH"
                                           << "12";
        // The match starts at the carets and stops before the tone digit, so neither the 3 nor the
        // leading characters belong to it.
        QTest::newRow("PY: carets and letters") << "拼音 ^^hao3"
                                                << "PY"
                                                << "^^hao";
        QTest::newRow("PY: letters") << "字 ma"
                                     << "PY"
                                     << "ma";
        // The character taken is the one after the colon; 首, which stands before it, is passed
        // over.
        QTest::newRow("CS: beside a non-CJK character") << "部首：木"
                                                        << "CS" << QStringLiteral("木");
        QTest::newRow("CS: a lone character") << "木"
                                              << "CS"
                                              << "";
        QTest::newRow("CS: between two others") << "a木b"
                                                << "CS" << QStringLiteral("木");
        QTest::newRow("JG") << "左右结构的字"
                            << "JG" << QStringLiteral("左右结构");
        QTest::newRow("no match") << "abc"
                                  << "BH"
                                  << "";
        // An unknown kind gives an empty string, the same answer as a known kind without a match.
        QTest::newRow("unknown kind") << "12"
                                      << "XX"
                                      << "";
    }
    void regExpFun()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, match);
        QCOMPARE(Data::regExpFun(text, kind), match);
    }

    void removeNumAndBlank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("apple1") << "apple1"
                                << "apple";
        QTest::newRow("2 cats") << "2 cats"
                                << "cats";
        QTest::newRow("digits and blanks only") << " 12 3 "
                                                << "";
        QTest::newRow("inside") << "sun12flower"
                                << "sunflower";
    }
    void removeNumAndBlank()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        // Blanks left at the ends go along with the digits: "2 cats" gives "cats" without its
        // leading space, and " 12 3 " gives an empty string.
        QCOMPARE(Data::removeNum(text), result);
        // Trimming touches the ends only, so the blank between a and b stays. An empty optional
        // remains empty and does not turn into an empty string.
        QCOMPARE(Data::removeBlank(std::optional<QString>(" \t a b \n")).value(), QStringLiteral("a b"));
        QVERIFY(!Data::removeBlank(std::optional<QString>()).has_value());
    }

    // Each digit is written with its unit, and the 一 before 十 is kept, so 12 becomes 一十二 and not
    // 十二.
    void chNum_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("12") << 12 << QStringLiteral("一十二");
        QTest::newRow("345") << 345 << QStringLiteral("三百四十五");
        QTest::newRow("98765") << 98765 << QStringLiteral("九万八千七百六十五");
        QTest::newRow("7") << 7 << QStringLiteral("七");
        // zero digits: one 零 for a run inside, none at the end, 零 alone for 0
        QTest::newRow("105") << 105 << QStringLiteral("一百零五");
        // The zero in the hundreds gives the 零, while the final zero gives nothing: 一千, 零, 一十.
        QTest::newRow("1010") << 1010 << QStringLiteral("一千零一十");
        // Three zeros in a row still give a single 零.
        QTest::newRow("10001") << 10001 << QStringLiteral("一万零一");
        QTest::newRow("300") << 300 << QStringLiteral("三百");
        QTest::newRow("0") << 0 << QStringLiteral("零");
        // 万 is the highest unit used, for five digits; a sixth digit switches to plain decimal
        // notation.
        QTest::newRow("past five digits: digits") << 123456 << "123456";
    }
    void chNum()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(Data::chNum(n), text);
    }

    void copyObjectIsDeep()
    {
        QJsonObject inner{{"n", 1}};
        const QJsonObject original{{"list", QJsonArray{1, "two", inner}}, {"ok", true}};
        QJsonValue copy = Data::copyObject(original);
        // QJsonObject compares by value at every depth, so this covers the array and the object
        // nested in it as well as the flag.
        QCOMPARE(copy.toObject(), original);
        QJsonObject changed = copy.toObject();
        changed.insert("ok", false);
        QCOMPARE(original.value("ok").toBool(), true);
    }
};

TEMPLATE_TEST(TestKit)
#include "tst_kit.moc"
