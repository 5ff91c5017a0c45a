#pragma once

#include "Answer.h"
#include "Request.h"

namespace devserver {

class AccountStore;
class Content;
class LessonFiles;

// The main API server's pages: configuration, update check, sign-in, registration and
// profile, grade and edition lists, sign-out.
class ApiRoutes
{
public:
    ApiRoutes(const Content &content, AccountStore &accounts);
    Answer handle(const Request &request);
    // GetResource.aspx "GetMovie" answers from these files.
    void setLessonFiles(const LessonFiles *files) { m_lessons = files; }

private:
    Answer login(const QJsonObject &record);
    Answer userinfo(const QJsonObject &record);
    Answer registerAccount(const QJsonObject &record);
    Answer userRecord(const QJsonObject &record);
    Answer saveProfile(const QJsonObject &record);
    Answer heartbeat(const QJsonObject &record);
    Answer settingList(const QJsonObject &record);
    Answer signOut(const QJsonObject &record);
    Answer update(const QJsonObject &record);

    const Content &m_content;
    AccountStore &m_accounts;
    const LessonFiles *m_lessons = nullptr;
};

} // namespace devserver
