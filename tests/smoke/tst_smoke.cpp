#include "support/TestEnv.h"

#include <QTest>

// Checks that the test environment itself is what every suite relies on.
class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void runsOffscreen() { QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen")); }
    void knowsTheAppFolder() { QVERIFY(!qxtest::appDir().isEmpty()); }
};

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
