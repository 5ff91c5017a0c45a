/*
 * Tests chat bubbles singly, outside the chat screen: CountingScreen takes its place and notes
 * restack requests and touch locking. bubble() puts a message on the fixture's stage, and settle()
 * waits for pictures and stored files, which load in the background. The helpers build message
 * strings from encoded image and voice data, so the bubbles run their real decoding. The fixture
 * gives the stage, the transport and the fake sound; its open() is not used here.
 */
#include "StudyCircleFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comp/studyCircle/ChatItem.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/VoiceWav.h"
#include "overlay/PicturePanel.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/display/Stage.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>
#include <QThreadPool>

namespace {

// A single flat colour is enough, since the tests compare sizes and not pixels. The buffer writes
// straight into the returned array.
QByteArray encoded(int w, int h, const char *format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(250, 180, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// The smallest GIF: one white pixel.
QByteArray tinyGif()
{
    static const unsigned char bytes[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                          0x00, 0x80, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00,
                                          0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                          0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // The length is passed explicitly because the data holds zero bytes, at which a C string would
    // end.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// A picture message is the PICTURE marker followed directly by the Base64 text of the encoded
// file.
QString pictureMsg(int w, int h, const char *format = "png")
{
    return ChatMsgContent::PICTURE + QString::fromLatin1(encoded(w, h, format).toBase64());
}

QString voiceMsg(int samples = 2205)
{
    return ChatMsgContent::fromVoice(VoiceWav::fromSamples(std::vector<float>(size_t(samples), 0.5f)));
}

// A chat screen that counts what the bubbles ask of it.
class CountingScreen : public QObject, public ChatScreen
{
public:
    QObject *screenObject() override { return this; }
    void openChat(const QString &, bool) override {}
    void acceptMsg(const QJsonObject &) override {}
    void updateHeadBtn() override {}
    QStringList headNames() const override { return {}; }
    void showHeadTip(int) override {}
    // The same card that bubble() writes as the sender of the partner's messages.
    QString currCardNo() const override { return "b"; }
    // A bubble calls this when its height has changed after loading, so the count shows both a
    // missing and a surplus request.
    void updateMsgPos() override { ++restacks; }
    QString currIcon() const override { return icon; }
    // Stays false as long as a picture viewer is open over the screen.
    void setScreenTouchable(bool t) override { touchable = t; }

    int restacks = 0;
    QString icon = "2";
    bool touchable = true;
};

} // namespace

// The bubbles: each form of a message, the sizes of texts and pictures, the voice, the viewer.
class TestBubbles : public QObject
{
    Q_OBJECT

    std::unique_ptr<StudyCircleFixture> f;
    std::unique_ptr<CountingScreen> screen;

    ChatItem *bubble(const QString &msg, ChatItem::Side side = ChatItem::Side::Other)
    {
        // The two branches have unrelated pointer types, so one is cast to the common base to give
        // the expression a type.
        ChatItem *b = side == ChatItem::Side::Mine ? static_cast<ChatItem *>(new MyItem(screen.get()))
                                                   : new OtherItem(screen.get());
        f->stage.gpu()->addChild(b);
        // The pupil's own bubbles are placed at the right edge of the message column, which is
        // 1127 wide, and the partner's at its left edge.
        b->setPosition(side == ChatItem::Side::Mine ? 1127 : 0, 0);
        ChatMsgRecord r;
        r.ICardNo = side == ChatItem::Side::Mine ? "10001" : "b";
        r.Msg = msg;
        r.DateTime = "2024/5/6 7:08:09";
        // Comes last, once the bubble is on the stage. It starts any loading, so the caller may
        // get a bubble that is still busy and should call settle() before looking at a picture or
        // a stored file.
        b->setMessage(r);
        return b;
    }
    void settle(ChatItem *b)
    {
        // Loading waits on worker threads in real time, not on the stage's clock. On a timeout the
        // macro leaves this helper alone; the test goes on but is already marked as failed.
        QTRY_VERIFY_WITH_TIMEOUT(!b->isLoading(), 10000);
        f->pump();
    }

private slots:
    void init()
    {
        f = std::make_unique<StudyCircleFixture>();
        screen = std::make_unique<CountingScreen>();
    }
    void cleanup()
    {
        screen.reset();
        f.reset();
    }

    void forms_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<int>("shows");
        QTest::addColumn<bool>("txtVisible");
        QTest::addColumn<QString>("txt");
        QTest::addColumn<bool>("voiceVisible");
        const QString farm = "http://farm.test/File/";
        QTest::newRow("text") << *ChatMsgContent::fromText("你好") << int(ChatItem::Shows::Text) << true
                              << "你好" << false;
        QTest::newRow("voice") << voiceMsg() << int(ChatItem::Shows::Voice) << false << "" << true;
        QTest::newRow("png") << pictureMsg(40, 30) << int(ChatItem::Shows::Picture) << false << "" << false;
        QTest::newRow("gif") << ChatMsgContent::fromGif(tinyGif()) << int(ChatItem::Shows::Picture) << false
                             << "" << false;
        // What follows the marker is no picture, so the bubble ends as PictureFailed with its own
        // notice, which differs from the one for a file that could not be loaded.
        QTest::newRow("marker before text that is no picture")
            << ChatMsgContent::PICTURE + "aGVsbG8=" << int(ChatItem::Shows::PictureFailed) << true
            << "图片加载失败" << false;
        // The message is just an address; the bubble fetches the file and shows its content as if
        // it had been the message. forms() scripts that content as a voice.
        QTest::newRow("stored voice")
            << farm + "20240506/m7.txt" << int(ChatItem::Shows::Voice) << false << "" << true;
        QTest::newRow("stored file that fails")
            << farm + "20240506/gone.txt" << int(ChatItem::Shows::LoadFailed) << true << "消息加载失败"
            << false;
        // The address begins with the right folder but climbs out of it again, so a check of the
        // beginning alone would let it through and send a request to friendInterface.
        QTest::newRow("stored file out of the folder")
            << farm + "../Fram/friendInterface.aspx?value=x.txt" << int(ChatItem::Shows::LoadFailed) << true
            << "消息加载失败" << false;
        QTest::newRow("address of another server")
            << "http://elsewhere.test/File/m7.txt" << int(ChatItem::Shows::LoadFailed) << true
            << "消息加载失败" << false;
        // An address inside the folder but without the .txt ending is treated as a failed load and
        // not shown as plain text.
        QTest::newRow("file address without .txt is a text")
            << farm + "m7" << int(ChatItem::Shows::LoadFailed) << true << "消息加载失败" << false;
    }
    void forms()
    {
        QFETCH(QString, msg);
        QFETCH(int, shows);
        QFETCH(bool, txtVisible);
        QFETCH(QString, txt);
        QFETCH(bool, voiceVisible);
        // Scripted before the bubble exists, because setting the message already sends the
        // request.
        f->transport().script("File/20240506/m7.txt", qxtest::FakeTransport::Answer::text(voiceMsg()));
        f->transport().script("File/20240506/gone.txt", qxtest::FakeTransport::Answer::failure());
        ChatItem *b = bubble(msg);
        settle(b);
        QCOMPARE(int(b->shows()), shows);
        QCOMPARE(b->txt()->visible(), txtVisible);
        if (txtVisible)
            QCOMPARE(b->txt()->text(), txt);
        QCOMPARE(b->voiceBtn()->visible(), voiceVisible);
        QCOMPARE(b->voiceTxt()->visible(), voiceVisible);
        if (voiceVisible) {
            QCOMPARE(b->voiceTxt()->text(), QStringLiteral("语音消息"));
            // The text is hidden for a voice but still sets the size of the bubble: 157 wide,
            // which makes the background 177 by the check below.
            QCOMPARE(b->txt()->width(), 157.0);
            QCOMPARE(b->voiceBtn()->currentFrame(), 0);
        }
        // Only the store's own files are fetched.
        const bool fetched = f->sent("elsewhere.test").size() + f->sent("friendInterface").size() > 0;
        QVERIFY(!fetched);
        // A picture is left out because its background follows the thumbnail and not the text.
        if (shows != int(ChatItem::Shows::Picture)) {
            QCOMPARE(b->msgBg()->width(), b->txt()->width() + 20);
            QCOMPARE(b->msgBg()->height(), b->txt()->height() + 20);
        }
        QCOMPARE(b->timeTxt()->text(), QStringLiteral("2024/5/6 7:08:09"));
    }

    void longTextWrapsAt1034()
    {
        ChatItem *shortOne = bubble(*ChatMsgContent::fromText("短"));
        ChatItem *b = bubble(*ChatMsgContent::fromText(QString(120, QChar(u'学'))));
        QCOMPARE(b->txt()->width(), 1034.0);
        // More than twice the height of a one-line text proves that the text was wrapped and not
        // cut off at 1034.
        QVERIFY(b->txt()->height() > 2 * shortOne->txt()->height());
        QCOMPARE(b->msgBg()->width(), 1054.0);
        QCOMPARE(b->msgBg()->height(), b->txt()->height() + 20);
        // The pupil's own: the text stands right-aligned inside its bubble.
        ChatItem *mine = bubble(*ChatMsgContent::fromText("你好"), ChatItem::Side::Mine);
        // The right end of the text is fixed at 147 from the background's x. A text 40 wide would
        // thus start at 162 - 40 - 15 = 107, and a longer one further left.
        QCOMPARE(mine->txt()->x(), mine->msgBg()->x() + 162 - mine->txt()->width() - 15);
    }

    void picturesAreThumbnailsAtMost200Wide_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QSizeF>("shown");
        // Scaled by 0.2 to the largest width of 200, keeping the proportions. The next row shows
        // that smaller pictures are not enlarged.
        QTest::newRow("1000 x 500") << 1000 << 500 << QSizeF(200, 100);
        QTest::newRow("150 wide stays") << 150 << 80 << QSizeF(150, 80);
        // 5000 is over the limit of 4096, so the picture is refused. The empty size stands for "no
        // thumbnail expected".
        QTest::newRow("a side over 4096") << 5000 << 50 << QSizeF();
    }
    void picturesAreThumbnailsAtMost200Wide()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QSizeF, shown);
        ChatItem *b = bubble(pictureMsg(w, h, "jpeg"));
        settle(b);
        if (shown.isEmpty()) {
            QCOMPARE(b->shows(), ChatItem::Shows::PictureFailed);
            return;
        }
        QVERIFY(b->thumbnail());
        QCOMPARE(QSizeF(b->thumbnail()->width(), b->thumbnail()->height()), shown);
        // Decoded at that size, not scaled down from the whole.
        QVERIFY(b->thumbnail()->texture()->page().width() <= 200);
        // The background leaves 20 more than the thumbnail both ways, so the 1000 x 500 picture
        // gets a bubble of 220 x 120.
        QCOMPARE(b->msgBg()->width(), shown.width() + 20);
        QCOMPARE(b->msgBg()->height(), shown.height() + 20);
        // Checked before the second bubble is made, as both would count on the same screen. The
        // height is known after decoding, so the messages below have to be moved once.
        QCOMPARE(screen->restacks, 1);
        QCOMPARE(b->thumbnail()->x(), b->txt()->x());

        ChatItem *mine = bubble(pictureMsg(w, h), ChatItem::Side::Mine);
        settle(mine);
        // The pupil's picture ends where the text is anchored, 10 inside the bubble's right end.
        const double bubbleRight = mine->msgBg()->bounds(mine->art()).right();
        QCOMPARE(mine->thumbnail()->x() + mine->thumbnail()->width(), bubbleRight - 10);
    }

