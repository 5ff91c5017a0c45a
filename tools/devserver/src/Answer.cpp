#include "Answer.h"

#include <QJsonDocument>

namespace devserver {

Answer Answer::text(const QString &text, int status)
{
    return Answer{status, text.toUtf8(), "text/plain; charset=utf-8"};
}

Answer Answer::json(const QJsonObject &object, int status)
{
    return Answer{status, QJsonDocument(object).toJson(QJsonDocument::Compact), "text/plain; charset=utf-8"};
}

Answer Answer::badRequest(const QString &reason)
{
    return error(400, reason);
}

Answer Answer::error(int status, const QString &reason)
{
    Answer answer = json(QJsonObject{{"error", reason}}, status);
    answer.contentType = "application/json; charset=utf-8";
    return answer;
}

Answer Answer::notYetServed()
{
    return text(QStringLiteral("not yet served"));
}

Answer Answer::code(int sid)
{
    return json(QJsonObject{{"SID", QString::number(sid)}});
}

} // namespace devserver
