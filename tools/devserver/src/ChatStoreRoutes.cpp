/*
 * Serves the stored side of the chat: HistoricalList.aspx reads messages, partners and teachers,
 * SocketServer.aspx stores a message, and File/ paths return stored content. handle() picks the
 * page and checks method and record, then history() or store() goes by "Fun". Messages live in
 * MessageStore, while AccountStore is only asked who exists and who is signed in. Any other page
 * gives no answer at all, which leaves it to the caller.
 */
#include "ChatStoreRoutes.h"

#include "AccountStore.h"
#include "MessageStore.h"
#include "RecordKeys.h"

#include <QJsonArray>

namespace devserver {

namespace {

// The same number that ApiRoutes sends for a wrong password and for a heartbeat without a session.
constexpr int kNotSignedIn = 201;
// A conversation answers its latest messages, the partners list its latest partners.
constexpr int kHistoryLength = 100;
constexpr int kRecentPartners = 20;
// The store answers plain text: the address of a stored file, or one of these.
const QString kStored = QStringLiteral("成功");
const QString kRefused = QStringLiteral("失败");

bool pageIs(const QString &page, const char *name)
{
    return page.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

ChatStoreRoutes::ChatStoreRoutes(MessageStore &messages, const AccountStore &accounts)
    : m_messages(messages), m_accounts(accounts)
{}

// Past the page test exactly one of two pages is left, so post == history catches both wrong
// pairings: POST to the history (true, true) and a read of the storing page (false, false).
// nullopt means "not my page", unlike an error, which is a final answer.
std::optional<Answer> ChatStoreRoutes::handle(const Request &request)
{
    const bool post = request.method == QLatin1String("POST");
    if (request.page.startsWith(QLatin1String("File/"), Qt::CaseInsensitive)) {
        if (post)
            return Answer::error(405, QStringLiteral("stored files are read with GET"));
        return storedFile(request);
    }
    const bool history = pageIs(request.page, "HistoricalList.aspx");
    if (!history && !pageIs(request.page, "SocketServer.aspx"))
        return std::nullopt;
    // The history is read with GET; messages are stored with POST.
    if (post == history)
        return Answer::error(
            405, QStringLiteral("%1 is sent with %2").arg(request.page, history ? "GET" : "POST"));
    if (const auto problem = recordProblem(request, post))
        return *problem;
    // The local flag hides the method of the same name, hence this->. The record may be
    // dereferenced because recordProblem() has passed it.
    return history ? this->history(*request.record) : store(*request.record);
}

// ICardNo is read here only for "Offlien", the last case left after the comparisons. The other
// operations read their own keys, so "Teacher" works without any card number.
Answer ChatStoreRoutes::history(const QJsonObject &record)
{
    Keys keys(record);
    const QString fun = keys.text("Fun");
    if (keys.problem())
        return *keys.problem();
    if (fun == QLatin1String("Teacher"))
        return teachers();
    if (fun == QLatin1String("List"))
        return conversation(record);
    if (fun == QLatin1String("Offliendelete"))
        return stopWaiting(record);
    if (fun == QLatin1String("CardInfo"))
        return partners(record);
    if (fun != QLatin1String("Offlien"))
        return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(fun));
    const QString cardNo = keys.text("ICardNo");
    if (keys.problem())
        return *keys.problem();
    return waiting(cardNo);
}

// One stored message in the form the app reads. The text comes from msgOf() rather than straight
// from the message, because content may be kept as a file; store() answers with the same value in
// that case.
QJsonObject ChatStoreRoutes::record(const ChatMessage &m) const
{
    return {{"ICardNo", m.from}, {"YCardNo", m.to}, {"Msg", m_messages.msgOf(m)}, {"DateTime", m.dateTime}};
}

// Only lists the messages. Ending their wait is a separate request, which stopWaiting() handles
// for one partner at a time.
Answer ChatStoreRoutes::waiting(const QString &cardNo)
{
    if (!m_accounts.isSignedIn(cardNo))
        return Answer::code(kNotSignedIn);
    QJsonArray list;
    for (const ChatMessage &m : m_messages.waitingFor(cardNo))
        list.append(record(m));
    return Answer::json(QJsonObject{{"List", list}});
}

// Both directions, the newest first, the messages kept for an offline receiver among them.
Answer ChatStoreRoutes::conversation(const QJsonObject &record)
{
    Keys keys(record);
    const QString own = keys.text("ICardNo");
    const QString partner = keys.text("YCardNo");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(own))
        return Answer::code(kNotSignedIn);
    QJsonArray list;
    for (const ChatMessage &m : m_messages.conversation(own, partner, kHistoryLength))
        list.append(this->record(m));
    return Answer::json(QJsonObject{{"List", list}});
}

Answer ChatStoreRoutes::stopWaiting(const QJsonObject &record)
{
    Keys keys(record);
    const QString own = keys.text("ICardNo");
    const QString partner = keys.text("YCardNo");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(own))
        return Answer::code(kNotSignedIn);
    // The partner goes first here, the reverse of the conversation() call above; swapping the two
    // would address the other direction.
    if (!m_messages.stopWaiting(partner, own))
        return Answer::error(500, QStringLiteral("the messages could not be written"));
    return Answer::text(QStringLiteral("成功！"));
}