    // The partner's bubble shows the pupil's avatar and the pupil's the partner's (so it always was).
    void avatarsAreSwapped()
    {
        // An id need not equal its frame: "7" ends on frame 3 and "x", which is no number, on
        // frame 0, while "2" gives frame 2. The values are set before the bubbles that read them
        // are made.
        Global::userinfo->insert("ImgId", "7");
        screen->icon = "x";
        QCOMPARE(bubble(*ChatMsgContent::fromText("a"))->photoMc()->currentFrame(), 3);
        QCOMPARE(bubble(*ChatMsgContent::fromText("b"), ChatItem::Side::Mine)->photoMc()->currentFrame(), 0);
        screen->icon = "2";
        QCOMPARE(bubble(*ChatMsgContent::fromText("c"), ChatItem::Side::Mine)->photoMc()->currentFrame(), 2);
    }

    void voiceInflatesOnFirstPlayAndRestarts()
    {
        auto &sound = qxtest::fakeSound();
        ChatItem *b = bubble(voiceMsg(4410));
        // Setting the message leaves the voice packed; the work is done at the first play.
        QVERIFY(!b->isVoiceInflated());
        f->stage.tap(b->voiceBtn());
        f->pump();
        QVERIFY(b->isVoiceInflated());
        QCOMPARE(sound.played().size(), 1);
        QVERIFY(b->isPlaying());
        QVERIFY(b->voiceBtn()->isPlaying());
        // The second tap starts it again from the beginning, on the same sound.
        f->stage.tap(b->voiceTxt());
        QCOMPARE(sound.played().size(), 2);
        QCOMPARE(sound.played().at(1).startMs, 0);
        // The first play must have ended before the second one sounds. Its channel may be gone by
        // now, so a null pointer counts as stopped.
        QVERIFY(!sound.played().at(0).channel || !sound.played().at(0).channel->isPlaying());
        // Ends the second play as if the sound had run out, which must also stop the button's
        // animation and return it to frame 0.
        qxtest::FakeSoundSystem::reachEnd(sound.played().at(1).channel);
        f->pump();
        QVERIFY(!b->isPlaying());
        QCOMPARE(b->voiceBtn()->currentFrame(), 0);
        QVERIFY(!b->voiceBtn()->isPlaying());
        // A voice that does not inflate says so and plays nothing.
        ChatItem *bad = bubble(ChatMsgContent::VOICE + "AAAA");
        // Called directly, without a tap. The count of plays stays at 2, so the broken voice never
        // reached the sound system.
        bad->playVoice();
        QCOMPARE(sound.played().size(), 2);
        QCOMPARE(bad->voiceTxt()->text(), QStringLiteral("消息加载失败"));
    }

