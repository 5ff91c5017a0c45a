/*
 * Turns a request without a usable record into a bad-request answer, testing from the outside
 * inwards so that the message names the first cause.
 */
#include "RecordKeys.h"

namespace devserver {

std::optional<Answer> recordProblem(const Request &request, bool post)
{
    if (!request.hasValue)
        return Answer::badRequest(post ? QStringLiteral("missing the form field \"value\"")
                                       : QStringLiteral("missing the query field \"value\""));
    if (!request.valueIsUtf8)
        return Answer::badRequest(QStringLiteral("the field \"value\" is not UTF-8 text"));
    if (!request.record)
        return Answer::badRequest(QStringLiteral("the field \"value\" is not a JSON object"));
    return std::nullopt;
}

} // namespace devserver
