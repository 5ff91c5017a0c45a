/*
 * Turns a request type and its argument into a CommRequest, and a CommRequest into the address
 * that names it and the HTTP request that the transport sends. build() picks the builder by type,
 * and each builder goes through make(), which fills in method, server, page, form and value. The
 * base address is not stored in a request: base() looks it up when address() or toHttp() is
 * called. Apart from the constant type table, nothing here is kept between calls.
 */
#include "comm/COMM_URL.h"

#include "comm/TemplatePaths.h"

#include "engine/services/Services.h"

#include <QJsonDocument>

namespace {

// The method and the form must agree: toHttp() picks GET or POST by the form alone, while isPost()
// reads the method text.
CommRequest make(const QString &method, CommRequest::Server server, const QString &page,
                 CommRequest::Form form, const QString &value)
{
    CommRequest r;
    r.method = method;
    r.server = server;
    r.path = page;
    r.form = form;
    r.value = value;
    return r;
}

CommRequest queryJson(CommRequest::Server server, const QString &page, const QJsonObject &record)
{
    return make(QStringLiteral("GET"), server, page, CommRequest::Form::QueryJson,
                COMM_URL::jsonText(record));
}

CommRequest formPost(CommRequest::Server server, const QString &page, const QJsonObject &record)
{
    return make(QStringLiteral("POST"), server, page, CommRequest::Form::FormPost,
                COMM_URL::jsonText(record));
}

// The check is by exact type, so another kind of map, such as a QVariantHash, also ends as an
// empty record, which travels as {}. A QJsonValue that holds no object gives the same.
QJsonObject recordOf(const QVariant &arg)
{
    if (arg.typeId() == QMetaType::QJsonObject)
        return arg.toJsonObject();
    if (arg.typeId() == QMetaType::QVariantMap)
        return QJsonObject::fromVariantMap(arg.toMap());
    if (arg.typeId() == QMetaType::QJsonValue)
        return arg.toJsonValue().toObject();
    return {};
}

} // namespace

QString COMM_URL::SERVER_URL()
{
    return engine::services::Services::servers().apiBase;
}

QString COMM_URL::FARM_URL()
{
    return engine::services::Services::servers().farmBase;
}

QString CommRequest::base() const
{
    switch (server) {
    case Server::MainApi:
        return COMM_URL::SERVER_URL();
    case Server::Farm:
        return COMM_URL::FARM_URL();
    // With an empty base, address() and toHttp() yield the bare module path.
    case Server::AppFolder:
        break;
    }
    return {};
}

// This switch and the one in toHttp() must stay in step, or the address would name something other
// than what is sent. Both query forms leave the switch and share the last line, since their value
// is already JSON or Base64 text.
QString CommRequest::address() const
{
    switch (form) {
    case Form::None:
        return base() + path;
    case Form::FormPost:
        return base() + path + QLatin1Char('?');
    case Form::QueryJson:
    case Form::QueryBase64:
        break;
    }
    return base() + path + QStringLiteral("?value=") + value;
}

engine::net::HttpRequest CommRequest::toHttp() const
{
    using engine::net::HttpRequest;
    switch (form) {
    case Form::None:
        return HttpRequest::get(base() + path);
    case Form::FormPost:
        return HttpRequest::postForm(base() + path + QLatin1Char('?'), value);
    case Form::QueryJson:
    case Form::QueryBase64:
        break;
    }
    return HttpRequest::get(base() + path + QStringLiteral("?value="), value);
}

// QJsonObject keeps its keys sorted, so the text follows key order, not insertion order: b=1
// inserted before a=2 gives {"a":2,"b":1}.
QString COMM_URL::jsonText(const QJsonObject &record)
{
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

CommRequest COMM_URL::CONFIG_REQ(const QString &fileName)
{
    return make(QStringLiteral("GET"), CommRequest::Server::MainApi, fileName, CommRequest::Form::None, {});
}

CommRequest COMM_URL::UPDATEAPP_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::MainApi, QStringLiteral("UpdateApp.aspx"), record);
}

CommRequest COMM_URL::LOGIN_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::MainApi, QStringLiteral("Login.aspx"), record);
}

CommRequest COMM_URL::USERINFO_REQ(const QJsonObject &record)
{
    return formPost(CommRequest::Server::MainApi, QStringLiteral("Userinfo.aspx"), record);
}

CommRequest COMM_URL::GET_SETTING_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::MainApi, QStringLiteral("StudentSetting.aspx"), record);
}