    void viewerOpensOnATapAtTheSameHeight_data()
    {
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<bool>("opens");
        // The height of the release decides: 6 to the side still opens the viewer, 6 up or down
        // does not, so dragging the message list over a picture opens nothing.
        QTest::newRow("in place") << QPointF(0, 0) << true;
        QTest::newRow("sideways") << QPointF(6, 0) << true;
        QTest::newRow("lower") << QPointF(0, 6) << false;
        QTest::newRow("higher") << QPointF(0, -6) << false;
    }
    void viewerOpensOnATapAtTheSameHeight()
    {
        QFETCH(QPointF, move);
        QFETCH(bool, opens);
        ChatItem *b = bubble(pictureMsg(300, 200));
        settle(b);
        const QPointF at = f->stage.centreOf(b->thumbnail());
        f->stage.press(at);
        f->stage.move(at + move);
        f->stage.release(at + move);
        // Passes at once when no viewer is expected; the pump after it then gives a wrongly opened
        // one the chance to show up.
        QTRY_VERIFY_WITH_TIMEOUT(!opens || b->viewer(), 10000);
        f->pump();
        QCOMPARE(bool(b->viewer()), opens);
        QCOMPARE(screen->touchable, !opens);
        // The viewer shows the picture at its full 300 x 200, although the thumbnail it was opened
        // from is at most 200 wide.
        if (opens)
            QCOMPARE(b->viewer()->picture()->texture()->page().size(), QSize(300, 200));
    }

