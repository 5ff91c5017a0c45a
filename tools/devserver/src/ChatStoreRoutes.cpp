#include "ChatStoreRoutes.h"

#include "AccountStore.h"
#include "MessageStore.h"
#include "RecordKeys.h"

#include <QJsonArray>

namespace devserver {

namespace {

constexpr int kNotSignedIn = 201;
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
    return history ? this->history(*request.record) : store(*request.record);
}

Answer ChatStoreRoutes::history(const QJsonObject &record)
{
    Keys keys(record);
    const QString fun = keys.text("Fun");
    if (keys.problem())
        return *keys.problem();
    if (fun != QLatin1String("Offlien"))
        return Answer::notYetServed();
    const QString cardNo = keys.text("ICardNo");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(cardNo))
        return Answer::code(kNotSignedIn);
    QJsonArray list;
    for (const ChatMessage &m : m_messages.waitingFor(cardNo))
        list.append(QJsonObject{
            {"ICardNo", m.from}, {"YCardNo", m.to}, {"Msg", m_messages.msgOf(m)}, {"DateTime", m.dateTime}});
    return Answer::json(QJsonObject{{"List", list}});
}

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
    // Only a signed-in pupil stores, and only for an account that exists.
    if (!m_accounts.isSignedIn(sender) || !m_accounts.find(receiver) || content.isEmpty())
        return Answer::text(kRefused);
    const auto kept = fun == QLatin1String("LS") ? m_messages.keep(sender, receiver, content)
                                                 : m_messages.keepWaiting(sender, receiver, content);
    if (!kept)
        return Answer::text(kRefused);
    return Answer::text(kept->file.isEmpty() ? kStored : m_messages.msgOf(*kept));
}

Answer ChatStoreRoutes::storedFile(const Request &request)
{
    const auto body = m_messages.file(request.page);
    if (!body)
        return Answer::error(404, QStringLiteral("no such file"));
    Answer answer;
    answer.body = *body;
    return answer;
}

} // namespace devserver
