#pragma once

#include "Answer.h"
#include "Request.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

namespace devserver {

// The main API server's course resources, GetResource.aspx: the catalogue's lists (resource
// classes, units, chapters, sections, resources) from content/resources.json, and lesson files
// ("GetMovie") from the lesson folder: a path the content's "files" names is that file, any
// other path a file of the folder by that name. The record travels as the Base64 of its JSON text.
class ResourceRoutes
{
public:
    static bool serves(const Request &request);

    // Reads resources.json of `contentFolder`; lesson files are read from `lessonFolder`.
    bool load(const QString &contentFolder, const QString &lessonFolder, QString *error);
    Answer handle(const Request &request) const;
    // The server's own address ("http://127.0.0.1:<port>/"): a row's relative `FilePath` (a word's
    // pronunciation) is answered as a GetResource address under it. Without one it stays relative.
    void setPublicBase(const QString &base) { m_publicBase = base; }
    // The GetResource address of a lesson file under `base`, its value percent-encoded.
    static QString fileAddress(const QString &base, const QString &path);

    // Where the build puts the demo lessons: the app folder's devserver/ (QX_APP_DIR, or the
    // app-root beside the program).
    static QString defaultLessonFolder();

    // The first resource row of the lists whose Name or Path is `nameOrPath` (tools and tests
    // open a demo lesson by it).
    std::optional<QJsonObject> row(const QString &nameOrPath) const;
    // The whole list that row is on, as the server hands it out.
    std::optional<QJsonArray> listOf(const QString &nameOrPath) const;

private:
    Answer classes(const QJsonObject &record) const;
    Answer units(const QJsonObject &record) const;
    Answer chapters(const QJsonObject &record) const;
    Answer sections(const QJsonObject &record) const;
    Answer classResources(const QJsonObject &record) const;
    Answer sectionResources(const QJsonObject &record) const;
    Answer movie(const QJsonObject &record) const;
    bool loadUnlisted(const QString &contentFolder, QString *error);
    QJsonArray withAddresses(const QJsonArray &rows) const;
    // The record of the request's subject where it is published for the request's grade and
    // edition; otherwise the answer (a bad request, or nothing published there).
    std::variant<QJsonObject, Answer> subjectOf(const QJsonObject &record) const;

    QJsonObject m_subjects;
    QJsonObject m_classResources;
    QJsonArray m_unlisted; // rows of unlisted.json
    QString m_lessonFolder;
    QString m_publicBase;
    QHash<QString, QString> m_files; // server path -> file of the lesson folder
    // Every unit and chapter, by id, with the subject key of its unit.
    QHash<QString, QJsonObject> m_units;
    QHash<QString, QJsonObject> m_chapters;
};

} // namespace devserver
