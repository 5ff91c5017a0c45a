#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace devserver {

enum class Server
{
    Api,
    Farm,
    Chat
};
QString serverName(Server server);

// One HTTP request as the routes see it: the page and the decoded field `value`.
struct Request
{
    Server server = Server::Api;
    QString method; // "GET" or "POST"
    QString page;   // the path without its leading "/", as in "Fram/LandInfo.aspx"
    bool hasValue = false;
    bool valueIsUtf8 = true;
    QString value;                     // the decoded text of `value`
    std::optional<QJsonObject> record; // set when `value` is one JSON object

    // The key that names the operation: `Fun`, else `type`; empty when there is none.
    QString selector() const;
};

} // namespace devserver
