#pragma once

#include "engine/net/HttpRequest.h"

#include <QJsonObject>
#include <QString>

// One server request as a builder makes it. Builders return it by value, so a request
// stays as built whatever is built after it.
struct CommRequest
{
    enum class Server
    {
        MainApi,
        Farm,
        AppFolder
    };
    enum class Form
    {
        None,       // nothing beyond the address (Config.txt, a module file of the app)
        QueryJson,  // "?value=" + JSON text
        FormPost,   // "?" and the form field `value` holding the JSON text
        QueryBase64 // "?value=" + Base64 of the JSON text's UTF-8 bytes
    };

    QString method = QStringLiteral("GET");
    Server server = Server::MainApi;
    QString path; // the page after the base address, or the module path in the app folder
    Form form = Form::None;
    QString value; // the JSON or Base64 text, unencoded

    bool isPost() const { return method == QLatin1String("POST"); }
    bool isLocal() const { return server == Server::AppFolder; }
    // The base address of the server (empty for a file of the app).
    QString base() const;
    // The address as the app names it: base + path (+ "?value=" + value, or "?" for a post).
    // The query text is left unencoded; the transport encodes it on the way out.
    QString address() const;
    // What the transport sends for it (the value travels apart, encoded by the transport).
    engine::net::HttpRequest toHttp() const;
};

// The request types and one builder per type.
struct COMM_URL
{
    // Server base addresses: the settings of the services (each ends in "/").
    static QString SERVER_URL();
    static QString FARM_URL();

    static inline const QString CONFIG = QStringLiteral("config");
    static inline const QString UPDATEAPP = QStringLiteral("updateApp");
    static inline const QString LOGIN = QStringLiteral("login");
    static inline const QString REGISTER = QStringLiteral("register");
    static inline const QString USERINFO_ACCESS = QStringLiteral("accessUserinfo");
    static inline const QString SETTING_LIST = QStringLiteral("getSettingList");
    static inline const QString MEDIACLASS_ACCESS = QStringLiteral("accessMediaClass");
    static inline const QString GET_MOVIE = QStringLiteral("getMovie");
    // "priticeAccess" and "farmDecoreta" (sic): the types' established names, used by their callers.
    static inline const QString PRACTICE_ACCESS = QStringLiteral("priticeAccess");
    static inline const QString EXIT = QStringLiteral("exit");
    static inline const QString FARMINFO = QStringLiteral("farmInfo");
    static inline const QString FARMLAND = QStringLiteral("farmLand");
    static inline const QString FARMPICK = QStringLiteral("farmPick");
    static inline const QString FARMSELL = QStringLiteral("farmSell");
    static inline const QString FARMFRIENDS = QStringLiteral("farmFriends");
    static inline const QString FARMDECORETA = QStringLiteral("farmDecoreta");
    static inline const QString STUDYCIRCLE_ACCESS = QStringLiteral("studyCircleAccess");
    static inline const QString SOCKET_ACCESS = QStringLiteral("socketAccess");

    static CommRequest CONFIG_REQ(const QString &fileName);
    static CommRequest UPDATEAPP_REQ(const QJsonObject &record);
    static CommRequest LOGIN_REQ(const QJsonObject &record);
    static CommRequest USERINFO_REQ(const QJsonObject &record);
    static CommRequest GET_SETTING_REQ(const QJsonObject &record);
    static CommRequest MEDIACLASS_REQ(const QJsonObject &record);
    static CommRequest PRACTICE_REQ(const QJsonObject &record);
    static CommRequest EXIT_REQ(const QJsonObject &record);
    static CommRequest FARMINFO_REQ(const QJsonObject &record);
    static CommRequest FARMLAND_REQ(const QJsonObject &record);
    static CommRequest FARMPICK_REQ(const QJsonObject &record);
    static CommRequest FARMSELL_REQ(const QJsonObject &record);
    static CommRequest FARMFRIENDS_ERQ(const QJsonObject &record); // "_ERQ" (sic): its established name
    static CommRequest FARMDECORETA_REQ(const QJsonObject &record);
    static CommRequest STUDYCIRCLE_REQ(const QJsonObject &record);
    static CommRequest SOCKET_REQ(const QJsonObject &record);

    // The builder of a request type applied to its one argument (a record, or for "config"
    // the file name). False for a type the channel does not know.
    static bool build(const QString &type, const QVariant &arg, CommRequest *out);
    static bool isKnownType(const QString &type);

    // The JSON text of a record as it travels.
    static QString jsonText(const QJsonObject &record);
};
