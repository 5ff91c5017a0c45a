/*
 * Serves GetResource.aspx from a catalogue in memory and lesson files on disk. load() has to
 * succeed first: it reads resources.json and the optional unlisted.json, checks the mapped lesson
 * paths and builds m_units and m_chapters for lookups by ID. handle() decodes the Base64 record
 * and passes it to the handler of its `type`. The handlers step down the catalogue from a subject
 * to units, chapters, sections and resources, and movie() gives the bytes of a file. A malformed
 * request gets an error answer, while a place with nothing published gets an empty text.
 */
#include "ResourceRoutes.h"

#include "RecordKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>

namespace devserver {

namespace {

// A lesson file the server hands out at most.
constexpr qint64 kMaxLessonBytes = 32 * 1024 * 1024;

// Also the order in which sections() and listOf() search, so the earlier subject wins when two
// would match. load() demands an entry for each of them.
const QStringList kSubjects = {QStringLiteral("chinese"), QStringLiteral("math"), QStringLiteral("english")};

QJsonObject list(const char *kind, const QJsonArray &entries)
{
    return QJsonObject{{QLatin1String(kind), entries}};
}

// Only the keys a list hands to the app (units and chapters keep their children here).
QJsonArray rows(const QJsonArray &entries, const QStringList &keys)
{
    // Rows keep the order of the entries, and a key that an entry lacks is left out of its row.
    QJsonArray out;
    for (const QJsonValue &e : entries) {
        QJsonObject row;
        for (const QString &k : keys)
            if (e.toObject().contains(k))
                row.insert(k, e.toObject().value(k));
        out.append(row);
    }
    return out;
}

// A path that stays inside the lesson folder: no way up, no absolute path, no drive or other
// separator.
bool staysInside(const QString &path)
{
    // cleanPath() resolves inner steps before the test: "a/../../b" becomes "../b" and is refused,
    // while "a/../b" becomes "b" and passes. Backslash and colon are refused on every platform,
    // even where a file name may contain them.
    return !path.isEmpty() && !QDir::isAbsolutePath(path) &&
           !QDir::cleanPath(path).startsWith(QLatin1String("..")) && !path.contains(QLatin1Char('\\')) &&
           !path.contains(QLatin1Char(':'));
}

QByteArray contentTypeOf(const QString &file)
{
    // The part after the last dot, in lower case, so "A.PNG" counts as a png.
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("mp3"))
        return "audio/mpeg";
    if (ext == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// Nothing published there: the app shows "资源暂未发布！" for an empty answer.
Answer unpublished()
{
    return Answer::text(QString());
}

} // namespace

bool ResourceRoutes::serves(const Request &request)
{
    // The page name is matched without regard to case.
    return request.server == Server::Api &&
           request.page.compare(QLatin1String("GetResource.aspx"), Qt::CaseInsensitive) == 0;
}

QString ResourceRoutes::defaultLessonFolder()
{
    // The environment variable wins over the app-root folders near the program, and the working
    // directory is the last resort.
    const QString fromEnv = qEnvironmentVariable("QX_APP_DIR");
    if (!fromEnv.isEmpty())
        return QDir(fromEnv).filePath(QStringLiteral("devserver"));
    // With the program in /opt/x/bin, /opt/x/bin/app-root is tried first and then /opt/x/app-root.
    // Only the root has to exist; its devserver folder is not tested.
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString &root : {bin + QStringLiteral("/app-root"), bin + QStringLiteral("/../app-root")})
        if (QFileInfo(root).isDir())
            return QDir::cleanPath(root + QStringLiteral("/devserver"));
    return QDir::current().filePath(QStringLiteral("devserver"));
}

bool ResourceRoutes::load(const QString &contentFolder, const QString &lessonFolder, QString *error)
{
    QFile file(QDir(contentFolder).filePath(QStringLiteral("resources.json")));
    // Unlike bank.json, this file is required.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file.fileName());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A parse error gives a null document, so this one test covers damaged JSON as well as JSON of
    // another kind.
    if (!doc.isObject()) {
        *error = QStringLiteral("resources.json is not a JSON object: %1").arg(parseError.errorString());
        return false;
    }
    m_subjects = doc.object().value(QStringLiteral("subjects")).toObject();
    m_classResources = doc.object().value(QStringLiteral("classResources")).toObject();
    m_lessonFolder = lessonFolder;
    m_files.clear();
    const QJsonObject files = doc.object().value(QStringLiteral("files")).toObject();
    // Maps the path a request names to a file in the lesson folder. One bad entry fails the whole
    // load, and so does a value that is not a string, because it reads as an empty path.
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString file = it.value().toString();
        if (!staysInside(file)) {
            *error = QStringLiteral("resources.json: the file of \"%1\" is not inside the lesson folder")
                         .arg(it.key());
            return false;
        }
        m_files.insert(it.key(), QDir::cleanPath(file));
    }
    if (!loadUnlisted(contentFolder, error))
        return false;
    m_units.clear();
    m_chapters.clear();
    for (const QString &subject : kSubjects) {
        if (!m_subjects.value(subject).isObject()) {
            *error = QStringLiteral("resources.json has no subject \"%1\"").arg(subject);
            return false;
        }
        const QJsonObject s = m_subjects.value(subject).toObject();
        for (const QJsonValue &u : s.value(QStringLiteral("units")).toArray()) {
            // A copy that also names its subject; the unit inside m_subjects stays as it was read.
            QJsonObject unit = u.toObject();
            unit.insert(QStringLiteral("subject"), subject);
            // Units and chapters are filed by ID alone, without the subject, so their IDs need to
            // be unique across all subjects.
            m_units.insert(unit.value(QStringLiteral("ID")).toString(), unit);
            for (const QJsonValue &c : unit.value(QStringLiteral("chapters")).toArray())
                m_chapters.insert(c.toObject().value(QStringLiteral("ID")).toString(), c.toObject());
        }
    }
    return true;
}

