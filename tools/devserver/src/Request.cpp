/*
 * Gives the servers their short names and picks the operation of a request; a `Fun` that is not a
 * string falls back to `type`.
 */
#include "Request.h"

namespace devserver {

QString serverName(Server server)
{
    switch (server) {
    case Server::Api:
        return QStringLiteral("api");
    case Server::Farm:
        return QStringLiteral("farm");
    case Server::Chat:
        return QStringLiteral("chat");
    }
    return QString();
}

QString Request::selector() const
{
    if (!record)
        return QString();
    if (record->value("Fun").isString())
        return record->value("Fun").toString();
    return record->value("type").toString();
}

} // namespace devserver
