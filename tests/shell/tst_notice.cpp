/*
 * Tests which notices Global::showNotice puts up and whether each has a close button. A
 * RecordingOverlay takes the place of the real box and keeps a record per notice; the handlers set
 * on Global before the call help decide the outcome. Global is reset around each test, so no
 * handler carries over.
 */
#include "Global.h"

#include "support/SuiteRunner.h"
#include "support/app/RecordingOverlay.h"

#include <QApplication>
#include <QTest>

// The hub's notice front end: what it asks of the box.
class TestNotice : public QObject
{
    Q_OBJECT
private slots:
    void init() { Global::reset(); }
    void cleanup() { Global::reset(); }

    // The close button shows only with a sure handler, and not when the caller hides it.
    void closeButtonRule_data()
    {
        QTest::addColumn<bool>("sure");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("isHideClose");
        QTest::addColumn<bool>("shown");
        // The expected value is sure and not isHideClose; the close handler has no say, as the
        // "close handler only" row gives false.
        QTest::newRow("sure handler") << true << false << false << true;
        QTest::newRow("sure and close handlers") << true << true << false << true;
        QTest::newRow("sure handler, close hidden") << true << false << true << false;
        QTest::newRow("close handler only") << false << true << false << false;
        QTest::newRow("no handler") << false << false << false << false;
        QTest::newRow("no handler, close hidden") << false << false << true << false;
    }
    void closeButtonRule()
    {
        QFETCH(bool, sure);
        QFETCH(bool, close);
        QFETCH(bool, isHideClose);
        QFETCH(bool, shown);
        // Nothing passes the overlay on; creating it is enough for showNotice to reach it, so it
        // has to exist first.
        qxtest::RecordingOverlay overlay;
        if (sure)
            Global::noticeHandlers().sureNoticeHandler = [](const QVariantList &) {};
        if (close)
            Global::noticeHandlers().closeNoticeHandler = [] {};
        Global::showNotice(QStringLiteral("提示"), nullptr, true, isHideClose);
        QCOMPARE(overlay.notices.size(), 1);
        QCOMPARE(overlay.notices.first().closeButtonShown, shown);
    }

    // Each showing decides anew: a second notice after the handlers were cleared has no close.
    void everyShowingDecides()
    {
        qxtest::RecordingOverlay overlay;
        Global::noticeHandlers().sureNoticeHandler = [](const QVariantList &) {};
        Global::showNotice(QStringLiteral("一"));
        // Pressing sure uses up the handler, so the second notice is shown without one.
        overlay.pressSure();
        Global::showNotice(QStringLiteral("二"));
        QCOMPARE(overlay.notices.size(), 2);
        QVERIFY(overlay.notices.at(0).closeButtonShown);
        QVERIFY(!overlay.notices.at(1).closeButtonShown);
    }

    void emptyTextShowsNothing()
    {
        qxtest::RecordingOverlay overlay;
        // With a handler in place, the empty text is the one reason left for no notice.
        Global::noticeHandlers().sureNoticeHandler = [](const QVariantList &) {};
        Global::showNotice(QString());
        QVERIFY(overlay.notices.isEmpty());
        QVERIFY(!overlay.noticeUp);
    }
};

QX_TEST_MAIN(QApplication, TestNotice)
#include "tst_notice.moc"
