#include "OverlayFixture.h"

#include "Global.h"
#include "overlay/AppOverlay.h"
#include "overlay/Button.h"
#include "overlay/Notice.h"

#include "engine/display/BlurFilter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QTest>

#include <memory>

using namespace engine::display;

namespace {

const QString kShort = QStringLiteral("网络不太好，请稍后再试。");

QString longText()
{
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("第%1行：这是一段很长的提示文字，要拖动才能读完。").arg(i);
    return text;
}

// The app's overlay on the fixture's stage, with the box made by a first notice.
struct NoticeFixture : OverlayFixture
{
    NoticeFixture() : overlay(stage.stage()) {}
    Notice *box() const { return overlay.notice(); }
    void show(const QString &text, bool isHideClose = false)
    {
        Global::showNotice(text, nullptr, true, isHideClose);
        advance(Notice::DROP_SECONDS);
    }
    bool closeVisible() const { return box()->closeBtn()->assets()->visible(); }

    AppOverlay overlay;
};

} // namespace

// The notice box: its handlers, its text and its showing.
class TestNotice : public QObject
{
    Q_OBJECT
private slots:
    // Which buttons show, and what each runs: the sure button runs the sure handler with its
    // parameters or else the close handler; the close button (shown only with a sure handler that
    // is not hidden) runs the close handler.
    void handlers_data()
    {
        QTest::addColumn<bool>("sure");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("isHideClose");
        QTest::addColumn<bool>("closeShown");
        QTest::addColumn<QString>("sureRuns");
        QTest::addColumn<QString>("closeRuns");
        QTest::newRow("sure only") << true << false << false << true << "sure 7 八"
                                   << "";
        QTest::newRow("close only") << false << true << false << false << "close"
                                    << "";
        QTest::newRow("both") << true << true << false << true << "sure 7 八"
                              << "close";
        QTest::newRow("none") << false << false << false << false << ""
                              << "";
        QTest::newRow("sure, close hidden") << true << false << true << false << "sure 7 八"
                                            << "";
        QTest::newRow("both, close hidden") << true << true << true << false << "sure 7 八"
                                            << "";
    }
    void handlers()
    {
        QFETCH(bool, sure);
        QFETCH(bool, close);
        QFETCH(bool, isHideClose);
        QFETCH(bool, closeShown);
        QFETCH(QString, sureRuns);
        QFETCH(QString, closeRuns);
        for (const bool pressSure : {true, false}) {
            if (!pressSure && !closeShown)
                continue;
            NoticeFixture f;
            QString ran;
            NoticeHandlers &h = Global::noticeHandlers();
            if (sure) {
                h.sureNoticeHandler = [&](const QVariantList &params) {
                    ran = QStringLiteral("sure %1 %2")
                              .arg(params.value(0).toInt())
                              .arg(params.value(1).toString());
                };
                h.sureNoticeParams = {7, QStringLiteral("八")};
            }
            if (close)
                h.closeNoticeHandler = [&] { ran = QStringLiteral("close"); };
            f.show(kShort, isHideClose);
            QCOMPARE(f.closeVisible(), closeShown);
            QVERIFY(f.box()->isUp());
            f.click(pressSure ? f.box()->sureBtn()->assets() : f.box()->closeBtn()->assets());
            QCOMPARE(ran, pressSure ? sureRuns : closeRuns);
            QVERIFY(!f.box()->parentSprite());
            QVERIFY(!h.sureNoticeHandler && !h.closeNoticeHandler && h.sureNoticeParams.isEmpty());
        }
    }

    // A handler that shows a notice with handlers of its own loses them when it returns: the new
    // box keeps the close button it was shown with, and its buttons run nothing.
    void handlersServeOneShowing()
    {
        NoticeFixture f;
        int later = 0;
        Global::noticeHandlers().sureNoticeHandler = [&](const QVariantList &) {
            Global::noticeHandlers().sureNoticeHandler = [&](const QVariantList &) { ++later; };
            Global::noticeHandlers().closeNoticeHandler = [&] { ++later; };
            Global::showNotice(QStringLiteral("第二个"));
        };
        f.show(QStringLiteral("第一个"));
        f.click(f.box()->sureBtn()->assets());
        f.advance(Notice::DROP_SECONDS);
        QVERIFY(f.box()->isUp());
        QCOMPARE(f.box()->text(), QStringLiteral("第二个"));
        QVERIFY(f.closeVisible());
        f.click(f.box()->closeBtn()->assets());
        QVERIFY(!f.box()->isUp());
        QCOMPARE(later, 0);
    }

