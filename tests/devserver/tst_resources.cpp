/*
 * Checks the resource page's routes by calling handle() directly, with no server or network in
 * between. The routes are loaded once from the built-in content and a small lesson folder made for
 * the test. Each row then wraps a record in Base64, as the page expects it, and compares the
 * status and a part of the body.
 */
#include "Content.h"
#include "ResourceRoutes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace devserver;

namespace {

const QString kGrade3 = QStringLiteral("6a000000-0000-4000-8000-000000000003");
const QString kChineseEdition = QStringLiteral("c0000000-0000-4000-8000-000000000001");

// Fills in by hand what a server would otherwise set, hasValue included, so that the text counts
// as sent.
Request resourceRequest(const QString &value)
{
    Request r;
    r.method = QStringLiteral("GET");
    r.page = QStringLiteral("GetResource.aspx");
    r.hasValue = true;
    r.value = value;
    return r;
}

QString base64Of(const QJsonObject &record)
{
    return QString::fromLatin1(QJsonDocument(record).toJson(QJsonDocument::Compact).toBase64());
}

} // namespace

// The course resources of the main API stand-in: what a record must hold, and which lesson files
// it hands out.
class TestResourceRoutes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Loaded once in initTestCase() and shared by all rows, so a row must not depend on what
    // another one asked for.
    ResourceRoutes m_routes;

private slots:
    void initTestCase()
    {
        // The lesson folder, and beside it a file that no lesson path may reach.
        QDir(m_dir.path()).mkpath("root/lessons");
        for (const char *name : {"root/lessons/one.swf", "outside.swf"}) {
            QFile file(m_dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("lesson bytes");
        }
        QString error;
        QVERIFY2(m_routes.load(Content::builtInFolder(), m_dir.filePath("root"), &error), qPrintable(error));
    }

    // For status 200 an empty text in says demands an empty body. For other statuses it checks
    // nothing, because every body contains the empty text.
    void answers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says"); // part of the body
        const QJsonObject home{{"type", "RsClass"},
                               {"subjectID", "chinese"},
                               {"gradeID", kGrade3},
                               {"versionID", kChineseEdition}};
        QJsonObject units = home;
        units.insert("type", "RsUnit");
        QJsonObject otherGrade = home;
        // An unknown grade is no error: the answer is status 200 with nothing in it, unlike an
        // unknown subject, which gets 400.
        otherGrade.insert("gradeID", "no-such-grade");
        QJsonObject noSubject = home;
        noSubject.remove("subjectID");
        QJsonObject numberSubject = home;
        numberSubject.insert("subjectID", 3);
        QJsonObject unknownSubject = home;
        unknownSubject.insert("subjectID", "music");
        auto row = [](const char *tag, const QString &value, int status, const QString &says) {
            QTest::newRow(tag) << value << status << says;
        };
        row("home list", base64Of(home), 200, "ResClassList");
        row("units", base64Of(units), 200, "ResUnitList");
        row("not published for the grade", base64Of(otherGrade), 200, "");
        row("no subject", base64Of(noSubject), 400, "missing key");
        row("a subject that is no text", base64Of(numberSubject), 400, "must be a text");
        row("an unknown subject", base64Of(unknownSubject), 400, "music");
        row("chapters without a unit", base64Of({{"type", "RsChapter"}}), 400, "UnitID");
        row("an unknown type", base64Of({{"type", "RsAll"}}), 400, "RsAll");
        row("not Base64", "!!!", 400, "Base64");
        // Correct Base64 and correct JSON, but a list where a record is needed.
        row("Base64 of no object", QString::fromLatin1(QByteArray("[1,2]").toBase64()), 400, "JSON object");
        row("a lesson", base64Of({{"type", "GetMovie"}, {"path", "lessons/one.swf"}}), 200, "lesson bytes");
        row("a lesson that is not there", base64Of({{"type", "GetMovie"}, {"path", "lessons/two.swf"}}), 404,
            "");
        // The file exists one level above the lesson root, so the 404 comes from the rule about
        // paths and not from a missing file.
        row("a way up", base64Of({{"type", "GetMovie"}, {"path", "../outside.swf"}}), 404, "");
        // Names the very lesson that the relative path above delivers: an absolute path is refused
        // even when it leads into the lesson folder.
        row("an absolute path",
            base64Of({{"type", "GetMovie"}, {"path", m_dir.filePath("root/lessons/one.swf")}}), 404, "");
    }
    void answers()
    {
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Answer answer = m_routes.handle(resourceRequest(value));
        QCOMPARE(answer.status, status);
        QVERIFY2(answer.body.contains(says.toUtf8()), answer.body.constData());
        // contains() is true for an empty text, so without this check a filled body would pass for
        // "not published".
        if (status == 200 && says.isEmpty())
            QVERIFY(answer.body.isEmpty()); // nothing published: the empty text
    }
};

// Hands the tests out as a QObject, which leaves the class unknown outside this source.
std::unique_ptr<QObject> makeResourceRouteTests()
{
    return std::make_unique<TestResourceRoutes>();
}

#include "tst_resources.moc"
