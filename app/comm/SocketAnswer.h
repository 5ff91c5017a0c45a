#pragma once

#include <QJsonObject>
#include <QString>

// The message store's answer rule (SocketServer.aspx): the store record {ICardNo, YCardNo,
// LSContent, Fun} becomes the record to send on, {ICardNo, YCardNo, Fun, Msg}. `Msg` is the answer
// when it is the address of a stored file (the farm server's File/ address), else the content.
QJsonObject socketAnswerRecord(const QJsonObject &storeRecord, const QString &answer,
                               const QString &farmBase);
