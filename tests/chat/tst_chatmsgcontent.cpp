/*
 * Checks how a chat message is turned into one string and back, and what surrounds that string:
 * the WAV layout of a recording, the record kept for a message, and the requests that store it.
 * Most tests pair a data table with a short body that encodes, classifies or decodes and compares
 * the result. The decoding limits are shared, changeable state, so a test that alters them holds a
 * guard first. The last test works on global state and the fake transport, and therefore resets
 * both globals at its start and end.
 */
#include "Global.h"
#include "comm/Comm.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/ChatMsgRecord.h"
#include "comp/studyCircle/ChatMsgStore.h"
#include "comp/studyCircle/VoiceWav.h"

#include "support/FakeTransport.h"
#include "support/Fakes.h"
#include "support/app/RecordingOverlay.h"

#include "engine/base/Zlib.h"
#include "engine/services/Services.h"

#include <QBuffer>
#include <QImageWriter>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <vector>

using Kind = ChatMsgContent::Kind;
// Lets the kind travel through the QVariant behind QTest::addColumn and QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace and before the first
// use.
Q_DECLARE_METATYPE(ChatMsgContent::Kind)

namespace {

const QString kFarm = QStringLiteral("http://farm.test/");

// Fills the image with one colour, since the tests compare sizes and not pixels, and encodes it in
// memory so that no fixture files are needed.
QByteArray imageFile(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(240, 160, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A one-pixel GIF, written out by hand (Qt has no GIF writer).
const QByteArray kGif =
    QByteArray::fromHex("47494638396101000100800000ffffff0000002c00000000010001000002024401003b");

QString b64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// The offset counts bytes and is not checked, so the caller must know that four bytes follow it.
// Reading through Qt's little-endian helper keeps the result the same on any host and at unaligned
// offsets.
quint32 le32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Restores the decoding limits after a test changed them.
struct LimitsGuard
{
    // Copies the limits when the guard is created, so the guard must be declared before the first
    // change. The destructor also runs when a failed QVERIFY returns early, which keeps a lowered
    // limit from leaking into later tests.
    ChatMsgContent::Limits saved = ChatMsgContent::limits();
    ~LimitsGuard() { ChatMsgContent::limits() = saved; }
};

} // namespace

// The text of a chat message in each of its forms, and the voice recording's WAV layout.
class TestChatMsgContent : public QObject
{
    Q_OBJECT
private slots:
    void typedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("utf8Bytes"); // -1: nothing is sent
        // Three characters of three UTF-8 bytes each make 9. The next row adds up to 6 + 1 + 4 + 1
        // + 3 + 1 = 16.
        QTest::newRow("Chinese, three bytes a character") << QStringLiteral("学习圈") << 9;
        QTest::newRow("mixed") << QStringLiteral("明天 8:00 见!") << 16;
        QTest::newRow("a single space is sent") << QStringLiteral(" ") << 1;
        QTest::newRow("blank lines are sent") << QStringLiteral("\n\n") << 2;
        QTest::newRow("empty sends nothing") << QString() << -1;
    }
    void typedText()
    {
        QFETCH(QString, typed);
        QFETCH(int, utf8Bytes);
        const auto msg = ChatMsgContent::fromText(typed);
        // An empty input yields an empty optional, so the test has to leave before the
        // dereferences below.
        if (utf8Bytes < 0) {
            QVERIFY(!msg);
            return;
        }
        QVERIFY(msg);
        // The size is taken after undoing the Base64, so it counts the UTF-8 bytes of the text and
        // not the longer encoded form.
        QCOMPARE(QByteArray::fromBase64(msg->toLatin1()).size(), utf8Bytes);
        QCOMPARE(*msg, b64(typed.toUtf8()));
        QCOMPARE(ChatMsgContent::kindOf(*msg, kFarm), Kind::Text);
        QCOMPARE(ChatMsgContent::text(*msg), std::optional<QString>(typed));
    }

    // The asterisk is outside the Base64 alphabet. QByteArray::fromBase64 skips such characters by
    // default, so this holds the decoder to rejecting the whole text instead of returning a
    // shortened one.
    void damagedTextIsNotRead() { QVERIFY(!ChatMsgContent::text(QStringLiteral("5L2g*5aW9"))); }

    void reading_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<Kind>("kind");
        // The payload decodes to two bytes, too few for a complete zlib stream. That is enough
        // here because the kind is decided from the marker, without decoding what follows.
        const QString voice = ChatMsgContent::VOICE + "eJw=";
        QTest::newRow("text") << b64("你好") << Kind::Text;
        QTest::newRow("voice") << voice << Kind::Voice;
        QTest::newRow("picture") << ChatMsgContent::PICTURE + "/9j/" << Kind::Picture;
        QTest::newRow("gif") << ChatMsgContent::GIF + "R0lG" << Kind::Picture;
        QTest::newRow("marker not at the start") << "AAAA" + ChatMsgContent::VOICE + "eJw=" << Kind::Voice;
        QTest::newRow("voice wins over picture") << ChatMsgContent::PICTURE + voice << Kind::Voice;
        QTest::newRow("stored file") << kFarm + "File/20240506/a1.txt" << Kind::StoredFile;
        QTest::newRow("stored file without .txt is text") << kFarm + "File/20240506/a1" << Kind::Text;
        QTest::newRow("another server's file is text") << "http://other.test/File/a1.txt" << Kind::Text;
        QTest::newRow("the farm server outside File/ is text") << kFarm + "Fram/a1.txt" << Kind::Text;
        // Has every part of a stored file's address, yet counts as a picture: markers are looked
        // for before the address is considered.
        QTest::newRow("a stored file that names a marker") << kFarm + "File/[type=gif].txt" << Kind::Picture;
    }
    void reading()
    {
        QFETCH(QString, msg);
        QFETCH(Kind, kind);
        QCOMPARE(ChatMsgContent::kindOf(msg, kFarm), kind);
    }

