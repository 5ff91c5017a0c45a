#pragma once

#include "Answer.h"
#include "Request.h"

#include <QHash>
#include <QJsonArray>
#include <QString>

#include <optional>

namespace devserver {

// The lesson files that GetResource.aspx hands out for "GetMovie": each server path of
// content/lessons.json names a file of the lesson folder (the app folder's devserver/, where the
// build puts the demo lessons). The same content file lists the catalogue rows that lead to them.
class LessonFiles
{
public:
    // The app folder's devserver/ next to the program (QX_APP_DIR when set).
    static QString defaultFolder();

    bool load(const QString &contentFolder, const QString &lessonFolder, QString *error);

    // The answer to a GetResource.aspx request whose record (the Base64 of its JSON, decoded) is
    // {type: "GetMovie", path}: the file,
    // or 404 for a path that names none. Nothing for any other request (its answer is not ours).
    std::optional<Answer> answer(const Request &request) const;

    // The server paths known, and the catalogue rows of the demo lessons.
    QStringList paths() const { return m_files.keys(); }
    const QJsonArray &rows() const { return m_rows; }

private:
    QString m_folder;
    QHash<QString, QString> m_files; // server path -> file inside the lesson folder
    QJsonArray m_rows;
};

} // namespace devserver
