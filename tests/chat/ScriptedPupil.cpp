/*
 * Plays a second pupil by speaking to the development server directly. Requests go out as compact
 * JSON text over HTTP, mostly through farm(), and live messages go over a chat socket that exists
 * between comeOnline() and goAway(). A live message is stored first, since the store's answer
 * decides what the socket sends; an offline message is just stored.
 */
#include "ScriptedPupil.h"

#include "DevServer.h"
#include "comm/FriendInterface.h"
#include "comm/HistoricalList.h"
#include "comp/studyCircle/ChatMsgContent.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

ScriptedPupil::ScriptedPupil(devserver::DevServer &server, QString cardNo, QString name, QString avatar)
    : m_server(server), m_cardNo(std::move(cardNo)), m_name(std::move(name)), m_avatar(std::move(avatar))
{}

// The server's answer counts as a sign-in when its SID is the text "101".
bool ScriptedPupil::signIn()
{
    const auto answer = m_http.get(m_server.apiBase(), "Login.aspx",
                                   jsonText({{"PhoneNum", m_cardNo},
                                             {"PassWord", "123456"},
                                             {"SessionId", "00000000-0000-0000-0000-000000000000"}}));
    return answer.json().value("SID").toString() == QLatin1String("101");
}

bool ScriptedPupil::comeOnline()
{
    m_chat = std::make_unique<devtest::ChatClient>();
    if (!m_chat->connectTo(m_server.chatPort()))
        return false;
    m_chat->send(QJsonObject{
        {"cardNo", m_cardNo}, {"name", m_name}, {"avatarid", m_avatar}, {"grade", "三年级 ANDROID端在线"}});
    return true;
}

void ScriptedPupil::goAway()
{
    // Going away before coming online, or twice in a row, does nothing.
    if (!m_chat)
        return;
    m_chat->socket().disconnectFromHost();
    m_chat.reset();
}

void ScriptedPupil::say(const QString &to, const QString &text)
{
    send(to, *ChatMsgContent::fromText(text));
}

// Needs an open chat connection, so comeOnline() has to succeed first. When the store answers with
// an address under the farm base's "File/", that address travels as "Msg" in place of the content;
// otherwise the content itself does.
void ScriptedPupil::send(const QString &to, const QString &content)
{
    const QString answer = store("LS", to, content);
    const bool filed = answer.startsWith(m_server.farmBase().toString() + "File/");
    m_chat->send(QJsonObject{
        {"ICardNo", m_cardNo}, {"YCardNo", to}, {"Fun", "LS"}, {"Msg", filed ? answer : content}});
}

// Works without a chat connection, as nothing is sent on the socket.
void ScriptedPupil::leaveMessage(const QString &to, const QString &text)
{
    store("LX", to, *ChatMsgContent::fromText(text));
}

QString ScriptedPupil::store(const QString &fun, const QString &to, const QString &content)
{
    return m_http
        .post(m_server.farmBase(), "SocketServer.aspx",
              jsonText({{"ICardNo", m_cardNo}, {"YCardNo", to}, {"LSContent", content}, {"Fun", fun}}))
        .text();
}

QJsonObject ScriptedPupil::farm(const QString &page, const QJsonObject &record)
{
    return m_http.get(m_server.farmBase(), page, jsonText(record)).json();
}

QJsonArray ScriptedPupil::waiting()
{
    return HistoricalList::listOf(farm(HistoricalList::PAGE, HistoricalList::Offlien(m_cardNo)));
}

QJsonArray ScriptedPupil::history(const QString &partner)
{
    return HistoricalList::listOf(farm(HistoricalList::PAGE, HistoricalList::List(m_cardNo, partner)));
}

// The answer is dropped; call waiting() to see the effect.
void ScriptedPupil::seen(const QString &partner)
{
    farm(HistoricalList::PAGE, HistoricalList::Offliendelete(m_cardNo, partner));
}

QJsonArray ScriptedPupil::friendRequests()
{
    return FriendInterface::friendListsOf(farm(FriendInterface::PAGE, FriendInterface::SelTF(m_cardNo)));
}

QString ScriptedPupil::accept(const QString &asker)
{
    return FriendInterface::codeOf(farm(FriendInterface::PAGE, FriendInterface::Add(m_cardNo, asker)));
}

// The asker goes first here and the own card second, the reverse of the order accept() passes to
// Add.
void ScriptedPupil::dropRequest(const QString &asker)
{
    farm(FriendInterface::PAGE, FriendInterface::DelTF(asker, m_cardNo));
}

QString ScriptedPupil::askToBeFriends(const QString &cardNo)
{
    return m_http
        .get(m_server.farmBase(), FriendInterface::PAGE, jsonText(FriendInterface::AddTF(cardNo, m_cardNo)))
        .text();
}

// Takes a student id, where the other friend calls take card numbers.
QJsonArray ScriptedPupil::contacts(const QString &studentId)
{
    return FriendInterface::friendListsOf(
        farm(FriendInterface::PAGE, FriendInterface::List(studentId, FriendInterface::CONTACTS)));
}

QString ScriptedPupil::storedFile(const QString &address)
{
    const QUrl url(address);
    const QUrl base = m_server.farmBase();
    // Just the path of the address is used, without its leading slash: "/File/a" is asked for as
    // "File/a" on the farm base.
    return m_http.get(base, url.path().mid(1)).text();
}
