/*
 * Answers the API pages by matching the page name against a fixed table, checking method and
 * record, and passing the record to one handler. Userinfo.aspx and StudentSetting.aspx branch once
 * more on the record's "Fun". Handlers read their keys through Keys and ask for a problem before
 * using the values. Login and registration hash on a worker thread and finish in a continuation
 * bound to m_alive, so the account store is used only from the server's thread. The other handlers
 * answer at once.
 */
#include "ApiRoutes.h"

#include "AccountStore.h"
#include "Content.h"
#include "PasswordHash.h"
#include "RecordKeys.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QRegularExpression>

#include <optional>

namespace devserver {

namespace {

// Status codes in SID, as the app reads them.
enum Sid
{
    SignedIn = 101,
    SignedOut = 103,
    RecordDelivered = 104,
    ProfileSaved = 105,
    WrongPassword = 201,
    EditionsMissing = 206,
    GradesMissing = 207,
    ProfileNotSaved = 215,
    NoProfileYet = 302,
};

const QString kNoId = QStringLiteral("00000000-0000-0000-0000-000000000000");
// Counted in QString units (UTF-16), so a character outside the basic plane takes two of the 64.
constexpr int kMaxProfileText = 64;

const QString kRegistered = QStringLiteral("成功!");
const QString kAccountExists = QStringLiteral("账号已存在");
const QString kBadName = QStringLiteral("用户名不符合规则，用户名由字母或数字组成，长度为6~12个字符。");
const QString kBadPassword = QStringLiteral("密码不符合规则，密码由字母或数字组成，长度为6~20个字符");
const QString kNotStored = QStringLiteral("注册失败，请稍后再试");

bool pageIs(const QString &page, const char *name)
{
    return page.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The pattern alone would accept empty text; the length bounds are what rule it out. With 6 and
// 12, "abc12" fails on its five characters and "abc_123" on the underscore.
bool isPlainName(const QString &text, int min, int max)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z0-9]*$"));
    return text.size() >= min && text.size() <= max && letters.match(text).hasMatch();
}

} // namespace

ApiRoutes::ApiRoutes(const Content &content, AccountStore &accounts)
    : m_content(content), m_accounts(accounts)
{}

// Checks go from the general to the particular: method, page, method for that page, record,
// handler. An unsupported method therefore gets 405 even for an unknown page, while GET or POST to
// an unknown page gets 404. Config.txt is handled ahead of the table because it carries no record.
Reply ApiRoutes::handle(const Request &request)
{
    const QString &page = request.page;
    if (request.method != QLatin1String("GET") && request.method != QLatin1String("POST"))
        return Answer::error(405, QStringLiteral("only GET and POST are served"));
    const bool post = request.method == QLatin1String("POST");
    if (pageIs(page, "Config.txt")) {
        if (post)
            return Answer::error(405, QStringLiteral("Config.txt is read with GET"));
        return Answer::json(m_content.config());
    }

    using Handler = Reply (ApiRoutes::*)(const QJsonObject &);
    // A new page needs a row here and a handler with this signature. Handlers see only the record,
    // so whatever depends on the method or the page name must be settled in handle().
    struct Route
    {
        const char *page;
        bool post;
        Handler handler;
    };
    static const Route routes[] = {
        {"Login.aspx", false, &ApiRoutes::login},
        {"UpdateApp.aspx", false, &ApiRoutes::update},
        {"Userinfo.aspx", true, &ApiRoutes::userinfo},
        {"StudentSetting.aspx", false, &ApiRoutes::settingList},
        {"Exit.aspx", false, &ApiRoutes::signOut},
    };
    for (const Route &route : routes) {
        if (!pageIs(page, route.page))
            continue;
        if (post != route.post)
            return Answer::error(405,
                                 QStringLiteral("%1 is sent with %2").arg(page, route.post ? "POST" : "GET"));
        // Has to come before the call below, which dereferences request.record without testing it.
        if (const auto problem = recordProblem(request, route.post))
            return *problem;
        return (this->*route.handler)(*request.record);
    }
    return Answer::error(404, QStringLiteral("no such page"));
}

// An unknown card number, a wrong password and a session that could not be opened all give the
// same code, 201. SessionId is read only so that keys.problem() covers it; its value is not used.
Reply ApiRoutes::login(const QJsonObject &record)
{
    Keys keys(record);
    const QString cardNo = keys.text("PhoneNum");
    const QString password = keys.text("PassWord");
    keys.text("SessionId");
    if (keys.problem())
        return *keys.problem();
    const Account *account = m_accounts.find(cardNo);
    if (!account)
        return Answer::code(WrongPassword);
    // The digest is copied so that the worker thread needs neither the account pointer nor the
    // store. The pointer is not used after this line, since the store may have changed by the time
    // the hash is done.
    const QJsonObject digest = account->password;
    return QtConcurrent::run([digest, password] { return PasswordHash::verify(digest, password); })
        .then(&m_alive, [this, cardNo](bool right) {
            // The session is opened here, on the server's thread, once the digest matched.
            const QString session = right ? m_accounts.openSession(cardNo) : QString();
            // Empty in two cases: the digest did not match, so no session was asked for, or
            // openSession() gave none.
            if (session.isEmpty())
                return Answer::code(WrongPassword);
            return Answer::json(QJsonObject{{"SID", QString::number(SignedIn)}, {"sessionId", session}});
        });
}

