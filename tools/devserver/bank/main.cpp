// qxbank <questions.json> <font file> <bank.json>: builds the stand-in server's question bank. Every
// question's picture, and its explanation picture where it has one, is drawn from its text and put
// into the record in the form the question names: inline Base64, inline with the data prefix, or a
// PNG path on the main API server (then the picture goes into the bank's table of files).

#include "CommandLine.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTextStream>

namespace {

constexpr int kWidth = 620;
constexpr int kPadding = 26;
constexpr int kFontPixels = 24;

struct Style
{
    QColor paper;
    QColor border;
    QColor ink;
};

QByteArray drawCard(const QString &text, const QString &family, const Style &style)
{
    QFont font(family);
    font.setPixelSize(kFontPixels);
    const QFontMetrics metrics(font);
    const QRect textArea(kPadding, kPadding, kWidth - 2 * kPadding, 4000);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRect used = metrics.boundingRect(textArea, flags, text);
    const int height = used.height() + 2 * kPadding;

    QImage image(kWidth, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(1.5, 1.5, kWidth - 3, height - 3), 18, 18);
    p.fillPath(card, style.paper);
    p.setPen(QPen(style.border, 3));
    p.drawPath(card);
    p.setFont(font);
    p.setPen(style.ink);
    p.drawText(textArea, flags, text);
    p.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The picture text of one form; a path's picture goes into `files`.
QString pictureText(const QByteArray &png, const QString &form, const QString &path, QJsonObject *files)
{
    const QString base64 = QString::fromLatin1(png.toBase64());
    if (form == QLatin1String("prefixed"))
        return QStringLiteral("data:image/png;base64,") + base64;
    if (form == QLatin1String("path")) {
        files->insert(path, base64);
        return path;
    }
    return base64;
}

bool fail(const QString &message)
{
    QTextStream(stderr) << "qxbank: " << message << '\n';
    return false;
}

bool build(const QString &sourcePath, const QString &fontPath, const QString &outPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(sourcePath));
    QJsonParseError error;
    QJsonObject bank = QJsonDocument::fromJson(source.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1: %2").arg(sourcePath, error.errorString()));
    const int font = QFontDatabase::addApplicationFont(fontPath);
    if (font < 0 || QFontDatabase::applicationFontFamilies(font).isEmpty())
        return fail(QStringLiteral("cannot load the font %1").arg(fontPath));
    const QString family = QFontDatabase::applicationFontFamilies(font).first();
    const Style question{QColor(0xff, 0xfd, 0xf7), QColor(0xff, 0xc0, 0x7a), QColor(0x3e, 0x27, 0x23)};
    const Style explanation{QColor(0xf1, 0xfa, 0xf0), QColor(0x8f, 0xd1, 0x9e), QColor(0x1b, 0x5e, 0x20)};

    QJsonObject files;
    QJsonArray subjects;
    for (const QJsonValue &s : bank.value("subjects").toArray()) {
        QJsonObject subject = s.toObject();
        QJsonArray chapters;
        for (const QJsonValue &c : subject.value("chapters").toArray()) {
            QJsonObject chapter = c.toObject();
            QJsonArray sections;
            for (const QJsonValue &sec : chapter.value("sections").toArray()) {
                QJsonObject section = sec.toObject();
                QJsonArray questions;
                for (const QJsonValue &qv : section.value("questions").toArray()) {
                    QJsonObject q = qv.toObject();
                    const QString id = q.value("id").toString();
                    if (id.isEmpty())
                        return fail(
                            QStringLiteral("a question of %1 has no id").arg(section.value("id").toString()));
                    if (q.value("withdrawn").toBool()) {
                        questions.append(q);
                        continue;
                    }
                    const QString form = q.value("picture").toString(QStringLiteral("inline"));
                    const QString text = q.value("text").toString();
                    if (text.isEmpty() || q.value("key").toString().isEmpty())
                        return fail(QStringLiteral("question %1 needs a text and a key").arg(id));
                    // a path picture lies under QuestionImg/ unless the question names its own place
                    const QString path =
                        q.value("picturePath").toString(QStringLiteral("~/QuestionImg/%1.png").arg(id));
                    if (form == QLatin1String("path") && !path.endsWith(QLatin1String(".png")))
                        return fail(QStringLiteral("question %1: a picture path ends in .png").arg(id));
                    q.remove("picturePath");
                    q.insert("Question", pictureText(drawCard(text, family, question), form, path, &files));
                    const QString analysis = q.value("analysis").toString();
                    if (!analysis.isEmpty())
                        q.insert("analysis",
                                 pictureText(
                                     drawCard(QStringLiteral("解析：") + analysis, family, explanation), form,
                                     QStringLiteral("~/QuestionImg/%1-analysis.png").arg(id), &files));
                    if (!analysis.isEmpty())
                        q.insert("analysisText", analysis);
                    questions.append(q);
                }
                section.insert("questions", questions);
                sections.append(section);
            }
            chapter.insert("sections", sections);
            chapters.append(chapter);
        }
        subject.insert("chapters", chapters);
        subjects.append(subject);
    }
    bank.insert("subjects", subjects);
    bank.insert("files", files);
    bank.remove("comment");

    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1").arg(outPath));
    out.write(QJsonDocument(bank).toJson(QJsonDocument::Compact));
    return out.commit() || fail(QStringLiteral("cannot write %1").arg(outPath));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("qxbank");
    return cli::run([&] {
        QCommandLineParser parser;
        parser.setApplicationDescription(
            "Builds the stand-in server's question bank, drawing every question's pictures from its text.");
        cli::addStandardOptions(parser);
        parser.addPositionalArgument("questions", "the bank's source (questions.json)");
        parser.addPositionalArgument("font", "the font file the pictures are drawn in");
        parser.addPositionalArgument("bank", "the bank file to write (bank.json)");
        cli::parse(parser, 3, 3);
        const QStringList args = parser.positionalArguments();
        return build(args.at(0), args.at(1), args.at(2)) ? 0 : 1;
    });
}