Answer ResourceRoutes::handle(const Request &request) const
{
    if (request.method != QLatin1String("GET"))
        return Answer::error(405, QStringLiteral("GetResource.aspx is read with GET"));
    if (!request.hasValue)
        return Answer::badRequest(QStringLiteral("missing the query field \"value\""));
    // The value of this page is the Base64 of the JSON text, so it is decoded here from the raw
    // field and request.record is not used.
    const auto bytes =
        QByteArray::fromBase64Encoding(request.value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty text decodes without an error, so it is tested apart to get this message too.
    if (!bytes || request.value.isEmpty())
        return Answer::badRequest(QStringLiteral("the field \"value\" is not Base64"));
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
    if (!doc.isObject())
        return Answer::badRequest(QStringLiteral("the field \"value\" is not the Base64 of a JSON object"));
    const QJsonObject record = doc.object();
    const QString type = record.value(QStringLiteral("type")).toString();
    using Handler = Answer (ResourceRoutes::*)(const QJsonObject &) const;
    // Built once, on the first request that gets this far. A new `type` needs a member function of
    // the same signature and a row here. Names are matched exactly, case included.
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("RsClass"), &ResourceRoutes::classes},
        {QStringLiteral("RsUnit"), &ResourceRoutes::units},
        {QStringLiteral("RsChapter"), &ResourceRoutes::chapters},
        {QStringLiteral("RsQuarter"), &ResourceRoutes::sections},
        {QStringLiteral("TlRsources"), &ResourceRoutes::classResources},
        {QStringLiteral("Rsources"), &ResourceRoutes::sectionResources},
        {QStringLiteral("GetMovie"), &ResourceRoutes::movie},
    };
    const auto it = handlers.constFind(type);
    if (it == handlers.constEnd())
        return Answer::badRequest(QStringLiteral("unknown type \"%1\"").arg(type));
    // The table holds pointers to member functions, which have to be bound to this object for the
    // call.
    return (this->**it)(record);
}

// The subject's record when grade and edition are those it is published for.
std::variant<QJsonObject, Answer> ResourceRoutes::subjectOf(const QJsonObject &record) const
{
    // The variant holds either the subject's record or a finished answer that the caller returns
    // unchanged. A missing or unknown subject is a bad request, while a grade or edition the
    // subject does not list gets the empty answer.
    Keys keys(record);
    const QString subject = keys.text("subjectID");
    if (keys.problem())
        return *keys.problem();
    if (!kSubjects.contains(subject))
        return Answer::badRequest(QStringLiteral("unknown subject \"%1\"").arg(subject));
    const QJsonObject found = m_subjects.value(subject).toObject();
    // Published for the grades and editions it names; the demo pupil's are among them.
    const QJsonArray grades = found.value(QStringLiteral("grades")).toArray();
    const QJsonArray versions = found.value(QStringLiteral("versions")).toArray();
    // Compared as JSON values, kind included: a grade listed as the text "3" does not match the
    // number 3, and a missing key matches nothing.
    if (!grades.contains(record.value(QStringLiteral("gradeID"))) ||
        !versions.contains(record.value(QStringLiteral("versionID"))))
        return unpublished();
    return found;
}