    // A text that fits the mask is centred in it and cannot be dragged; a longer one starts at
    // the mask's top and is dragged up at most until its end shows, never below the top.
    void textLayout()
    {
        NoticeFixture f;
        f.show(kShort);
        Notice *box = f.box();
        const DisplayObject *mask = box->txtMask();
        QVERIFY(!box->isDraggable());
        QCOMPARE(box->holder()->y(), mask->y() + (mask->height() - box->txt()->height()) / 2);
        QCOMPARE(box->holder()->x(), mask->x());
        QCOMPARE(box->txt()->width(), mask->width());

        Global::showNotice(longText());
        f.advance(Notice::DROP_SECONDS);
        QVERIFY(box->isDraggable());
        QCOMPARE(box->holder()->y(), mask->y());
        // Drags that stay inside the box, until the text can go no further either way.
        const QPointF at = f.stage.centreOf(mask);
        const double lowest = mask->y() - (box->txt()->height() - mask->height());
        for (int i = 0; i < 40; ++i)
            f.stage.drag(at, QPointF(0, -120));
        QCOMPARE(box->holder()->y(), lowest);
        f.stage.drag(at, QPointF(0, 90));
        QVERIFY(box->holder()->y() > lowest);
        for (int i = 0; i < 40; ++i)
            f.stage.drag(at, QPointF(0, 120));
        QCOMPARE(box->holder()->y(), mask->y());
        // A drag ends when the pointer leaves the box: moving on does nothing.
        f.stage.press(at);
        f.stage.move(at + QPointF(0, -30));
        const double held = box->holder()->y();
        f.stage.move(QPointF(2, 2));
        f.stage.move(at + QPointF(0, -200));
        f.stage.release(at);
        QCOMPARE(box->holder()->y(), held);

        // Back to a short text: centred again, and a drag moves nothing.
        Global::showNotice(kShort);
        f.advance(Notice::DROP_SECONDS);
        const double centred = box->holder()->y();
        f.stage.drag(at, QPointF(0, -100));
        QCOMPARE(box->holder()->y(), centred);
    }

    // A text exactly as high as the mask is centred, with no drag.
    void textAsHighAsTheMaskIsCentred()
    {
        NoticeFixture f;
        f.show(longText());
        Notice *box = f.box();
        box->txtMask()->setHeight(box->txt()->height());
        box->setText(longText());
        QVERIFY(!box->isDraggable());
        QCOMPARE(box->holder()->y(), box->txtMask()->y());
    }

    // Scaled to the stage's height over 480, centred (a long text does not move it), and dropped
    // in from 125 above.
    void showing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << kShort;
        QTest::newRow("long") << longText();
    }
    void showing()
    {
        QFETCH(QString, text);
        NoticeFixture f;
        Global::showNotice(text);
        Notice *box = f.box();
        QCOMPARE(box->parentSprite(), f.stage.overlay());
        QCOMPARE(f.stage.overlay()->getChildIndex(box), f.stage.overlay()->numChildren() - 1);
        const double s = 768.0 / 480;
        QCOMPARE(box->scaleX(), s);
        QCOMPARE(box->boxRect(), QRectF(0, 0, 440, 300)); // the art, its shadow included
        const double x = (1024 - 440 * s) / 2, y = (768 - 300 * s) / 2;
        QCOMPARE(box->x(), x);
        QCOMPARE(box->y(), y - Notice::DROP_FROM);
        f.advance(Notice::DROP_SECONDS);
        QCOMPARE(box->y(), y);
    }

    // An empty text shows nothing and leaves the GPU layer as it was.
    void emptyTextShowsNothing()
    {
        NoticeFixture f;
        Global::noticeHandlers().sureNoticeHandler = [](const QVariantList &) {};
        Global::showNotice(QString());
        QVERIFY(!f.box());
        QVERIFY(f.stage.gpu()->touchable());
        QVERIFY(!f.stage.gpu()->filter());
        QVERIFY(Global::noticeHandlers().sureNoticeHandler);
    }

    // The blur of the last call, lifted when the box closes: the whole GPU layer (blurred and
    // locked), or an overlay container (blurred, its own input off), or nothing. A second call
    // while the box is up lifts the first one's blur.
    void blurIsLiftedAtTheClose_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("GPU layer") << "gpu"
                                   << "";
        QTest::newRow("overlay target") << "target"
                                        << "";
        QTest::newRow("no blur") << "none"
                                 << "";
        QTest::newRow("GPU layer, then a target") << "gpu"
                                                  << "target";
        QTest::newRow("a target, then the GPU layer") << "target"
                                                      << "gpu";
    }
    void blurIsLiftedAtTheClose()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        NoticeFixture f;
        auto *panel = new Sprite;
        panel->addChild(new Quad(100, 100));
        f.stage.overlay()->addChildAt(panel, 0);
        Sprite *gpu = f.stage.gpu();
        const auto showWith = [&](const QString &blur) {
            Global::showNotice(kShort, blur == "target" ? panel : nullptr, blur == "gpu");
        };
        const auto check = [&](const QString &blur) {
            QCOMPARE(bool(gpu->filter()), blur == "gpu");
            QCOMPARE(gpu->touchable(), blur != "gpu");
            QCOMPARE(bool(qobject_cast<BlurFilter *>(panel->filter())), blur == "target");
            QCOMPARE(panel->mouseEnabled(), blur != "target");
        };
        showWith(first);
        check(first);
        if (!second.isEmpty()) {
            showWith(second);
            check(second);
        }
        f.advance(Notice::DROP_SECONDS);
        f.click(f.box()->sureBtn()->assets());
        check(QStringLiteral("none"));
    }
};

std::unique_ptr<QObject> makeTestNotice()
{
    return std::make_unique<TestNotice>();
}

#include "tst_notice.moc"