// Dispatches on "Fun" only. Each target builds its own Keys over the same record, so a missing key
// is reported by the operation that needs it.
Reply ApiRoutes::userinfo(const QJsonObject &record)
{
    Keys keys(record);
    const QString fun = keys.text("Fun");
    if (keys.problem())
        return *keys.problem();
    if (fun == QLatin1String("zc"))
        return registerAccount(record);
    if (fun == QLatin1String("sel"))
        return userRecord(record);
    if (fun == QLatin1String("add"))
        return saveProfile(record);
    if (fun == QLatin1String("Up"))
        return heartbeat(record);
    return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(fun));
}

// Registration answers plain text: the app shows any text but "成功!" as the notice itself.
Reply ApiRoutes::registerAccount(const QJsonObject &record)
{
    Keys keys(record);
    const QString cardNo = keys.text("CardNo");
    const QString password = keys.text("pwd");
    if (keys.problem())
        return *keys.problem();
    // Looked up before the name rules, so a number already in the store is reported as taken even
    // if it would break them.
    if (m_accounts.find(cardNo))
        return Answer::text(kAccountExists);
    // The bounds repeat the numbers in the notices kBadName and kBadPassword; change them
    // together.
    if (!isPlainName(cardNo, 6, 12))
        return Answer::text(kBadName);
    if (!isPlainName(password, 6, 20))
        return Answer::text(kBadPassword);
    // While the hash is being made, a second request for the same number can also pass the lookup
    // above. The continuations run one after the other on the server's thread, so the lookup is
    // repeated there: the first to arrive adds the account and the other is told that it exists.
    return QtConcurrent::run([password] { return PasswordHash::make(password); })
        .then(&m_alive, [this, cardNo](const QJsonObject &digest) {
            if (m_accounts.find(cardNo))
                return Answer::text(kAccountExists); // registered meanwhile
            if (!m_accounts.add(cardNo, digest))
                return Answer::text(kNotStored);
            return Answer::text(kRegistered);
        });
}

// Builds the pupil's record from the stored profile, the statistics and names looked up in the
// content. A signed-in account without a profile gets code 302 with its pk_parent, which
// saveProfile() demands back.
Answer ApiRoutes::userRecord(const QJsonObject &record)
{
    Keys keys(record);
    const QString cardNo = keys.text("CardNo");
    if (keys.problem())
        return *keys.problem();
    const Account *account = m_accounts.find(cardNo);
    // The record names the pupil only by number, so only a signed-in pupil's record is given out.
    if (!account || !m_accounts.isSignedIn(cardNo))
        return Answer::code(WrongPassword);
    if (account->profile.isEmpty())
        return Answer::json(
            QJsonObject{{"SID", QString::number(NoProfileYet)}, {"pk_parent", account->pkParent}});

    // A copy, so the additions below never reach the stored profile. insert() replaces an equal
    // key, which makes the order matter: statistics override the profile, and the names, keys and
    // SID set last override both.
    QJsonObject answer = account->profile;
    for (auto it = account->stats.begin(); it != account->stats.end(); ++it)
        answer.insert(it.key(), it.value());
    const QString grade = answer.value("Grade").toString();
    // Names are looked up from the ids on each request and are not part of what saveProfile()
    // stores, so they follow the loaded content.
    answer.insert("GradeName", m_content.gradeName(grade));
    answer.insert("ChineseName", m_content.editionName("chinese", answer.value("Chinese").toString()));
    answer.insert("MathematicsName", m_content.editionName("math", answer.value("Mathematics").toString()));
    answer.insert("EnglishName", m_content.editionName("english", answer.value("English").toString()));
    answer.insert("pk_parent", account->pkParent);
    answer.insert("pk_student", account->pkStudent);
    answer.insert("SID", QString::number(RecordDelivered));
    return Answer::json(answer);
}

