#include "comp/studyCircle/ChatStoreLoader.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/ServerDictonary.h"
#include "comm/SocketAnswer.h"
#include "comp/studyCircle/ChatMsgStore.h"

#include "engine/net/Request.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

ChatStoreLoader::ChatStoreLoader(QObject *noticeBlurTarget, QObject *parent)
    : QObject(parent), m_blurTarget(noticeBlurTarget)
{}

ChatStoreLoader::~ChatStoreLoader()
{
    // The transfers go on to the server; their answers reach nobody.
    for (const QPointer<engine::net::Request> &r : std::as_const(m_requests))
        if (r)
            r->abandon();
}

void ChatStoreLoader::storeOffline(const QString &sender, const QString &receiver, const QString &content)
{
    store(ChatMsgStore::record(ChatMsgStore::LX, sender, receiver, content), {});
}

void ChatStoreLoader::storeHistory(const QString &sender, const QString &receiver, const QString &content,
                                   OnStored onStored)
{
    store(ChatMsgStore::record(ChatMsgStore::LS, sender, receiver, content), std::move(onStored));
}

int ChatStoreLoader::pending() const
{
    int n = 0;
    for (const QPointer<engine::net::Request> &r : m_requests)
        n += r ? 1 : 0;
    return n;
}

void ChatStoreLoader::store(const QJsonObject &record, OnStored onStored)
{
    m_requests.removeAll(nullptr);
    engine::net::Request *r =
        engine::services::Services::transport().fetchText(COMM_URL::SOCKET_REQ(record).toHttp());
    m_requests.append(r);
    connect(r, &engine::net::Request::text, this,
            [this, r, record, onStored = std::move(onStored)](const QString &text) {
                if (onStored)
                    onStored(socketAnswerRecord(record, text, COMM_URL::FARM_URL()));
                goIfDone(r);
            });
    connect(r, &engine::net::Request::failed, this, [this, r](int code) {
        Global::showNotice(ServerDictonary::dictonary(QString::number(code)), m_blurTarget, true);
        goIfDone(r);
    });
}

void ChatStoreLoader::releaseWhenDone()
{
    m_released = true;
    setParent(nullptr);
    goIfDone(nullptr);
}

void ChatStoreLoader::goIfDone(engine::net::Request *reporting)
{
    if (!m_released)
        return;
    int due = 0;
    for (const QPointer<engine::net::Request> &r : std::as_const(m_requests))
        due += r && r != reporting && !r->isFinished() ? 1 : 0;
    if (due == 0)
        deleteLater();
}
