/*
 * Checks three pieces of the exercise code without a server: reading a question record from loose
 * JSON, choosing between fetching and decoding a picture, and joining held answers into the text
 * that is saved. Requests end in a fake transport that the tests answer by hand, so results are
 * there as soon as a call returns and nothing waits. init() sets up the services anew for each
 * slot and each data row.
 */
#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/HeldAnswers.h"
#include "comm/QuestionPicture.h"
#include "comm/QuestionRecord.h"

#include "support/FakeTransport.h"
#include "support/Fakes.h"

#include "engine/media/PictureLoader.h"
#include "engine/services/Services.h"

#include <QBuffer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using engine::media::PictureLoader;
using qxtest::FakeTransport;

namespace {

// A one-coloured PNG of the given size. The tests use different sizes, 7x5 for inline text and 3x3
// for a fetched file, so the size of the loaded picture tells where it came from.
QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(80, 160, 240));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The question record as it is read, the picture rule, and the answer record as it is built.
class TestRecords : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<engine::services::Services::Scope> m_services;

private slots:
    // apiBase is set on every run, after the fakes, so a slot may change it, as
    // aPathNeverLeavesTheServer() does.
    void init()
    {
        m_services = std::make_unique<engine::services::Services::Scope>();
        qxtest::installFakes(m_dir.path());
        engine::services::Services::servers().apiBase = "http://api.test/";
    }
    void cleanup() { m_services.reset(); }

    void readsQuestionRecords()
    {
        const QuestionRecord full = QuestionRecord::read(QVariant(QJsonObject{{"Question", "abc"},
                                                                              {"type", "choose"},
                                                                              {"key", "A"},
                                                                              {"count", "4"},
                                                                              {"score", "3"},
                                                                              {"analysis", "def"}}));
        QCOMPARE(full.type, QStringLiteral("choose"));
        QCOMPARE(full.count, QStringLiteral("4"));
        QCOMPARE(full.scoreValue(), 3);
        QVERIFY(full.hasQuestion());
        QVERIFY(full.hasAnalysis());
        QVERIFY(!full.isNotFound());

        // Whatever is missing or odd is a state of the record.
        const QuestionRecord missing =
            QuestionRecord::read(QVariant(QJsonObject{{"score", 2}, {"key", QJsonArray{1}}}));
        QVERIFY(!missing.hasQuestion());
        QVERIFY(!missing.hasAnalysis());
        // The key is an array in this record and reads as an empty string, while the plain number
        // 2 is taken as the score.
        QCOMPARE(missing.key, QString());
        QCOMPARE(missing.scoreValue(), 2);
        // An array in place of an object and an invalid QVariant both give a record without a
        // question, not a failure.
        QVERIFY(!QuestionRecord::read(QVariant(QJsonArray{})).hasQuestion());
        QVERIFY(!QuestionRecord::read(QVariant()).hasQuestion());

        // The code counts as text and as a number, and it outweighs a Question sent along with it:
        // x is present, yet hasQuestion() is false.
        for (const QJsonValue &sid : {QJsonValue("405"), QJsonValue(405)}) {
            const QuestionRecord none = QuestionRecord::read(QJsonObject{{"SID", sid}, {"Question", "x"}});
            QVERIFY(none.isNotFound());
            QVERIFY(!none.hasQuestion());
        }
        // SID alone does not withdraw a question; with 0 it stands.
        QVERIFY(QuestionRecord::read(QJsonObject{{"SID", 0}, {"Question", "x"}}).hasQuestion());
    }

    void takesTheScoresWholeNumber_data()
    {
        QTest::addColumn<QJsonValue>("score");
        QTest::addColumn<int>("value");
        QTest::newRow("text") << QJsonValue("5") << 5;
        QTest::newRow("number") << QJsonValue(4) << 4;
        // The digits at the start are taken and reading stops at the first other character: 3.5
        // gives 3, a 2 with its unit gives 2, and text that starts without a digit gives 0.
        QTest::newRow("a fraction") << QJsonValue("3.5") << 3;
        QTest::newRow("with a unit") << QJsonValue("2分") << 2;
        QTest::newRow("no number") << QJsonValue("满分") << 0;
        QTest::newRow("empty") << QJsonValue("") << 0;
        // Beyond the range of int the result is 0, not the largest int.
        QTest::newRow("too large") << QJsonValue("99999999999999") << 0;
    }
    void takesTheScoresWholeNumber()
    {
        QFETCH(QJsonValue, score);
        QFETCH(int, value);
        QCOMPARE(QuestionRecord::read(QJsonObject{{"score", score}}).scoreValue(), value);
    }

    void picturesByTheRule_data()
    {
        const QString base64 = QString::fromLatin1(png({7, 5}).toBase64());
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address"); // empty: inline
        QTest::addColumn<bool>("decodes");
        QTest::newRow("inline") << base64 << "" << true;
        QTest::newRow("inline with the data prefix") << QuestionPicture::DATA_PREFIX + base64 << "" << true;
        QTest::newRow("a path") << "~/QuestionImg/q1.png"
                                << "http://api.test/QuestionImg/q1.png" << false;
        // The first two characters are cut whatever they are. For a usual path that is ~/, here it
        // is the da of data:, so the address goes on with ta:image.
        QTest::newRow(".png anywhere is a path, even after the prefix")
            << QuestionPicture::DATA_PREFIX + "iVBOR.png"
            << "http://api.test/ta:image/png;base64,iVBOR.png" << false;
        // One line break after 20 characters is enough to fail the decoding; it is not skipped.
        QTest::newRow("Base64 broken by a line break")
            << base64.left(20) + "\n" + base64.mid(20) << "" << false;
        QTest::newRow("not Base64") << "这不是图片"
                                    << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void picturesByTheRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QFETCH(bool, decodes);
        PictureLoader loader(Global::pictureFetch());
        QSignalSpy complete(&loader, &PictureLoader::complete);
        QSignalSpy error(&loader, &PictureLoader::error);
        FakeTransport &transport = qxtest::fakeTransport();
        QuestionPicture::load(loader, text);
        QCOMPARE(QuestionPicture::isPath(text), !address.isEmpty());
        if (!address.isEmpty()) {
            QCOMPARE(transport.sent().size(), 1);
            QCOMPARE(transport.sent().at(0).request.address, address);
            // The loader has finished when answer() returns, so the signal and the picture can be
            // checked on the next lines.
            transport.answer(0, FakeTransport::Answer::bytes(png({3, 3})));
            QCOMPARE(complete.size(), 1);
            QCOMPARE(loader.picture().size(), QSize(3, 3));
            return;
        }
        QVERIFY(transport.sent().isEmpty());
        // Inline text is decoded inside load(), so exactly one of the two signals has already
        // fired.
        QCOMPARE(complete.size(), decodes ? 1 : 0);
        QCOMPARE(error.size(), decodes ? 0 : 1);
        if (decodes)
            QCOMPARE(loader.picture().size(), QSize(7, 5));
    }

    void aPathNeverLeavesTheServer()
    {
        // A base without its slash would let "@host" pick another server.
        engine::services::Services::servers().apiBase = "http://api.test";
        // Joined without a slash, the text before @ would become user info and the text after it
        // the host. address() gives an empty string instead; with the slash, as below, the @ is
        // just part of the path.
        QCOMPARE(QuestionPicture::address("~/@evil.test/a.png"), QString());
        engine::services::Services::servers().apiBase = "http://api.test/";
        QCOMPARE(QuestionPicture::address("~/@evil.test/a.png"),
                 QStringLiteral("http://api.test/@evil.test/a.png"));
        PictureLoader loader(Global::pictureFetch());
        QSignalSpy error(&loader, &PictureLoader::error);
        engine::services::Services::servers().apiBase = "";
        // Without a base the path gives no usable address, and load() reports that through error
        // before it returns.
        QuestionPicture::load(loader, "~/QuestionImg/a.png");
        QCOMPARE(error.size(), 1);
    }

    // An entry is judgement, value and id parted by (qxanswer), and ($^*) stands between entries.
    void buildsTheAnswerRecord_data()
    {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("record");
        const QStringList ids{"q0", "q1", "q2"};
        QTest::newRow("nothing held: empty, not sent") << QList<int>{} << QStringList{} << "";
        QTest::newRow("one answer, no final entry separator")
            << QList<int>{0} << QStringList{"A"} << "true(qxanswer)A(qxanswer)q0";
        QTest::newRow("a comma becomes a part separator")
            << QList<int>{1} << QStringList{"A,B"} << "true(qxanswer)A|qxanswer|B(qxanswer)q1";
        QTest::newRow("a value holding | is sent whole")
            << QList<int>{0} << QStringList{"5|五"} << "true(qxanswer)5|五(qxanswer)q0";
        QTest::newRow("and one holding |qx|")
            << QList<int>{0} << QStringList{"a|qx|b"} << "true(qxanswer)a|qx|b(qxanswer)q0";
        // Held as 2 then 0, written as q0 then q2. The empty value at 0 leaves two separators side
        // by side, so the entry keeps its three parts.
        QTest::newRow("in position order, gaps left out")
            << QList<int>{2, 0} << QStringList{"C", ""}
            << "true(qxanswer)(qxanswer)q0($^*)true(qxanswer)C(qxanswer)q2";
        // Three ids are passed in, so position 5 has no id to be saved under.
        QTest::newRow("a position past the ids is left out")
            << QList<int>{0, 5} << QStringList{"A", "B"} << "true(qxanswer)A(qxanswer)q0";
    }
    void buildsTheAnswerRecord()
    {
        QFETCH(QList<int>, positions);
        QFETCH(QStringList, values);
        QFETCH(QString, record);
        HeldAnswers held;
        for (int i = 0; i < positions.size(); ++i)
            held.hold(positions.at(i), true, values.at(i));
        QCOMPARE(held.record({"q0", "q1", "q2"}), record);
    }

    void holdsJudgementAndValueAsAPair()
    {
        HeldAnswers held;
        held.hold(0, false, "1|2");
        held.hold(3, true, "对,错");
        // A negative position is ignored: the count below stays at 2.
        held.hold(-1, true, "x");
        QCOMPARE(held.count(), 2);
        QCOMPARE(held.rightCount(), 1);
        QVERIFY(!held.has(1));
        // Shown again exactly as it was given, whatever separators it holds.
        QCOMPARE(held.at(0)->value, QStringLiteral("1|2"));
        QVERIFY(!held.at(0)->isRight);
        // Positions 1 and 2 are empty, so b and c do not appear. The comma is rewritten in the
        // record only, and the | of the first value stays as it is.
        QCOMPARE(held.record({"a", "b", "c", "d"}),
                 QStringLiteral("false(qxanswer)1|2(qxanswer)a($^*)true(qxanswer)对|qxanswer|错(qxanswer)d"));
        // Holding a position again replaces judgement and value together.
        held.hold(0, true, "3");
        QCOMPARE(held.at(0), (HeldAnswer{true, "3"}));
    }
};

std::unique_ptr<QObject> makeRecordTests()
{
    return std::make_unique<TestRecords>();
}

#include "tst_records.moc"