// The one history operation that asks for no sign-in.
Answer ChatStoreRoutes::teachers()
{
    return Answer::json(QJsonObject{{"TeacherList", m_messages.teachers()}});
}

Answer ChatStoreRoutes::partners(const QJsonObject &record)
{
    Keys keys(record);
    const QString own = keys.text("ICardNo");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(own))
        return Answer::code(kNotSignedIn);
    QJsonArray list;
    // Partners are stored as card numbers only, so name and avatar are looked up for each one and
    // follow later profile changes.
    for (const QString &partner : m_messages.partnersOf(own, kRecentPartners))
        list.append(
            QJsonObject{{"YCardNo", partner}, {"Name", nameOf(partner)}, {"avatarid", avatarOf(partner)}});
    return Answer::json(QJsonObject{{"CardInfo", list}});
}

// An account comes before a teacher with the same number. An account without a saved name and a
// number nobody has both show as the number itself, so the list has something to display.
QString ChatStoreRoutes::nameOf(const QString &cardNo) const
{
    if (const Account *a = m_accounts.find(cardNo)) {
        const QString name = a->profile.value("Name").toString();
        return name.isEmpty() ? cardNo : name;
    }
    const QJsonObject t = m_messages.teacher(cardNo);
    return t.isEmpty() ? cardNo : t.value("Name").toString();
}

// Same order of lookup as nameOf(). A missing profile, an unknown number or an id that is not text
// all end as "0".
QString ChatStoreRoutes::avatarOf(const QString &cardNo) const
{
    if (const Account *a = m_accounts.find(cardNo)) {
        const QString id = a->profile.value("ImgId").toString();
        return id.isEmpty() ? QStringLiteral("0") : id;
    }
    const QString id = m_messages.teacher(cardNo).value("avatarid").toString();
    return id.isEmpty() ? QStringLiteral("0") : id;
}

// Bad keys and an unknown Fun are errors; every other refusal is the plain text kRefused, because
// the app reads this page as text. The checks run before anything is stored.
Answer ChatStoreRoutes::store(const QJsonObject &record)
{
    Keys keys(record);
    const QString sender = keys.text("ICardNo");
    const QString receiver = keys.text("YCardNo");
    const QString content = keys.text("LSContent");
    const QString fun = keys.text("Fun");
    if (keys.problem())
        return *keys.problem();
    if (fun != QLatin1String("LS") && fun != QLatin1String("LX"))
        return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(fun));
    // Only a signed-in pupil stores, and only for an account or a teacher that exists.
    const bool known = m_accounts.find(receiver) || !m_messages.teacher(receiver).isEmpty();
    if (!m_accounts.isSignedIn(sender) || !known || content.isEmpty())
        return Answer::text(kRefused);
    // Both calls take the same arguments; "LX" also leaves the message waiting for the receiver,
    // to be listed by waiting() until stopWaiting() ends it.
    const auto kept = fun == QLatin1String("LS") ? m_messages.keep(sender, receiver, content)
                                                 : m_messages.keepWaiting(sender, receiver, content);
    if (!kept)
        return Answer::text(kRefused);
    // Content kept as a file is answered with its address, which the sender could not know
    // otherwise; plain messages get just the word for success.
    return Answer::text(kept->file.isEmpty() ? kStored : m_messages.msgOf(*kept));
}

Answer ChatStoreRoutes::storedFile(const Request &request)
{
    // The page name is passed on whole, with its "File/" prefix. An empty result becomes 404, so
    // body is dereferenced only when there is one.
    const auto body = m_messages.file(request.page);
    if (!body)
        return Answer::error(404, QStringLiteral("no such file"));
    Answer answer;
    answer.body = *body;
    return answer;
}

} // namespace devserver