    void storedFileBodies()
    {
        // kindOfBody takes no farm base, which is why an address inside a fetched body comes out
        // as plain text and cannot lead to a second fetch.
        QCOMPARE(ChatMsgContent::kindOfBody(ChatMsgContent::fromGif(kGif)), Kind::Picture);
        QCOMPARE(ChatMsgContent::kindOfBody(ChatMsgContent::VOICE + "eJw="), Kind::Voice);
        QCOMPARE(ChatMsgContent::kindOfBody(b64("文字")), Kind::Text);
        // A body is never read as another address.
        QCOMPARE(ChatMsgContent::kindOfBody(kFarm + "File/a.txt"), Kind::Text);
    }

    void voiceIsAZlibStreamOfTheWav()
    {
        // At 44100 samples a second this is a tenth of a second of sound. The sine gives the
        // compressor varying data, and 4410 samples become 44 + 8820 = 8864 bytes of WAV.
        std::vector<float> samples(4410);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(std::sin(double(i) / 10.0) * 0.8);
        const QByteArray wav = VoiceWav::fromSamples(samples);
        const QString msg = ChatMsgContent::fromVoice(wav);
        QVERIFY(msg.startsWith(ChatMsgContent::VOICE));
        const QByteArray stream = QByteArray::fromBase64(msg.mid(ChatMsgContent::VOICE.size()).toLatin1());
        // RFC 1950: a two-byte header (method 8, check bits) and the Adler-32 of the WAV at the end.
        QCOMPARE(quint8(stream.at(0)) & 0x0f, 8);
        // The two header bytes, read as one big-endian number, must be a multiple of 31. For 0x78
        // 0x9c that is 30876 = 31 * 996.
        QCOMPARE((quint8(stream.at(0)) * 256 + quint8(stream.at(1))) % 31, 0);
        // The inner call with a null buffer returns Adler-32's starting value, which then seeds
        // the sum over the whole WAV, header included.
        const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(wav.constData()),
                                    uInt(wav.size()));
        QCOMPARE(qFromBigEndian<quint32>(stream.constData() + stream.size() - 4), quint32(adler));
        QCOMPARE(ChatMsgContent::voice(msg), std::optional<QByteArray>(wav));
    }

    void voiceInflatesOnlyUpToTheLimit()
    {
        LimitsGuard guard;
        ChatMsgContent::limits().maxVoiceBytes = 64 * 1024;
        // A small message that would inflate to 16 MiB.
        const QString bomb =
            ChatMsgContent::VOICE + b64(engine::base::zlibDeflate(QByteArray(16 * 1024 * 1024, '\0'), 9));
        // Shows that the encoded message itself is below the limit, so the refusal that follows
        // has to come from the inflated size and not from the length of the message.
        QVERIFY(bomb.size() < 64 * 1024);
        QVERIFY(!ChatMsgContent::voice(bomb));
        // The limit is inclusive: 65536 bytes come back whole and 65537 are refused, not cut
        // short. fromVoice takes plain bytes here, so the content need not be a WAV.
        const QByteArray atLimit(64 * 1024, 'x');
        QCOMPARE(ChatMsgContent::voice(ChatMsgContent::fromVoice(atLimit)),
                 std::optional<QByteArray>(atLimit));
        QVERIFY(!ChatMsgContent::voice(ChatMsgContent::fromVoice(atLimit + "x")));
        QVERIFY(!ChatMsgContent::voice(ChatMsgContent::VOICE + b64("not zlib")));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QSize>("size"); // invalid: refused
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        // JPEG is lossy, so the size is the property that can be compared exactly.
        QTest::newRow("camera photo as JPEG") << ChatMsgContent::fromPicture(photo) << QSize(64, 48);
        QTest::newRow("album PNG") << ChatMsgContent::PICTURE + b64(imageFile({30, 20}, "png"))
                                   << QSize(30, 20);
        QTest::newRow("gif, first frame") << ChatMsgContent::fromGif(kGif) << QSize(1, 1);
        // The marker is removed wherever it stands, just as it is recognised at any position; what
        // remains must be the clean Base64 of the image.
        QTest::newRow("marker after the data")
            << b64(imageFile({8, 8}, "png")) + ChatMsgContent::GIF << QSize(8, 8);
        QTest::newRow("not an image") << ChatMsgContent::PICTURE + b64("hello") << QSize();
        // A valid image that Qt can read, refused for its format alone. A sender may still pick
        // such a file, since pictureToSend converts it.
        QTest::newRow("an image of another format")
            << ChatMsgContent::PICTURE + b64(imageFile({8, 8}, "bmp")) << QSize();
        // Only two pixels high, so the file stays small and the width is what gets it refused. The
        // row relies on the default side limit being below 4097.
        QTest::newRow("wider than the limit")
            << ChatMsgContent::PICTURE + b64(imageFile({4097, 2}, "png")) << QSize();
        QTest::newRow("damaged Base64") << ChatMsgContent::PICTURE + "iVBO!!" << QSize();
    }
    void pictures()
    {
        QFETCH(QString, msg);
        QFETCH(QSize, size);
        const auto image = ChatMsgContent::picture(msg);
        // The size column doubles as the verdict: a default QSize is invalid and stands for a
        // message that must be refused.
        QCOMPARE(image.has_value(), size.isValid());
        if (image)
            QCOMPARE(image->size(), size);
    }

    void pictureOverTheByteLimitIsRefusedBeforeDecoding()
    {
        LimitsGuard guard;
        const QString msg = ChatMsgContent::PICTURE + b64(imageFile({200, 200}, "png"));
        // The same message is accepted under the default limits first, which ties the two refusals
        // below to the lowered byte limit.
        QVERIFY(ChatMsgContent::picture(msg));
        ChatMsgContent::limits().maxPictureBytes = 100;
        QVERIFY(!ChatMsgContent::pictureBytes(msg));
        QVERIFY(!ChatMsgContent::picture(msg));
    }

    void wavHeader_data()
    {
        QTest::addColumn<int>("samples");
        QTest::newRow("empty") << 0;
        QTest::newRow("one sample") << 1;
        QTest::newRow("ten seconds") << 441000;
    }
    void wavHeader()
    {
        QFETCH(int, samples);
        const std::vector<float> pcm(size_t(samples), 0.25f);
        const QByteArray wav = VoiceWav::fromSamples(pcm);
        // Each mono sample takes two bytes, so ten seconds are 882000 bytes of data in a file of
        // 882044. With no samples the header stands alone at 44 bytes.
        const quint32 n = quint32(samples) * 2;
        QCOMPARE(wav.size(), qsizetype(n) + 44);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // A recording stores its full file length in this field, n + 44. The copy made for
        // playback carries n + 36 instead, as a later test checks.
        QCOMPARE(le32(wav, 4), n + 44);
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        // The format block: 16 bytes long, PCM, one channel, 44100 samples a second, 44100 * 2 =
        // 88200 bytes a second, 2 bytes a frame, 16 bits a sample.
        QCOMPARE(le32(wav, 16), 16u);
        QCOMPARE(le16(wav, 20), 1);
        QCOMPARE(le16(wav, 22), 1);
        QCOMPARE(le32(wav, 24), 44100u);
        QCOMPARE(le32(wav, 28), 88200u);
        QCOMPARE(le16(wav, 32), 2);
        QCOMPARE(le16(wav, 34), 16);
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        QCOMPARE(le32(wav, 40), n);
        // samplesOf returns raw bytes, so the size is twice the sample count. For an empty
        // recording it still holds a value, an array of length 0.
        QCOMPARE(VoiceWav::samplesOf(wav)->size(), qsizetype(n));
    }

    void samplesAreTruncated_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("sample");
        // The scale is 32767 in both directions and the fraction is dropped toward zero: 0.5 gives
        // 16383.5 and becomes 16383, -0.5 becomes -16383, and 0.99999 gives about 32766.7 and
        // becomes 32766. Louder input is clamped first, so it cannot wrap round to a negative
        // sample.
        QTest::newRow("1") << 1.0f << 32767;
        QTest::newRow("-1") << -1.0f << -32767;
        QTest::newRow("0.5") << 0.5f << 16383;
        QTest::newRow("-0.5") << -0.5f << -16383;
        QTest::newRow("just under a step") << 0.99999f << 32766;
        QTest::newRow("louder than the range") << 1.5f << 32767;
    }
    void samplesAreTruncated()
    {
        QFETCH(float, value);
        QFETCH(int, sample);
        QCOMPARE(int(VoiceWav::sampleOf(value)), sample);
        const QByteArray wav = VoiceWav::fromSamples(std::vector<float>{value});
        // The first sample starts right after the 44-byte header, so this checks the writer as
        // well as the conversion.
        QCOMPARE(int(qFromLittleEndian<qint16>(wav.constData() + 44)), sample);
    }

    void readingAWavGoesByTheDataLength()
    {
        const QByteArray wav = VoiceWav::fromSamples(std::vector<float>(100, 0.1f));
        // A data length beyond the bytes present is clamped to them.
        QByteArray cut = wav.left(44 + 50);
        QCOMPARE(VoiceWav::samplesOf(cut)->size(), 50);
        QByteArray shorter = wav;
        // Declares 20 bytes while 200 are present. Together with the cut file above, the rule is
        // that the smaller of the declared and the present length wins.
        qToLittleEndian<quint32>(20, shorter.data() + 40);
        QCOMPARE(VoiceWav::samplesOf(shorter)->size(), 20);
        QByteArray notWav = wav;
        notWav.replace(8, 4, "AVI ");
        QVERIFY(!VoiceWav::samplesOf(notWav));
        // One byte short of a full header, so it is refused before any field is read.
        QVERIFY(!VoiceWav::samplesOf(wav.left(43)));
    }

    void playbackHeaderIsTheStandardOne()
    {
        const QByteArray wav = VoiceWav::fromSamples(std::vector<float>(100, 0.1f));
        QCOMPARE(le32(wav, 4), 200u + 44);
        const QByteArray played = *VoiceWav::forPlayback(wav);
        QCOMPARE(le32(played, 4), 200u + 36);
        QCOMPARE(le32(played, 40), 200u);
        QCOMPARE(played.mid(44), wav.mid(44));
        // An empty recording has nothing to play and is refused, although samplesOf accepts its
        // header.
        QVERIFY(!VoiceWav::forPlayback(VoiceWav::fromSamples(std::vector<float>{})));
    }

    // A stored file is fetched only from the store's own folder.
    void storedFileAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("safe");
        QTest::newRow("the store's file") << kFarm + "File/20240506/m7.txt" << true;
        QTest::newRow("letters, digits, _ and -") << kFarm + "File/a_B-9.txt" << true;
        // Begins with the store's folder and ends in .txt, so comparing prefix and suffix would
        // let it through. The query row has the same shape; both show that the characters in
        // between are checked too.
        QTest::newRow("up and out") << kFarm + "File/../Fram/friendInterface.aspx.txt" << false;
        QTest::newRow("a query") << kFarm + "File/m7.txt?x=1.txt" << false;
        QTest::newRow("an escape") << kFarm + "File/%2e%2e/m7.txt" << false;
        QTest::newRow("two slashes") << kFarm + "File//m7.txt" << false;
        QTest::newRow(".txt in the middle") << kFarm + "File/m7.txt/more" << false;
        QTest::newRow("another server") << "http://elsewhere.test/File/m7.txt" << false;
        QTest::newRow("nothing before .txt") << kFarm + "File/.txt" << false;
    }
    void storedFileAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, safe);
        QCOMPARE(ChatMsgContent::isSafeStoredFile(address, kFarm), safe);
    }

    void thumbnailsAreDecodedSmall()
    {
        const QString msg = ChatMsgContent::PICTURE + b64(imageFile({1000, 500}, "jpeg"));
        const auto thumb = ChatMsgContent::thumbnail(msg, 200);
        QVERIFY(thumb);
        // The longer side is brought to 200 and the shape kept: 1000x500 is divided by 5. A
        // picture already within 200 keeps its size and is not enlarged.
        QCOMPARE(thumb->size(), QSize(200, 100));
        QCOMPARE(ChatMsgContent::thumbnail(ChatMsgContent::PICTURE + b64(imageFile({150, 80}, "png")), 200)
                     ->size(),
                 QSize(150, 80));
        QCOMPARE(ChatMsgContent::thumbnail(ChatMsgContent::GIF + b64(kGif), 200)->size(), QSize(1, 1));
        QVERIFY(!ChatMsgContent::thumbnail(ChatMsgContent::PICTURE + b64("not a picture"), 200));
    }

    void ownPicturesAreBroughtDownToWhatReceiversShow()
    {
        LimitsGuard guard;
        // A low side limit lets small test images go over it: 600x150 is halved to 300x75.
        ChatMsgContent::limits().maxPictureSide = 300;
        QCOMPARE(ChatMsgContent::pictureToSend(imageFile({600, 150}, "png"))->size(), QSize(300, 75));
        QCOMPARE(ChatMsgContent::pictureToSend(imageFile({120, 90}, "bmp"))->size(), QSize(120, 90));
        QVERIFY(!ChatMsgContent::pictureToSend("junk"));
        // Receivers refuse what is over the side.
        QVERIFY(!ChatMsgContent::decodePicture(imageFile({600, 150}, "png")));
    }

    void liveFrameAsARecord()
    {
        const QJsonObject frame{{"ICardNo", "10001"},
                                {"YCardNo", "10002"},
                                {"Msg", "5L2g5aW9"},
                                {"DateTime", "2024/5/6 7:08:09"},
                                {"Fun", "LS"}};
        const ChatMsgRecord r = ChatMsgRecord::fromLiveFrame(frame, "10001");
        // The frame names the receiving pupil in ICardNo and the sender in YCardNo. The record
        // holds them the other way round, sender first, and leaves out Fun.
        QCOMPARE(r.ICardNo, QStringLiteral("10002"));
        QCOMPARE(r.YCardNo, QStringLiteral("10001"));
        QCOMPARE(r.toJson(), (QJsonObject{{"ICardNo", "10002"},
                                          {"YCardNo", "10001"},
                                          {"Msg", "5L2g5aW9"},
                                          {"DateTime", "2024/5/6 7:08:09"}}));
        // The chat screen's own echo has no receiver.
        const ChatMsgRecord echo{"10001", {}, "x", "2024/5/6 7:8:9"};
        QVERIFY(!echo.toJson().contains("YCardNo"));
        // A number where a string is expected is dropped and not converted, which leaves the
        // default record.
        QCOMPARE(ChatMsgRecord::fromJson(QJsonObject{{"ICardNo", 5}}), ChatMsgRecord{});
    }

    void storeRequests()
    {
        QTemporaryDir dir;
        Global::reset();
        Comm::reset();
        qxtest::installFakes(dir.path());
        const engine::services::Services::Scope services;
        engine::services::Services::servers().farmBase = kFarm;
        qxtest::RecordingOverlay overlay;
        auto &transport = qxtest::fakeTransport();
        transport.script("SocketServer.aspx", qxtest::FakeTransport::Answer::text(kFarm + "File/x/1.txt"));

        ChatMsgStore::storeOffline("10001", "10002", "5L2g");
        // Counted without running the event loop, so the request has to be handed to the transport
        // before storeOffline returns.
        QCOMPARE(transport.sent().size(), 1);
        const engine::net::HttpRequest lx = transport.sent().at(0).request;
        QCOMPARE(lx.method, engine::net::HttpRequest::Method::PostForm);
        QCOMPARE(lx.address, kFarm + "SocketServer.aspx?");
        QCOMPARE(
            QJsonDocument::fromJson(lx.value->toUtf8()).object(),
            (QJsonObject{{"ICardNo", "10001"}, {"YCardNo", "10002"}, {"LSContent", "5L2g"}, {"Fun", "LX"}}));
        // Hiding the loading sign marks the end of the request, and it is hidden although it was
        // never shown.
        QTRY_COMPARE(overlay.loadingHides, 1);
        QCOMPARE(overlay.loadingShows, 0);

        QJsonObject stored;
        // The record handed back carries the address the server answered with in Msg, in place of
        // the text. The callback writes to a local variable, so the test must wait for it before
        // leaving.
        ChatMsgStore::storeHistory("10001", "10002", "5L2g", nullptr,
                                   [&](const QJsonObject &r) { stored = r; });
        QTRY_VERIFY(!stored.isEmpty());
        QCOMPARE(
            stored,
            (QJsonObject{
                {"ICardNo", "10001"}, {"YCardNo", "10002"}, {"Fun", "LS"}, {"Msg", kFarm + "File/x/1.txt"}}));
        QCOMPARE(overlay.loadingShows, 0);

        // A failed store tells the pupil, over the GPU layer.
        transport.script("SocketServer.aspx", qxtest::FakeTransport::Answer::failure());
        ChatMsgStore::storeOffline("10001", "10002", "5L2g");
        QTRY_COMPARE(overlay.noticeTexts(), QStringList{"无法连接服务器"});
        QVERIFY(overlay.notices.last().isGpuLayer);
        Comm::reset();
        Global::reset();
    }
};

// Builds the test object on demand and hands its ownership to the caller.
std::unique_ptr<QObject> makeChatMsgContentTests()
{
    return std::make_unique<TestChatMsgContent>();
}

#include "tst_chatmsgcontent.moc"