    // A history reload destroys the bubble under an open viewer: closing it still gives the screen its
    // touches back, and nothing runs on the dead bubble.
    void viewerOutlivingItsBubble()
    {
        ChatItem *b = bubble(pictureMsg(300, 200));
        settle(b);
        b->openViewer();
        QTRY_VERIFY_WITH_TIMEOUT(b->viewer(), 10000);
        QPointer<PicturePanel> viewer = b->viewer();
        QVERIFY(!screen->touchable);
        b->destroy();
        // Carries out the deferred deletion now, so the bubble is really gone, and not just
        // marked, when the viewer closes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(viewer);
        viewer->destroy();
        QVERIFY(screen->touchable);
    }

    void destroyDropsWhatIsStillLoading()
    {
        // Large enough that decoding is still running when setMessage() returns, which the next
        // line checks.
        QPointer<ChatItem> b = bubble(pictureMsg(2000, 1500, "jpeg"));
        QVERIFY(b->isLoading());
        b->destroy();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(b.isNull());
        // Lets the worker finish after the bubble is dead; the pump then delivers its result. No
        // restack may follow, as there is no bubble left to have grown.
        QThreadPool::globalInstance()->waitForDone();
        f->pump();
        QCOMPARE(screen->restacks, 0);
    }
};

// The class is visible in this file alone, so main.cpp reaches it through this function.
std::unique_ptr<QObject> makeBubbleTests()
{
    return std::make_unique<TestBubbles>();
}
#include "tst_bubbles.moc"
