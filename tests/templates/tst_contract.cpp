/*
 * Opens lesson templates by their code through TemplateFixture and checks what they have in
 * common: registration, a single initFlash per instance, a single release, and loads that end with
 * the template. The fixture records every requested address in asked(), so most checks compare its
 * length before and after an action. Such a count means something only after settle() or a wait
 * for the request, once the loads have had time to start.
 */
#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/CZYWTY/YWMain.h"
#include "templates/KWLDMB/KWLD_Main.h"
#include "templates/KWXS/ChTextAppreciation.h"
#include "templates/KWXS/ChTextAppreciation1.h"
#include "templates/LessonAddress.h"

#include "engine/movie/ClassRegistry.h"
#include "engine/movie/Timeline.h"

#include <QTest>

using qxtest::TemplateFixture;

// What every template root offers the media classroom.
class TestTemplateContract : public QObject
{
    Q_OBJECT
private slots:
    void everyRootClassIsRegistered()
    {
        qxtest::TemplateFixture f(TemplateFixture::Lessons::Fake); // registers them
        for (const char *name : {"KWLD_Main", "ChTextAppreciation", "ChTextAppreciation1", "YWMain"})
            QVERIFY2(engine::movie::ClassRegistry::instance().contains(name), name);
    }

    // Each opening is a fresh instance with one initFlash; a second call on it does nothing.
    void oneInitFlashPerOpening_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lesson");
        QTest::newRow("KWLDMB") << "KWLDMB"
                                << "Tom's Garden";
        QTest::newRow("KWXSYI") << "KWXSYI" << QStringLiteral("小河的歌");
        QTest::newRow("KWXSER") << "KWXSER" << QStringLiteral("山村的早晨");
        QTest::newRow("CZYWTY") << "CZYWTY" << QStringLiteral("《小河的歌》课文分析");
    }
    void oneInitFlashPerOpening()
    {
        QFETCH(QString, code);
        QFETCH(QString, lesson);
        TemplateFixture f;
        QPointer<engine::movie::Timeline> first = f.openLesson(code, lesson);
        QVERIFY(first);
        f.settle();
        const qsizetype asked = f.asked().size();
        QVERIFY(asked > 0);
        auto *root = dynamic_cast<TemplateBase *>(first.data());
        QVERIFY(root && root->isInitialised());
        // The second call names a different lesson, so accepting it would add new requests and the
        // count below would no longer match.
        root->initFlash(TemplateFixture::lessonData(QStringLiteral("其他/另一课.swf")));
        f.settle();
        QCOMPARE(f.asked().size(), asked);
        engine::movie::Timeline *second = f.openLesson(code, lesson);
        // first is a QPointer and reads null once its object is deleted, so the old instance must
        // be gone by the time openLesson returns.
        QVERIFY(second && !first);
        QVERIFY(dynamic_cast<TemplateBase *>(second)->isInitialised());
        f.settle();
        // asked() adds up over both openings: if the first made 3 requests, the total must now be
        // 6.
        QCOMPARE(f.asked().size(), 2 * asked);
        f.advance(1);
        f.close();
        QCOMPARE(f.playingSounds(), 0);
    }

    void disMeAtMostOnce()
    {
        TemplateFixture f;
        f.openLesson("CZYWTY", QStringLiteral("《小河的歌》课文分析"));
        f.settle();
        auto *t = f.as<YWMain>();
        // QTest fails the case when an announced message does not arrive, so this has to stand
        // before disMe().
        QTest::ignoreMessage(QtDebugMsg, "成语积累模板销毁");
        t->disMe();
        t->disMe(); // nothing more: the line is written once
        QVERIFY(t->isReleased());
    }

    // Unloaded without disMe while its files still load: the loads die with the template.
    void loadsDieWithTheTemplate_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("KWLDMB") << "KWLDMB";
        QTest::newRow("KWXSYI") << "KWXSYI";
        QTest::newRow("CZYWTY") << "CZYWTY";
    }
    void loadsDieWithTheTemplate()
    {
        QFETCH(QString, code);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        const QString path = QStringLiteral("测试/课.swf");
        const QString first = code == "KWLDMB" ? LessonAddress::replaceFirstSwf(path, "page1.png") : path;
        f.serve(first, code == "KWLDMB"   ? templatetest::png(10, 10)
                       : code == "KWXSYI" ? templatetest::lowerGradeLesson(100)
                                          : templatetest::knowledgeLesson(600));
        // The hold must be in place before open(), or the reply could arrive before the unload.
        f.hold(first);
        f.open(code, TemplateFixture::lessonData(path));
        QVERIFY(f.waitUntil([&] { return f.asked().contains(first); }));
        f.unload(); // no disMe
        // Objects passed to deleteLater() live until this event is delivered; sending it here
        // destroys them before the held reply is let go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.releaseHeld(first);
        f.advance(2);
        // The held request is the one that counts; a template still alive would go on to ask for
        // its next file.
        QCOMPARE(f.asked().size(), 1);
        QCOMPARE(f.playingSounds(), 0);
    }
};

TEMPLATE_TEST(TestTemplateContract)
#include "tst_contract.moc"
