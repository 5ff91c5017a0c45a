// The chat screen opening a history of 40 messages (20 texts, 10 ten-second voices, 10 photos of
// 4000 x 3000): from the history answer to the last thumbnail, its time and its peak memory, against
// decoding the ten photos bare at 200 px (on one thread, and on the thread pool as the bubbles do).
// No voice may be inflated before it is played.
//
//   bench_chat_history [RUNS]          the figures (median of RUNS, 5 by default)
//   bench_chat_history --child WHAT FILE   one measurement ("screen", "bare", "pool", or "whole": the
//                                          photos decoded at their full size, for scale) of the inputs in
//                                          FILE, printed as one line of JSON
//
// Each measurement runs in a process of its own, so that its peak memory is its own: the peak resident
// size above what the process held once its inputs were in memory.
#include "StudyCircleFixture.h"

#include "comp/studyCircle/ChatItem.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/VoiceWav.h"

#include "support/TestEnv.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPhotos = 10, kVoices = 10, kTexts = 20;

// Resident and peak resident size of this process in KiB, from /proc/self/status.
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// From now on the peak counts anew (Linux: 5 in clear_refs resets the peak resident size).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QByteArray photoJpeg()
{
    // A photo-like picture: smooth shading with fine detail, so that it compresses as photos do.
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = (x / 16 + y / 24) % 256, g = (128 + int(100 * std::sin(x / 90.0))) % 256;
            // grain, as a camera's sensor has
            const int b = (x * y / 4000 + int((quint32(x) * 2654435761u ^ quint32(y) * 40503u) % 61)) % 256;
            line[x] = qRgb(r, g, b);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

QByteArray voiceWav()
{
    std::vector<float> samples(10 * 44100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(0.4 * std::sin(double(i) * 2 * 3.14159265 * 440 / 44100));
    return VoiceWav::fromSamples(samples);
}

// The inputs, written once: the photo's JPEG and the history answer that holds it ten times.
void writeInputs(const QString &file)
{
    const QByteArray jpeg = photoJpeg();
    const QString photo = ChatMsgContent::PICTURE + QString::fromLatin1(jpeg.toBase64());
    const QString voice = ChatMsgContent::fromVoice(voiceWav());
    QJsonArray list;
    for (int i = 0; i < kTexts + kVoices + kPhotos; ++i) {
        const QString msg =
            i < kTexts ? *ChatMsgContent::fromText(QStringLiteral("第%1条消息：今天的作业写完了吗？").arg(i))
            : i < kTexts + kVoices ? voice
                                   : photo;
        list.prepend(QJsonObject{{"ICardNo", i % 2 ? "10001" : "10003"},
                                 {"YCardNo", i % 2 ? "10003" : "10001"},
                                 {"Msg", msg},
                                 {"DateTime", "2024/5/6 7:08:09"}});
    }
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    QDataStream s(&out);
    s << jpeg << QJsonDocument(QJsonObject{{"List", list}}).toJson(QJsonDocument::Compact);
}

struct Inputs
{
    QByteArray jpeg;
    QByteArray answer;
};

Inputs readInputs(const QString &file)
{
    Inputs in;
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    QDataStream s(&f);
    s >> in.jpeg >> in.answer;
    return in;
}

QImage whole(const QByteArray &jpeg)
{
    return QImage::fromData(jpeg);
}

QImage bareThumbnail(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    reader.setScaledSize(QSize(200, size.height() * 200 / size.width()));
    return reader.read();
}

int child(const QString &what, const QString &file)
{
    Inputs in = readInputs(file);
    QJsonObject result;
    if (what == QLatin1String("screen")) {
        StudyCircleFixture f;
        f.transport().clearScripts();
        StudyCircle *s = f.open();
        s->openChat(StudyCircleFixture::contact("10003", "李小红", "d1"), true);
        int request = -1;
        for (int i = 0; i < f.transport().sent().size(); ++i)
            if (f.transport().sent().at(i).request.address.contains("HistoricalList.aspx"))
                request = i;
        const auto answer = qxtest::FakeTransport::Answer::bytes(in.answer);
        const qint64 base = statusKb("VmRSS:");
        resetPeak();
        QElapsedTimer t;
        t.start();
        f.transport().answer(request, {qxtest::FakeTransport::Answer::Kind::Text, answer.body, 0});
        auto thumbnailsDone = [&] {
            int done = 0;
            for (const auto &b : s->bubbles())
                done += b && b->shows() == ChatItem::Shows::Picture ? 1 : 0;
            return done == kPhotos;
        };
        while (!thumbnailsDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        result.insert("ms", t.nsecsElapsed() / 1e6);
        result.insert("peakKb", double(statusKb("VmHWM:") - base));
        result.insert("totalKb", double(statusKb("VmHWM:")));
        int inflated = 0;
        for (const auto &b : s->bubbles())
            inflated += b && b->isVoiceInflated() ? 1 : 0;
        result.insert("inflated", inflated);
        result.insert("bubbles", int(s->bubbles().size()));
    } else {
        const QList<QByteArray> photos(kPhotos, in.jpeg);
        const qint64 base = statusKb("VmRSS:");
        resetPeak();
        QElapsedTimer t;
        t.start();
        QList<QImage> thumbnails;
        if (what == QLatin1String("pool"))
            thumbnails = QtConcurrent::blockingMapped(photos, bareThumbnail);
        else if (what == QLatin1String("whole"))
            thumbnails = QtConcurrent::blockingMapped(photos, whole);
        else
            for (const QByteArray &p : photos)
                thumbnails << bareThumbnail(p);
        result.insert("ms", t.nsecsElapsed() / 1e6);
        result.insert("peakKb", double(statusKb("VmHWM:") - base));
        result.insert("totalKb", double(statusKb("VmHWM:")));
        result.insert("width", thumbnails.last().width());
    }
    QTextStream(stdout) << QJsonDocument(result).toJson(QJsonDocument::Compact) << "\n";
    return 0;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child"))
        return child(args.value(2), args.value(3));

    const int runs = std::max(1, args.value(1).toInt() > 0 ? args.value(1).toInt() : 5);
    QTemporaryDir dir;
    const QString inputs = dir.filePath("inputs.bin");
    writeInputs(inputs);
    QHash<QString, QList<double>> ms, peak, total;
    int inflated = 0;
    for (int r = 0; r < runs; ++r) {
        for (const QString what : {"screen", "bare", "pool", "whole"}) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {"--child", what, inputs});
            p.waitForFinished(120000);
            const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput().trimmed()).object();
            ms[what] << o.value("ms").toDouble();
            peak[what] << o.value("peakKb").toDouble() / 1024;
            total[what] << o.value("totalKb").toDouble() / 1024;
            inflated = std::max(inflated, o.value("inflated").toInt());
        }
    }
    QTextStream out(stdout);
    const Inputs in = readInputs(inputs);
    out << QStringLiteral("photo %1 KiB as JPEG, history answer %2 KiB\n")
               .arg(in.jpeg.size() / 1024)
               .arg(in.answer.size() / 1024);
    out << "history of 40 messages (20 texts, 10 voices of 10 s, 10 photos of 4000 x 3000), median of "
        << runs << " runs\n";
    const QHash<QString, QString> label = {{"screen", "chat screen            "},
                                           {"bare", "bare, one thread       "},
                                           {"pool", "bare, the pool         "},
                                           {"whole", "whole pictures, the pool"}};
    for (const QString what : {"screen", "bare", "pool", "whole"})
        out << QStringLiteral("  %1: %2 ms, peak %3 MiB above its inputs (%4 MiB in all)\n")
                   .arg(label.value(what))
                   .arg(median(ms[what]), 0, 'f', 1)
                   .arg(median(peak[what]), 0, 'f', 1)
                   .arg(median(total[what]), 0, 'f', 1);
    out << QStringLiteral("  time: %1x bare (%2x the pool); peak: %3x bare (%4x the pool)\n")
               .arg(median(ms["screen"]) / median(ms["bare"]), 0, 'f', 2)
               .arg(median(ms["screen"]) / median(ms["pool"]), 0, 'f', 2)
               .arg(median(peak["screen"]) / std::max(0.1, median(peak["bare"])), 0, 'f', 2)
               .arg(median(peak["screen"]) / std::max(0.1, median(peak["pool"])), 0, 'f', 2);
    out << QStringLiteral("  peak in all: %1x bare\n")
               .arg(median(total["screen"]) / median(total["bare"]), 0, 'f', 2);
    out << "  voices inflated before their first play: " << inflated << "\n";
    return 0;
}
