/*
 * Maps server paths to files of the lesson folder and answers requests for them. Loading fills the
 * map and the catalogue rows from lessons.json; answering looks the path up there and never builds
 * a file name from the request itself. The file is read anew for each request, so one rebuilt
 * while the server runs is served as it then stands.
 */
#include "LessonFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace devserver {

namespace {

// Goes by the last suffix without regard to case, so "a.PNG" is image/png; an unknown suffix is
// sent as plain bytes.
QByteArray typeOf(const QString &file)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("mp3"))
        return "audio/mpeg";
    if (ext == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

} // namespace

QString LessonFiles::defaultFolder()
{
    const QString app = qEnvironmentVariable("QX_APP_DIR");
    if (!app.isEmpty())
        return QDir(app).filePath(QStringLiteral("devserver"));
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app-root/devserver"));
}

bool LessonFiles::load(const QString &contentFolder, const QString &lessonFolder, QString *error)
{
    m_folder = QDir::cleanPath(lessonFolder);
    QFile f(QDir(contentFolder).filePath(QStringLiteral("lessons.json")));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("lessons.json: cannot read it");
        return false;
    }
    const QJsonObject content = QJsonDocument::fromJson(f.readAll()).object();
    m_files.clear();
    for (const QJsonValue &v : content.value(QStringLiteral("files")).toArray()) {
        const QJsonObject entry = v.toObject();
        const QString path = entry.value(QStringLiteral("path")).toString();
        // Cleaned before the check below, so that "a/../../b" becomes "../b" and its leading ".."
        // shows.
        const QString file = QDir::cleanPath(entry.value(QStringLiteral("file")).toString());
        if (path.isEmpty() || file.isEmpty() || QDir::isAbsolutePath(file) ||
            file.startsWith(QLatin1String(".."))) {
            *error =
                QStringLiteral("lessons.json: an entry without a path or with a file outside the lessons");
            return false;
        }
        // A path listed twice keeps its last file.
        m_files.insert(path, file);
    }
    m_rows = content.value(QStringLiteral("catalogue")).toArray();
    return true;
}

std::optional<Answer> LessonFiles::answer(const Request &request) const
{
    if (!request.hasValue)
        return std::nullopt;
    // Without a readable record the type is unknown, so this must come before the type is looked
    // at.
    if (!request.record)
        return Answer::badRequest(QStringLiteral("the field \"value\" is not the Base64 of a JSON object"));
    const QJsonObject &record = *request.record;
    if (record.value(QStringLiteral("type")).toString() != QLatin1String("GetMovie"))
        return std::nullopt;
    const QString path = record.value(QStringLiteral("path")).toString();
    auto it = m_files.find(path);
    if (it == m_files.end())
        return Answer::error(404, QStringLiteral("no such lesson file"));
    QFile f(QDir(m_folder).filePath(*it));
    // The path is listed, but its file cannot be opened; the text tells this 404 from that of an
    // unknown path.
    if (!f.open(QIODevice::ReadOnly))
        return Answer::error(404, QStringLiteral("the lesson file is not built"));
    return Answer{200, f.readAll(), typeOf(*it)};
}

} // namespace devserver
