/*
 * Builds the record to send on from a copy of the store record, so the caller's own stays
 * unchanged.
 */
#include "comm/SocketAnswer.h"

QJsonObject socketAnswerRecord(const QJsonObject &storeRecord, const QString &answer, const QString &farmBase)
{
    QJsonObject record = storeRecord;
    const QString stored = farmBase + QStringLiteral("File/");
    if (!answer.isEmpty() && answer.startsWith(stored))
        record.insert(QStringLiteral("Msg"), answer);
    else
        record.insert(QStringLiteral("Msg"), record.value(QStringLiteral("LSContent")));
    // Removed last, because the content branch above still reads it.
    record.remove(QStringLiteral("LSContent"));
    return record;
}
