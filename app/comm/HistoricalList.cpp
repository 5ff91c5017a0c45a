/*
 * Builds the chat history page's request records and picks the lists out of its answers. The
 * readers share arrayAt(), so callers can loop over a result without checking the answer first.
 */
#include "comm/HistoricalList.h"

namespace {

// A missing key reads as an undefined value, which is no array and so gives the empty one.
QJsonArray arrayAt(const QJsonObject &answer, const QString &key)
{
    const QJsonValue v = answer.value(key);
    return v.isArray() ? v.toArray() : QJsonArray();
}

} // namespace

QJsonObject HistoricalList::List(const QString &ownCardNo, const QString &partnerCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("List")},
            {QStringLiteral("ICardNo"), ownCardNo},
            {QStringLiteral("YCardNo"), partnerCardNo}};
}

QJsonObject HistoricalList::Offlien(const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Offlien")}, {QStringLiteral("ICardNo"), ownCardNo}};
}

QJsonObject HistoricalList::Offliendelete(const QString &ownCardNo, const QString &partnerCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Offliendelete")},
            {QStringLiteral("ICardNo"), ownCardNo},
            {QStringLiteral("YCardNo"), partnerCardNo}};
}

// Carries no card number, so the request does not depend on the pupil.
QJsonObject HistoricalList::Teacher()
{
    return {{QStringLiteral("Fun"), QStringLiteral("Teacher")}};
}

QJsonObject HistoricalList::CardInfo(const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("CardInfo")}, {QStringLiteral("ICardNo"), ownCardNo}};
}

QJsonArray HistoricalList::listOf(const QJsonObject &answer)
{
    return arrayAt(answer, QStringLiteral("List"));
}

QJsonArray HistoricalList::teachersOf(const QJsonObject &answer)
{
    return arrayAt(answer, QStringLiteral("TeacherList"));
}

// The same word serves twice: as the `Fun` of the request and as the key of the list in the
// answer.
QJsonArray HistoricalList::cardInfoOf(const QJsonObject &answer)
{
    return arrayAt(answer, QStringLiteral("CardInfo"));
}
