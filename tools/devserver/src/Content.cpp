/*
 * Loads the demo content from a folder of JSON files and answers lookups in it. load() reads every
 * file through readObject(), then checks the shape of the lists and objects that other code relies
 * on. The name lookups share nameOf(), where an unknown id comes out as an empty string; isGrade()
 * and isEdition() are built on that. Lookups are meaningful only after load() has returned true.
 */
#include "Content.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace devserver {

namespace {

bool readObject(const QString &path, QJsonObject *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
        return false;
    }
    *out = doc.object();
    return true;
}

// A missing key arrives as an undefined value, which is no array, so an absent list fails like a
// malformed one. An empty array passes.
bool isEntryList(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue &entry : value.toArray()) {
        // toObject() turns an entry that is no object, such as 5, into an empty object, so it
        // fails here too.
        if (!entry.toObject().value("id").isString() || !entry.toObject().value("name").isString())
            return false;
    }
    return true;
}

QString nameOf(const QJsonArray &entries, const QString &id)
{
    for (const QJsonValue &entry : entries) {
        if (entry.toObject().value("id").toString() == id)
            return entry.toObject().value("name").toString();
    }
    return QString();
}

} // namespace

QString Content::builtInFolder()
{
    return QStringLiteral(":/qxdevserver/content");
}

// The first file that fails ends the load, so the error is about that file. Members are filled
// directly, so a failed load may already have replaced some of them.
bool Content::load(const QString &folder, QString *error)
{
    const QDir dir(folder);
    QJsonObject catalogue, accounts;
    if (!readObject(dir.filePath("config.json"), &m_config, error) ||
        !readObject(dir.filePath("update.json"), &m_update, error) ||
        !readObject(dir.filePath("catalogue.json"), &catalogue, error) ||
        !readObject(dir.filePath("accounts.json"), &accounts, error) ||
        !readObject(dir.filePath("farm.json"), &m_farm, error))
        return false;
    // The chat's demo state is optional: a content folder without it starts with none.
    m_history = {};
    if (dir.exists("history.json") && !readObject(dir.filePath("history.json"), &m_history, error))
        return false;
    // Emptied first because the same object can be loaded again: a folder without chat.json must
    // not keep the chat of the load before.
    m_chat = {};
    if (dir.exists("chat.json") && !readObject(dir.filePath("chat.json"), &m_chat, error))
        return false;
    m_grades = catalogue.value("grades").toArray();
    m_editions = catalogue.value("editions").toObject();
    m_accounts = accounts.value("accounts").toArray();
    const bool editionsOk = isEntryList(m_editions.value("chinese")) &&
                            isEntryList(m_editions.value("math")) && isEntryList(m_editions.value("english"));
    if (!m_farm.value("seeds").isArray() || !m_farm.value("decorations").isArray() ||
        !m_farm.value("farms").isObject() || !m_farm.value("newFarm").isObject()) {
        *error = QStringLiteral("farm.json needs seeds, decorations, farms and newFarm");
        return false;
    }
    if (!isEntryList(catalogue.value("grades")) || !editionsOk) {
        *error = QStringLiteral(
            "catalogue.json needs grades and chinese, math and english editions with id and name");
        return false;
    }
    return true;
}

QJsonArray Content::editions(const QString &subject) const
{
    // An unknown subject gives an empty array, and through it an empty edition name.
    return m_editions.value(subject).toArray();
}

QString Content::gradeName(const QString &id) const
{
    return nameOf(m_grades, id);
}

QString Content::editionName(const QString &subject, const QString &id) const
{
    return nameOf(editions(subject), id);
}

} // namespace devserver