Answer ResourceRoutes::classes(const QJsonObject &record) const
{
    const auto subject = subjectOf(record);
    if (const Answer *answer = std::get_if<Answer>(&subject))
        return *answer;
    // Wraps each plain name in an object of its own: "a" becomes {"Name":"a"}.
    QJsonArray names;
    for (const QJsonValue &n : std::get<QJsonObject>(subject).value(QStringLiteral("classes")).toArray())
        names.append(QJsonObject{{QStringLiteral("Name"), n}});
    return Answer::json(list("ResClassList", names));
}

Answer ResourceRoutes::units(const QJsonObject &record) const
{
    const auto subject = subjectOf(record);
    if (const Answer *answer = std::get_if<Answer>(&subject))
        return *answer;
    // The rows hand out ID and SubjectVersion, the values that chapters() and sections() take as
    // their keys. The chapters nested in a unit are not sent.
    return Answer::json(
        list("ResUnitList",
             rows(std::get<QJsonObject>(subject).value(QStringLiteral("units")).toArray(),
                  {QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("SubjectVersion")})));
}

Answer ResourceRoutes::chapters(const QJsonObject &record) const
{
    Keys keys(record);
    const QString unitId = keys.text("UnitID");
    if (keys.problem())
        return *keys.problem();
    // m_units covers all subjects, so the ID is enough and the request need not name a subject.
    if (!m_units.contains(unitId))
        return unpublished();
    return Answer::json(
        list("ResChapterList", rows(m_units.value(unitId).value(QStringLiteral("chapters")).toArray(),
                                    {QStringLiteral("Name"), QStringLiteral("ID")})));
}

Answer ResourceRoutes::sections(const QJsonObject &record) const
{
    Keys keys(record);
    const QString key = keys.text("SubjectVersion");
    if (keys.problem())
        return *keys.problem();
    // The unit only serves to find its subject: the names come from the subject's own sections,
    // and the first unit with this SubjectVersion ends the search.
    for (const QString &subject : kSubjects) {
        const QJsonObject s = m_subjects.value(subject).toObject();
        for (const QJsonValue &u : s.value(QStringLiteral("units")).toArray()) {
            if (u.toObject().value(QStringLiteral("SubjectVersion")).toString() != key)
                continue;
            QJsonArray names;
            for (const QJsonValue &n : s.value(QStringLiteral("sections")).toArray())
                names.append(QJsonObject{{QStringLiteral("Name"), n}});
            return Answer::json(list("ResQuarterList", names));
        }
    }
    return unpublished();
}

Answer ResourceRoutes::classResources(const QJsonObject &record) const
{
    Keys keys(record);
    const QString name = keys.text("resourceName");
    // Read only to require the key; the answer does not depend on the grade.
    keys.text("gradeID");
    if (keys.problem())
        return *keys.problem();
    const QJsonValue entries = m_classResources.value(name);
    if (!entries.isArray())
        return unpublished();
    return Answer::json(list("RsourcesList", entries.toArray()));
}

Answer ResourceRoutes::sectionResources(const QJsonObject &record) const
{
    Keys keys(record);
    const QString section = keys.text("quarterClassName");
    const QString chapterId = keys.text("quarterClassId");
    // Required as well, though the lookup uses only the chapter's ID and the section.
    keys.text("chapterName");
    if (keys.problem())
        return *keys.problem();
    // A missing step gives an empty object or an Undefined value, so an unknown chapter, a chapter
    // without resources and an unknown section all end at the one test below.
    const QJsonValue entries =
        m_chapters.value(chapterId).value(QStringLiteral("resources")).toObject().value(section);
    if (!entries.isArray())
        return unpublished();
    // Word rows carry their pronunciation as an address; the new characters' FilePath stays the
    // server path their template builds its lesson-file addresses from.
    if (section == QStringLiteral("单词学习"))
        return Answer::json(list("RsourcesList", withAddresses(entries.toArray())));
    return Answer::json(list("RsourcesList", entries.toArray()));
}

