#pragma once

#include "Answer.h"
#include "Reply.h"
#include "Request.h"

#include <QObject>

namespace devserver {

class AccountStore;
class Content;

// The main API server's pages: configuration, update check, sign-in, registration and
// profile, grade and edition lists, sign-out. Passwords are hashed off the server's thread.
class ApiRoutes
{
public:
    ApiRoutes(const Content &content, AccountStore &accounts);
    Reply handle(const Request &request);

private:
    Reply login(const QJsonObject &record);
    Reply userinfo(const QJsonObject &record);
    Reply registerAccount(const QJsonObject &record);
    Answer userRecord(const QJsonObject &record);
    Answer saveProfile(const QJsonObject &record);
    Answer heartbeat(const QJsonObject &record);
    Reply settingList(const QJsonObject &record);
    Reply signOut(const QJsonObject &record);
    Reply update(const QJsonObject &record);

    const Content &m_content;
    AccountStore &m_accounts;
    QObject m_alive; // work that finishes after the routes are gone is dropped
};

} // namespace devserver
