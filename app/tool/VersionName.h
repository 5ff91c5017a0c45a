#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

// Textbook-edition names: the servers' short names and the longer names the app shows.
struct VersionName
{
    struct Row
    {
        QString oldName; // the server's name
        QString newName; // the display name, possibly followed by the remark marker and a remark
    };

    // Written as backslash and "n" in a display name; what follows is a remark never shown.
    static inline const QString REMARK_MARKER = QStringLiteral("\\n");

    static const QList<Row> &chXml();
    static const QList<Row> &mhXml();
    static const QList<Row> &enXml();

    // The shown part of a table's display name.
    static QString displayName(const QString &newName);

    // Records with a server name in `name` get the display name, in place; the list is returned.
    static QJsonArray &replaceChName(QJsonArray &arr);
    static QJsonArray &replaceMhName(QJsonArray &arr);
    static QJsonArray &replaceEnName(QJsonArray &arr);

    // The server name of the first row whose display name begins with `value`, else `value`.
    static QString changeChOldName(const QString &value);
    static QString changeMhOldName(const QString &value);
    static QString changeEnOldName(const QString &value);

    static QJsonArray &replaceName(const QList<Row> &table, QJsonArray &arr);
    static QString changeOldName(const QList<Row> &table, const QString &value);
};