// Reads everything, checks everything, then saves once, so a refused profile leaves the account as
// it was. A key problem gets the answer Keys made; every refused value gets the one code 215,
// without saying which field failed.
Answer ApiRoutes::saveProfile(const QJsonObject &record)
{
    Keys keys(record);
    const QString cardNo = keys.text("CardNo");
    const QString pkParent = keys.text("pk_parent");
    QJsonObject profile;
    for (const char *key : {"Name", "Nickname", "Age", "ParentName", "ParentPhone"})
        profile.insert(QLatin1String(key), keys.text(key));
    // Ids rather than free text: these are checked against the content below, not by length.
    for (const char *key : {"Grade", "Chinese", "Mathematics", "English"})
        profile.insert(QLatin1String(key), keys.text(key));
    const int gender = keys.number("Gender");
    const int parentGender = keys.number("ParentGender");
    const int imgId = keys.number("ImgId");
    if (keys.problem())
        return *keys.problem();

    const Account *account = m_accounts.find(cardNo);
    // The order matters: account is dereferenced for pkParent only after the null test.
    if (!account || !m_accounts.isSignedIn(cardNo) || pkParent != account->pkParent)
        return Answer::code(ProfileNotSaved);
    for (const char *key : {"Name", "Nickname", "Age", "ParentName", "ParentPhone"}) {
        const QString text = profile.value(QLatin1String(key)).toString();
        // Trimming serves only the emptiness test. The length is taken from the untrimmed text,
        // which is also what gets stored: three blanks are refused, 64 characters pass, 65 do not.
        if (text.trimmed().isEmpty() || text.size() > kMaxProfileText)
            return Answer::code(ProfileNotSaved);
    }
    if (!m_content.isGrade(profile.value("Grade").toString()) || imgId < 0 || imgId > 3 ||
        (gender != 0 && gender != 1) || (parentGender != 0 && parentGender != 1))
        return Answer::code(ProfileNotSaved);
    // Pairs the profile's key with the content's subject key, which differ by more than case:
    // "Mathematics" is "math" there. userRecord() uses the same pairs.
    const std::pair<const char *, const char *> subjects[] = {
        {"Chinese", "chinese"}, {"Mathematics", "math"}, {"English", "english"}};
    for (const auto &[key, subject] : subjects) {
        const QString id = profile.value(QLatin1String(key)).toString();
        // The all-zero id stands for a subject that the grade has no edition of.
        if (id != kNoId && !m_content.isEdition(QLatin1String(subject), id))
            return Answer::code(ProfileNotSaved);
    }
    // Gender and ParentGender are stored as numbers but ImgId as text. ChatStoreRoutes::avatarOf()
    // reads ImgId with toString(), which yields an empty string for a JSON number, so storing a
    // number here would turn every avatar into "0".
    profile.insert("Gender", gender);
    profile.insert("ParentGender", parentGender);
    profile.insert("ImgId", QString::number(imgId));
    if (!m_accounts.saveProfile(cardNo, profile))
        return Answer::code(ProfileNotSaved);
    return Answer::code(ProfileSaved);
}

Answer ApiRoutes::heartbeat(const QJsonObject &record)
{
    Keys keys(record);
    const QString cardNo = keys.text("CardNo");
    if (keys.problem())
        return *keys.problem();
    // Uses login's codes: 101 while the session lasts, 201 once the pupil is no longer signed in.
    return Answer::code(m_accounts.isSignedIn(cardNo) ? SignedIn : WrongPassword);
}

// Needs no sign-in. The keys are read in two steps because pk_Grade is required only for
// getVersion, hence the second problem check.
Reply ApiRoutes::settingList(const QJsonObject &record)
{
    Keys keys(record);
    const QString fun = keys.text("Fun");
    if (keys.problem())
        return *keys.problem();
    if (fun == QLatin1String("getGrade")) {
        if (m_content.grades().isEmpty())
            return Answer::code(GradesMissing);
        return Answer::json(QJsonObject{{"GradeList", m_content.grades()}});
    }
    if (fun == QLatin1String("getVersion")) {
        const QString grade = keys.text("pk_Grade");
        if (keys.problem())
            return *keys.problem();
        if (!m_content.isGrade(grade))
            return Answer::code(EditionsMissing);
        // The grade is only checked to exist; the three lists are the same for every grade.
        return Answer::json(QJsonObject{{"chineseList", m_content.editions("chinese")},
                                        {"mathList", m_content.editions("math")},
                                        {"englishList", m_content.editions("english")}});
    }
    return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(fun));
}

// Signing out always succeeds, so that the app can quit even after a server restart.
Reply ApiRoutes::signOut(const QJsonObject &record)
{
    Keys keys(record);
    const QString cardNo = keys.text("CardNo");
    if (keys.problem())
        return *keys.problem();
    m_accounts.signOut(cardNo);
    return Answer::code(SignedOut);
}

Reply ApiRoutes::update(const QJsonObject &record)
{
    Keys keys(record);
    // Both keys must be readable, but the answer does not depend on them.
    keys.text("AppId");
    keys.text("AppType");
    if (keys.problem())
        return *keys.problem();
    return Answer::json(m_content.update());
}

} // namespace devserver
