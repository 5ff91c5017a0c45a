// --mode studyCircle [--popup NAME] [--screen WxH] [--scale 1|2] OUT.png: the study circle of the
// demo pupil 10001 as the stand-in servers fill it, after its opening chain. --popup contacts (the
// default: the friends' tab, one online), teachers, chat (a chat with a message of every form and a
// second tab with its tip), request (the waiting friend request), search (the user search with the
// pupils online), voice (a recording 4 s in), camera (the camera panel's live picture), viewer
// (the picture viewer on a chat photo).
#include "SnapshotMode.h"

#include "CommandLine.h"
#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "comp/studyCircle/ChatItem.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/FriendList.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "comp/studyCircle/StudyCircle.h"
#include "comp/studyCircle/VoiceWav.h"
#include "overlay/AppOverlay.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/device/Device.h"
#include "engine/device/Fonts.h"
#include "engine/display/Stage.h"
#include "engine/media/Camera.h"
#include "engine/media/FileDialogs.h"
#include "engine/media/MediaDevices.h"
#include "engine/media/Microphone.h"
#include "engine/services/Services.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

const QString kMe = QStringLiteral("10001");
const QString kFriend = QStringLiteral("10003");
const QString kAsker = QStringLiteral("10002");
const QString kOther = QStringLiteral("10004");

const QStringList kPopups = {"contacts", "teachers", "chat",   "request",
                             "search",   "voice",    "camera", "viewer"};

// A sunny field with a kite: the photo a pupil sends from the album.
QImage fieldPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h * 0.65);
    sky.setColorAt(0, QColor(0x7e, 0xc8, 0xf0));
    sky.setColorAt(1, QColor(0xd6, 0xf0, 0xff));
    p.fillRect(QRectF(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd2, 0x4a));
    p.drawEllipse(QPointF(w * 0.8, h * 0.2), h * 0.11, h * 0.11);
    p.setBrush(QColor(0xff, 0xff, 0xff, 220));
    for (const QPointF c : {QPointF(w * 0.22, h * 0.18), QPointF(w * 0.5, h * 0.3)}) {
        p.drawEllipse(c, h * 0.09, h * 0.05);
        p.drawEllipse(c + QPointF(h * 0.07, -h * 0.02), h * 0.07, h * 0.05);
    }
    QPainterPath hills;
    hills.moveTo(0, h * 0.7);
    hills.cubicTo(w * 0.25, h * 0.55, w * 0.5, h * 0.78, w, h * 0.62);
    hills.lineTo(w, h);
    hills.lineTo(0, h);
    p.setBrush(QColor(0x7c, 0xc5, 0x5a));
    p.drawPath(hills);
    for (int i = 0; i < 9; ++i) {
        p.setBrush(i % 2 ? QColor(0xff, 0x8a, 0xa8) : QColor(0xff, 0xf0, 0x6a));
        p.drawEllipse(QPointF(w * (0.08 + i * 0.1), h * (0.84 + 0.04 * std::sin(i))), h * 0.018, h * 0.018);
    }
    // The kite and its string.
    const QPointF kite(w * 0.36, h * 0.36);
    QPolygonF diamond({kite + QPointF(0, -h * 0.08), kite + QPointF(h * 0.055, 0),
                       kite + QPointF(0, h * 0.09), kite + QPointF(-h * 0.055, 0)});
    p.setBrush(QColor(0xf2, 0x5c, 0x4b));
    p.drawPolygon(diamond);
    p.setPen(QPen(QColor(0x6b, 0x4a, 0x2a), std::max(1.0, h * 0.004)));
    p.drawLine(kite + QPointF(0, h * 0.09), QPointF(w * 0.62, h * 0.8));
    return image;
}