QString ResourceRoutes::fileAddress(const QString &base, const QString &path)
{
    // The address is itself a complete request to this page: handle() decodes the record and
    // movie() answers it with the file. The page name is appended directly, so `base` has to end
    // with its "/".
    const QJsonObject record{{QStringLiteral("path"), path},
                             {QStringLiteral("type"), QStringLiteral("GetMovie")}};
    const QByteArray base64 = QJsonDocument(record).toJson(QJsonDocument::Compact).toBase64();
    // Base64 can contain "+", "/" and "=", which must not stand bare in a query value; "=" becomes
    // "%3D".
    return base + QStringLiteral("GetResource.aspx?value=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(base64)));
}

QJsonArray ResourceRoutes::withAddresses(const QJsonArray &rows) const
{
    // Without a public base no full address can be built, so the rows keep their server paths.
    if (m_publicBase.isEmpty())
        return rows;
    QJsonArray out;
    for (const QJsonValue &v : rows) {
        QJsonObject row = v.toObject();
        const QString file = row.value(QStringLiteral("FilePath")).toString();
        // A FilePath that already has a scheme is kept, and an empty or missing one stays as it
        // is.
        if (!file.isEmpty() && !file.contains(QStringLiteral("://")))
            row.insert(QStringLiteral("FilePath"), fileAddress(m_publicBase, file));
        out.append(row);
    }
    return out;
}

Answer ResourceRoutes::movie(const QJsonObject &record) const
{
    const QString path = record.value(QStringLiteral("path")).toString();
    // A path listed in the catalogue gives its mapped file, and another path is taken as the file
    // name itself. That one comes straight from the request, so the test made in load() has to be
    // repeated here.
    const QString name = m_files.value(path, path);
    if (!staysInside(name))
        return Answer::error(404, QStringLiteral("no such lesson file"));
    QFile file(QDir(m_lessonFolder).filePath(QDir::cleanPath(name)));
    // isFile() keeps folders out, and the size is tested before anything is read into memory; a
    // file of exactly the limit still passes. The refusals share one answer, so it does not tell a
    // missing file from one that is too large.
    if (!QFileInfo(file.fileName()).isFile() || file.size() > kMaxLessonBytes ||
        !file.open(QIODevice::ReadOnly))
        return Answer::error(404, QStringLiteral("no such lesson file"));
    Answer answer;
    answer.body = file.readAll();
    // Follows the mapped file name, not the path the request named.
    answer.contentType = contentTypeOf(name);
    return answer;
}

std::optional<QJsonObject> ResourceRoutes::row(const QString &nameOrPath) const
{
    // listOf() finds the list and the loop below finds the row in it. Both compare Name and Path
    // in the same way and have to change together, or a list could be found without its row.
    const std::optional<QJsonArray> list = listOf(nameOrPath);
    if (!list)
        return std::nullopt;
    for (const QJsonValue &v : *list) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("Name")).toString() == nameOrPath ||
            r.value(QStringLiteral("Path")).toString() == nameOrPath)
            return r;
    }
    return std::nullopt;
}

std::optional<QJsonArray> ResourceRoutes::listOf(const QString &nameOrPath) const
{
    // Tells whether one of the rows has exactly this Name or Path.
    auto holds = [&nameOrPath](const QJsonArray &rows) {
        for (const QJsonValue &v : rows) {
            const QJsonObject r = v.toObject();
            if (r.value(QStringLiteral("Name")).toString() == nameOrPath ||
                r.value(QStringLiteral("Path")).toString() == nameOrPath)
                return true;
        }
        return false;
    };
    // Searches the chapters' resources first, then the class resources, then the unlisted lessons,
    // and returns the whole list around the first match. A lesson that stands in several lists is
    // found in the earliest.
    for (const QString &subject : kSubjects)
        for (const QJsonValue &u :
             m_subjects.value(subject).toObject().value(QStringLiteral("units")).toArray())
            for (const QJsonValue &c : u.toObject().value(QStringLiteral("chapters")).toArray())
                for (const QJsonValue &list : c.toObject().value(QStringLiteral("resources")).toObject())
                    if (holds(list.toArray()))
                        return list.toArray();
    for (const QJsonValue &list : m_classResources)
        if (holds(list.toArray()))
            return list.toArray();
    if (holds(m_unlisted))
        return m_unlisted;
    return std::nullopt;
}

// Lessons of templates that no catalogue row opens, tried on by tests and the snapshot tool:
// found by row() only, their files served like any other.
bool ResourceRoutes::loadUnlisted(const QString &contentFolder, QString *error)
{
    // Emptied first, so that a reload from a folder without unlisted.json drops the earlier
    // lessons.
    m_unlisted = {};
    QFile file(QDir(contentFolder).filePath(QStringLiteral("unlisted.json")));
    if (!file.exists())
        return true;
    // Only a missing file is accepted. One that cannot be opened becomes an empty document and
    // fails the test for "lessons", as damaged JSON does, with the same message. An empty list
    // passes.
    const QJsonDocument doc =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
    if (!doc.object().value(QStringLiteral("lessons")).isArray()) {
        *error = QStringLiteral("unlisted.json has no list \"lessons\"");
        return false;
    }
    m_unlisted = doc.object().value(QStringLiteral("lessons")).toArray();
    return true;
}

} // namespace devserver