CommRequest COMM_URL::MEDIACLASS_REQ(const QJsonObject &record)
{
    // Server data must not pick local files: only the app's own template modules are read
    // from the installation folder, every other path is asked of the server.
    const QString path = record.value(QStringLiteral("path")).toString();
    // For a module only the path is kept; the record's other fields are dropped. A record without
    // a path gives an empty text to this test.
    if (TemplatePaths::isModulePath(path))
        return make(QStringLiteral("GET"), CommRequest::Server::AppFolder, path, CommRequest::Form::None, {});
    // The whole record is encoded, path included: {"path":"x"} becomes eyJwYXRoIjoieCJ9.
    const QString base64 = QString::fromLatin1(jsonText(record).toUtf8().toBase64());
    return make(QStringLiteral("GET"), CommRequest::Server::MainApi, QStringLiteral("GetResource.aspx"),
                CommRequest::Form::QueryBase64, base64);
}

CommRequest COMM_URL::PRACTICE_REQ(const QJsonObject &record)
{
    return formPost(CommRequest::Server::MainApi, QStringLiteral("GetExercises.aspx"), record);
}

CommRequest COMM_URL::EXIT_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::MainApi, QStringLiteral("Exit.aspx"), record);
}

// "Fram/" (sic) is the farm server's folder: its pages are found only there.
CommRequest COMM_URL::FARMINFO_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::Farm, QStringLiteral("Fram/ShopInfo.aspx"), record);
}

CommRequest COMM_URL::FARMLAND_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::Farm, QStringLiteral("Fram/LandInfo.aspx"), record);
}

CommRequest COMM_URL::FARMPICK_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::Farm, QStringLiteral("Fram/pick.aspx"), record);
}

CommRequest COMM_URL::FARMSELL_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::Farm, QStringLiteral("Fram/Sell.aspx"), record);
}

CommRequest COMM_URL::FARMFRIENDS_ERQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::Farm, QStringLiteral("Fram/friendInterface.aspx"), record);
}

CommRequest COMM_URL::FARMDECORETA_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::Farm, QStringLiteral("Fram/Decorate.aspx"), record);
}

// Goes to the farm server, but to a page directly under its base address, outside the "Fram/"
// folder.
CommRequest COMM_URL::STUDYCIRCLE_REQ(const QJsonObject &record)
{
    return queryJson(CommRequest::Server::Farm, QStringLiteral("HistoricalList.aspx"), record);
}

CommRequest COMM_URL::SOCKET_REQ(const QJsonObject &record)
{
    return formPost(CommRequest::Server::Farm, QStringLiteral("SocketServer.aspx"), record);
}

// Runs the real builder on an empty record and drops the result, so the answer cannot drift from
// what build() accepts. Nothing is sent.
bool COMM_URL::isKnownType(const QString &type)
{
    CommRequest unused;
    return build(type, QVariant(), &unused);
}

bool COMM_URL::build(const QString &type, const QVariant &arg, CommRequest *out)
{
    using Builder = CommRequest (*)(const QJsonObject &);
    // Types that share a builder get equal requests; Comm tells them apart by the type, fetching
    // text for "accessMediaClass" but downloading bytes for "getMovie".
    static const QHash<QString, Builder> builders = {
        {UPDATEAPP, &UPDATEAPP_REQ},
        {LOGIN, &LOGIN_REQ},
        {REGISTER, &USERINFO_REQ},
        {USERINFO_ACCESS, &USERINFO_REQ},
        {SETTING_LIST, &GET_SETTING_REQ},
        {MEDIACLASS_ACCESS, &MEDIACLASS_REQ},
        {GET_MOVIE, &MEDIACLASS_REQ},
        {PRACTICE_ACCESS, &PRACTICE_REQ},
        {EXIT, &EXIT_REQ},
        {FARMINFO, &FARMINFO_REQ},
        {FARMLAND, &FARMLAND_REQ},
        {FARMPICK, &FARMPICK_REQ},
        {FARMSELL, &FARMSELL_REQ},
        {FARMFRIENDS, &FARMFRIENDS_ERQ},
        {FARMDECORETA, &FARMDECORETA_REQ},
        {STUDYCIRCLE_ACCESS, &STUDYCIRCLE_REQ},
        {SOCKET_ACCESS, &SOCKET_REQ},
    };
    // Handled outside the table because its argument is a file name, while the table's builders
    // take a record.
    if (type == CONFIG) {
        *out = CONFIG_REQ(arg.toString());
        return true;
    }
    // The match is exact and case-sensitive. For an unknown type *out is left untouched, so the
    // caller must check the result before using it.
    const auto it = builders.constFind(type);
    if (it == builders.constEnd())
        return false;
    *out = (*it)(recordOf(arg));
    return true;
}
