/*
 * Checks how a lesson path becomes a web address and back, which addresses templates may load
 * from, and what the text and picture loaders accept. An address carries its path as Base64 of a
 * small JSON object after "value=", so the encoding, reading, rewriting and request tests all turn
 * on that one format. Most tests are pure string checks against a made-up base address. One goes
 * through the fixture's server to show that an encoded path arrives unchanged and that a refused
 * address is never asked for.
 */
#include "TemplateTests.h"

#include "support/app/TemplateFixture.h"

#include "templates/LessonAddress.h"
#include "templates/LessonLoads.h"
#include "templates/LessonOrigin.h"

#include <QBuffer>
#include <QJsonArray>
#include <QTest>

namespace {

const QString kBase = QStringLiteral("http://api.x.com/res/");

QString b64(const QByteArray &json)
{
    return QString::fromLatin1(json.toBase64());
}

} // namespace

// Lesson-file addresses, and where templates may fetch them from.
class TestLessonAddress : public QObject
{
    Q_OBJECT
private slots:
    void encodesThePathAndType()
    {
        const QString url = LessonAddress::encode(QStringLiteral("语文/小河的歌.swf"), kBase);
        QVERIFY(url.startsWith(kBase + "GetResource.aspx?value="));
        // The 6 is the length of "value=". The decoded bytes are compared as text, so key order
        // and the lack of spaces matter too.
        const QByteArray json = QByteArray::fromBase64(url.mid(url.indexOf("value=") + 6).toLatin1());
        QCOMPARE(json, QStringLiteral("{\"path\":\"语文/小河的歌.swf\",\"type\":\"GetMovie\"}").toUtf8());
    }