// A two-frame GIF of a star, written without compression (a clear code every few pixels keeps the
// codes five bits wide), since Qt reads GIFs but does not write them.
QByteArray starGif(int size)
{
    const QList<QColor> palette = {Qt::white,
                                   QColor(0xff, 0xd2, 0x4a),
                                   QColor(0xf2, 0x8c, 0x28),
                                   QColor(0x9d, 0x6a, 0x36),
                                   QColor(0xff, 0x8a, 0xa8),
                                   QColor(0x6e, 0xc2, 0xa3)};
    QByteArray gif("GIF89a");
    auto word = [&gif](int v) {
        gif.append(char(v & 0xff));
        gif.append(char((v >> 8) & 0xff));
    };
    word(size);
    word(size);
    gif.append(char(0xf3)); // a global table of 16 colours
    gif.append('\0');
    gif.append('\0');
    for (int i = 0; i < 16; ++i) {
        const QColor c = palette.value(i, Qt::white);
        gif.append(char(c.red()));
        gif.append(char(c.green()));
        gif.append(char(c.blue()));
    }
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (int frame = 0; frame < 2; ++frame) {
        gif.append("\x21\xf9\x04\x00", 4);
        word(40); // 0.4 s a frame
        gif.append("\x00\x00", 2);
        gif.append(',');
        word(0);
        word(0);
        word(size);
        word(size);
        gif.append('\0');
        gif.append(char(4)); // minimum code size
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        auto code = [&](int c) {
            bits |= quint32(c) << count;
            count += 5;
            while (count >= 8) {
                data.append(char(bits & 0xff));
                bits >>= 8;
                count -= 8;
            }
        };
        const double r = size * (frame ? 0.46 : 0.4), cx = size / 2.0, cy = size / 2.0;
        int inRun = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (inRun == 0)
                    code(16);
                const double a = std::atan2(y - cy, x - cx) + (frame ? std::numbers::pi / 5 : 0);
                const double d = std::hypot(x - cx, y - cy);
                const double edge = r * (0.55 + 0.45 * std::abs(std::cos(a * 2.5)));
                int colour = 0;
                if (d < edge * 0.35)
                    colour = 2;
                else if (d < edge)
                    colour = 1;
                else if (d < edge + size * 0.03)
                    colour = 3;
                code(colour);
                inRun = (inRun + 1) % 12;
            }
        code(17);
        if (count > 0)
            data.append(char(bits & 0xff));
        for (qsizetype i = 0; i < data.size(); i += 255) {
            const QByteArray block = data.mid(i, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append('\0');
    }
    gif.append(';');
    return gif;
}

// A short hum, as a recorded voice.
QByteArray humWav(double seconds)
{
    std::vector<float> samples(size_t(seconds * VoiceWav::kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(0.3 * std::sin(2 * std::numbers::pi * 330 * double(i) / VoiceWav::kSampleRate));
    return VoiceWav::fromSamples(samples);
}

// The devices of a tablet: a microphone that hums and a camera that looks at the field.
class DemoMicrophone : public media::Microphone
{
public:
    bool isAvailable() const override { return true; }
    media::Permission permission() const override { return media::Permission::Granted; }
    void requestPermission() override {}
    bool start() override { return m_recording = true; }
    std::vector<float> stop() override
    {
        m_recording = false;
        return std::vector<float>(VoiceWav::kSampleRate, 0.1f);
    }
    void cancel() override { m_recording = false; }
    bool isRecording() const override { return m_recording; }

private:
    bool m_recording = false;
};

class DemoCamera : public media::Camera
{
public:
    bool isAvailable() const override { return true; }
    media::Permission permission() const override { return media::Permission::Granted; }
    void requestPermission() override {}
    void start(QSize size, int) override
    {
        m_active = true;
        emit frame(fieldPicture(size.isValid() ? size : QSize(640, 480)));
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

private:
    bool m_active = false;
};

QJsonObject online(const QString &cardNo, const QString &name, const QString &avatar, const QString &grade)
{
    return {{"cardNo", cardNo},
            {"name", name},
            {"avatarid", avatar},
            {"grade", grade},
            {"dk", "127.0.0.1:50" + cardNo.right(3)}};
}

int runStudyCircle(const QCommandLineParser &parser, const QString &out)
{
    QTextStream err(stderr);
    const QString popup = parser.isSet(QStringLiteral("popup")) ? parser.value(QStringLiteral("popup"))
                                                                : QStringLiteral("contacts");
    if (!kPopups.contains(popup))
        cli::fail(QStringLiteral("--popup %1: studyCircle shows %2").arg(popup, kPopups.join(", ")));
    const QSize screen = qxsnapshot::screenOption(parser, QSize(1920, 1080));
    const int scale = cli::integer(parser, QStringLiteral("scale"), 1, 2, 2);

    services::Services::device().setAssetScale(scale);
    services::Services::setMediaDevices(std::make_unique<media::MediaDevices>(
        std::make_unique<DemoMicrophone>(), std::make_unique<DemoCamera>(),
        std::make_unique<media::QtPhotoLibrary>(), std::make_unique<media::QtFilePicker>()));

    // The stand-in servers on loopback, their data in a folder of this run.
    QTemporaryDir dir;
    devserver::Options options;
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = dir.path() + "/server";
    devserver::DevServer server(options);
    QString problem;
    if (!server.start(&problem)) {
        err << "qxsnapshot: the stand-in servers do not start: " << problem << "\n";
        return 1;
    }
    services::Services::servers().apiBase = server.apiBase().toString();
    services::Services::servers().farmBase = server.farmBase().toString();
    for (const QString &card : {kMe, kFriend, kOther})
        server.accounts().openSession(card);
    if (popup != QLatin1String("request"))
        server.friends().removeRequest(kAsker, kMe);
    // What the pair sent each other after the demo's texts: a long text, two voices, an animation and
    // a photo, which the stand-in keeps as a stored file.
    devserver::MessageStore &messages = server.messages();
    const QImage photo = fieldPicture(QSize(1600, 1200));
    messages.keep(
        kFriend, kMe,
        *ChatMsgContent::fromText(QStringLiteral(
            "周末我们去公园放风筝了！风特别大，风筝飞得比大树还高。妈妈说下次带上你，我们一起比赛谁的风筝飞"
            "得更高。你要不要先做一个自己的风筝？我可以教你画骨架。")));
    messages.keep(kFriend, kMe, ChatMsgContent::fromVoice(humWav(6)));
    messages.keep(kFriend, kMe, ChatMsgContent::fromGif(starGif(72)));
    messages.keep(kFriend, kMe, ChatMsgContent::fromPicture(photo));
    messages.keep(kMe, kFriend, ChatMsgContent::fromVoice(humWav(3)));
    messages.keep(kMe, kFriend, *ChatMsgContent::fromText(QStringLiteral("好呀！周六上午见～")));

    anim::Clock clock(anim::Clock::Mode::Manual);
    anim::Juggler juggler(&clock);
    anim::Juggler::setMain(&juggler);
    Global::reset();
    Global::cardNo = kMe;
    Global::userinfo = QJsonObject{{"Name", "王小明"},
                                   {"ImgId", "1"},
                                   {"pk_student", "5a000000-0000-4000-8000-000000000001"},
                                   {"GradeName", "三年级"}};
    Global::currModel = Mode::STUDYCIRCLE;
    Global::isActivte = true;
    // The online list the chat connection last raised: the pupil, a teacher, a friend and another
    // pupil.
    Global::onlineArr = {online(kMe, "王小明", "1", "三年级 ANDROID端在线"),
                         online(QStringLiteral("yuwen"), "王老师（语文）", "3", "语文老师 在线"),
                         online(kFriend, "李小雨", "2", "五年级 ANDROID端在线"),
                         online(kOther, "赵小刚", "3", "三年级 IOS端在线")};

    display::Stage stage(screen);
    stage.setGpuStageHeight(960);
    Global::stage = &stage;
    AppOverlay overlay(&stage);

    assets::AssetManager manager(scale);
    {
        QEventLoop loop;
        QObject::connect(&manager, &assets::AssetManager::completed, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        manager.enqueue(manager.packFolder(device::Fonts::appDir(), QStringLiteral("friend")));
        manager.loadQueue();
        if (manager.isLoading())
            loop.exec();
    }
    if (!manager.hasData(QStringLiteral("friend"))) {
        err << "qxsnapshot: the friend pack does not load from " << device::Fonts::appDir() << "\n";
        return 1;
    }
    Global::FRIEND_SWF = new assets::AssetBuilder(manager.data(QStringLiteral("friend")), &manager, &manager);

    // The clock and the network together, a frame at a time.
    auto run = [&](double seconds) {
        // Each frame also lets a few milliseconds of real time pass, for the answers on loopback.
        for (double done = 0; done < seconds; done += 1.0 / 60) {
            QEventLoop frame;
            QTimer::singleShot(3, &frame, &QEventLoop::quit);
            frame.exec();
            clock.advance(1.0 / 60);
        }
        QThreadPool::globalInstance()->waitForDone();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };

    auto *circle = new StudyCircle(Global::FRIEND_SWF->createSprite(QStringLiteral("spr_studyCircle")));
    stage.gpuRoot()->addChild(circle);
    // Teachers, friends, the online list, the waiting message as a tab, then the requests.
    run(popup == QLatin1String("request") ? 9 : 7);

    FriendList *contacts = circle->friendList();
    auto openFriendChat = [&] {
        for (const QJsonValue &v : contacts->onlineArr)
            if (OnlineUserRecord::cardNoOf(v.toObject()) == kFriend)
                circle->openChat(OnlineUserRecord::text(v.toObject()), true);
        run(2.5);
        // The photo was a stored file: its body came after the list.
        run(1);
    };
    if (popup == QLatin1String("contacts") || popup == QLatin1String("teachers")) {
        // As a tap on the tab does: the friends are asked for again.
        if (popup == QLatin1String("contacts")) {
            contacts->chooseTab(FriendList::STUDENT);
            contacts->getFriends();
        }
        contacts->show();
        run(1);
    } else if (popup == QLatin1String("search")) {
        contacts->showSearchPanel();
        run(2);
    } else if (popup != QLatin1String("request")) {
        openFriendChat();
        if (popup == QLatin1String("voice")) {
            circle->voicePressed();
            run(4.2);
        } else if (popup == QLatin1String("camera")) {
            circle->cameraPressed();
            run(0.5);
        } else if (popup == QLatin1String("viewer")) {
            // The photo, the last picture of the chat.
            const QList<QPointer<ChatItem>> &bubbles = circle->bubbles();
            for (auto it = bubbles.rbegin(); it != bubbles.rend(); ++it)
                if (*it && (*it)->shows() == ChatItem::Shows::Picture) {
                    (*it)->openViewer();
                    break;
                }
            run(0.5);
        }
    }
    const bool ok = qxsnapshot::savePng(stage.renderImage(), out);
    circle->destroy();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Global::reset();
    anim::Juggler::setMain(nullptr);
    return ok ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_SCREEN("studyCircle",
                   "the study circle of pupil 10001 (--popup contacts, the default, teachers, chat, request, "
                   "search, voice, camera or viewer; --screen WxH, default 1920x1080; --scale 1|2).",
                   runStudyCircle, "popup", "screen", "scale");
