#include "snmp/SnmpValues.h"

#include "common/TextRules.h"

#include <QList>

namespace kalidor {

namespace {

struct Keyword {
    const char* text;
    int code;
};

// The code of the first keyword equal to `prepared`, or `otherwise`.
template <std::size_t N> int codeOf(const QString& prepared, const Keyword (&keywords)[N], int otherwise)
{
    for (const Keyword& keyword : keywords) {
        if (prepared == QLatin1String(keyword.text))
            return keyword.code;
    }
    return otherwise;
}

} // namespace

int securityLevelCode(QStringView text)
{
    static const Keyword levels[] = {{"AUTH NOPRIV", 1}, {"AUTH PRIV", 3}, {"", -1}};
    return codeOf(trimBlanks(upperAscii(text)), levels, 0);
}

int authModeCode(QStringView text)
{
    static const Keyword modes[] = {{"MD5", 1}, {"SHA", 2}};
    return codeOf(trimBlanks(upperAscii(text)), modes, 0);
}

int privModeCode(QStringView text)
{
    static const Keyword modes[] = {{"DES", 1}, {"AES", 2}};
    return codeOf(trimBlanks(upperAscii(text)), modes, 0);
}

int conversionCode(QStringView text)
{
    static const Keyword conversions[] = {{"FLOAT", 1}, {"FLOAT * 10", 2}, {"FLOAT * 100", 3}};
    return codeOf(upperAscii(trimBlanks(text)), conversions, 0);
}

int checkOid(QStringView oid)
{
    if (oid.size() > 128)
        return 1;
    if (oid.isEmpty())
        return 2;
    for (const QChar c : oid) {
        if (c != u'.' && (c < u'0' || c > u'9'))
            return 2;
    }
    if (oid.front() == u'.')
        return 3;
    if (oid.back() == u'.')
        return 4;
    if (oid.contains(u".."))
        return 5;
    for (const QStringView number : oid.split(u'.')) {
        // Leading zeros do not count; what is left is compared by length first, so no number overflows.
        qsizetype firstNonZero = 0;
        while (firstNonZero < number.size() - 1 && number[firstNonZero] == u'0')
            ++firstNonZero;
        const QStringView significant = number.mid(firstNonZero);
        if (significant.size() > 5 || significant.toInt() > 65535)
            return 6;
    }
    return 0;
}

} // namespace kalidor
