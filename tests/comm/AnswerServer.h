#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QList>
#include <QString>
#include <QUrl>

// A loopback HTTP server that gives one scripted text answer to every request and records
// what it received (path, decoded `value`, method).
class AnswerServer
{
public:
    struct Received
    {
        QString method;
        QString path;
        QString value; // the `value` field of the query or the form, decoded
    };

    AnswerServer();
    bool start();
    QString base() const; // "http://127.0.0.1:<port>/"

    QByteArray answer;
    QList<Received> received;

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};