    void readsThePath_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        const QString page = kBase + "GetResource.aspx?value=";
        QTest::newRow("path first") << page + b64("{\"path\":\"a/b.swf\",\"type\":\"GetMovie\"}")
                                    << "a/b.swf";
        QTest::newRow("type first") << page + b64("{\"type\":\"GetMovie\",\"path\":\"a/b.swf\"}")
                                    << "a/b.swf";
        QTest::newRow("Chinese path")
            << page + b64(QStringLiteral("{\"path\":\"英语/三年级/Tom的花园.swf\"}").toUtf8())
            << QStringLiteral("英语/三年级/Tom的花园.swf");
        // The part between the two "value=" would decode to the path p by itself, yet no path is
        // read, because the second "value=zz" is not cut off.
        QTest::newRow("the first value= counts") << kBase + "x?value=" + b64("{\"path\":\"p\"}") + "value=zz"
                                                 << "";
        QTest::newRow("no value") << kBase + "GetResource.aspx"
                                  << "";
        QTest::newRow("not Base64") << page + "@@@"
                                    << "";
        QTest::newRow("not JSON") << page + b64("path=a") << "";
        // Valid JSON with a number where the text belongs counts as no path; the 3 is not turned
        // into "3".
        QTest::newRow("path not a text") << page + b64("{\"path\":3}") << "";
    }
    void readsThePath()
    {
        QFETCH(QString, url);
        QFETCH(QString, path);
        const std::optional<QString> read = LessonAddress::readPath(url);
        QCOMPARE(read.value_or(QString()), path);
        // A failed read must give an empty optional, not an optional holding an empty text;
        // value_or() above would hide that difference.
        QCOMPARE(read.has_value(), !path.isEmpty());
    }

    void replacesTheFirstSwf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        // The dot goes with the extension and nothing is put between: "a/lesson" + "page1.png". A
        // replacement that needs a dot brings its own, as ".txt" does below.
        QTest::newRow("page") << "a/lesson.swf"
                              << "page1.png"
                              << "a/lessonpage1.png";
        QTest::newRow("two .swf: the first only") << "a.swf/b.swf"
                                                  << ".txt"
                                                  << "a.txt/b.swf";
        // A path without ".swf" comes back unchanged.
        QTest::newRow("none") << "a/lesson.mp4"
                              << ".txt"
                              << "a/lesson.mp4";
        QTest::newRow("Chinese") << QStringLiteral("英语/Tom的花园.swf") << "sound1.mp3"
                                 << QStringLiteral("英语/Tom的花园sound1.mp3");
    }
    void replacesTheFirstSwf()
    {
        QFETCH(QString, path);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(LessonAddress::replaceFirstSwf(path, replacement), result);
    }

    // The rewrite works on the path inside the Base64, putting " ios" before the first ".swf"
    // only, so the part of the address before "value=" stays the same. An address without a value
    // is returned as it came, even if it ends in ".swf".
    void rewritesForTheTablet()
    {
        const QString url = LessonAddress::encode(QStringLiteral("拼音/a.swf/b.swf"), kBase);
        const QString ios = LessonAddress::iosRewrite(url);
        QCOMPARE(ios.left(ios.indexOf("value=")), url.left(url.indexOf("value=")));
        QCOMPARE(LessonAddress::readPath(ios).value_or(QString()), QStringLiteral("拼音/a ios.swf/b.swf"));
        QCOMPARE(LessonAddress::iosRewrite(kBase + "plain.swf"), kBase + "plain.swf");
    }

    // The Base64 travels as the transport's value, which percent-encodes it; the address keeps it
    // as it is.
    void sendsTheBase64AsTheValue()
    {
        const QString url = kBase + "GetResource.aspx?value=ab+c/d==";
        const engine::net::HttpRequest r = LessonAddress::request(url);
        // The split falls right after "value=", so the address keeps the name and the value starts
        // with the first Base64 character. A bare "+" in a query is often read as a space, which
        // is why the value has to be handed over separately for encoding.
        QCOMPARE(r.address, kBase + "GetResource.aspx?value=");
        QCOMPARE(r.value.value_or(QString()), QStringLiteral("ab+c/d=="));
    }

    void originIsTheMainApiServer_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("under the base") << kBase + "GetResource.aspx?value=e30=" << true;
        QTest::newRow("deeper") << kBase + "lessons/a.swf" << true;
        QTest::newRow("host in capitals") << "http://API.X.COM/res/a.swf" << true;
        // Port 80 is the default for http, so naming it gives the same origin as leaving it out.
        QTest::newRow("explicit default port") << "http://api.x.com:80/res/a.swf" << true;
        QTest::newRow("look-alike host") << "http://api.x.com.evil/res/a.swf" << false;
        QTest::newRow("look-alike host, prefix text") << "http://api.x.com.evil/" << false;
        // What stands before "@" is user info; the host here is evil.com, although the text begins
        // like the base.
        QTest::newRow("user info") << "http://api.x.com@evil.com/res/a.swf" << false;
        QTest::newRow("another scheme") << "https://api.x.com/res/a.swf" << false;
        QTest::newRow("another port") << "http://api.x.com:8080/res/a.swf" << false;
        QTest::newRow("beside the base path") << "http://api.x.com/other/a.swf" << false;
        // "resources" begins with "res" but not with "res/": the folder has to match as a whole.
        QTest::newRow("base path as a prefix") << "http://api.x.com/resources/a.swf" << false;
        // The text starts with the base, but ".." resolves to /secret.swf, which lies outside it.
        QTest::newRow("climbing out") << "http://api.x.com/res/../secret.swf" << false;
        QTest::newRow("relative") << "swf/temp/KWLDMB.swf" << false;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void originIsTheMainApiServer()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(LessonOrigin::allowed(url, kBase), allowed);
    }

    // Against the stand-in server: paths whose Base64 holds "+" and "/" arrive as they were sent,
    // and an address elsewhere never reaches the transport.
    void plusAndSlashArriveIntact()
    {
        qxtest::TemplateFixture f;
        const QString path = QStringLiteral("英语/三年级/第一单元/课文朗读/Tom的花园.txt");
        const QString url = LessonAddress::encode(path);
        const QString value = url.mid(url.indexOf("value=") + 6);
        // Guards the test's own premise: with a path whose Base64 held neither character, the rest
        // would pass without proving anything.
        QVERIFY(value.contains('+') || value.contains('/'));
        // Declared after the fixture, so it is destroyed first, while the fixture still exists.
        QObject owner;
        auto *load = new TextLoad(&owner);
        QString text;
        bool failed = false;
        load->start(
            url, [&](const QString &t) { text = t; }, [&] { failed = true; });
        QVERIFY(f.waitUntil([&] { return !text.isEmpty() || failed; }));
        QVERIFY(text.contains("labelArray"));
        QCOMPARE(f.asked(), QStringList{path});

        auto *elsewhere = new PictureLoad(&owner);
        bool refused = false;
        elsewhere->start(
            QStringLiteral("swf/temp/KWLDMB.swf"), [](const QImage &) {}, [&] { refused = true; });
        // Waits because the refusal may come through the event loop. The count of asked paths must
        // then still be 1, from the text load above.
        QVERIFY(f.waitUntil([&] { return refused; }));
        QCOMPARE(f.asked().size(), 1);
    }

    void picturesArePngWithinTheCaps()
    {
        QVERIFY(!PictureLoad::decode(templatetest::png(20, 10)).isNull());
        // One side over the limit is enough to refuse a picture, however small the other side is.
        QVERIFY(PictureLoad::decode(templatetest::png(PictureLoad::kMaxSide + 1, 4)).isNull());
        QImage jpeg(8, 8, QImage::Format_RGB32);
        jpeg.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        jpeg.save(&buffer, "JPG");
        // A JPEG is refused for its format, since 8 by 8 is well within the size limit.
        QVERIFY(PictureLoad::decode(bytes).isNull());
        QVERIFY(
            PictureLoad::decode(
                templatetest::movie({{"symbols", QJsonArray{QJsonObject{{"name", "root"}, {"frames", 1}}}}}))
                .isNull());
    }
};

TEMPLATE_TEST(TestLessonAddress)
#include "tst_lessonaddress.moc"
