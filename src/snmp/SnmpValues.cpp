#include "snmp/SnmpValues.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"

#include <QList>

namespace kalidor {

ParsedIp Parse_IP_Text(QStringView text)
{
    ParsedIp parsed;
    if (text.isEmpty()) {
        parsed.error = true;
        return parsed;
    }
    parsed.delivered = true;
    QStringView rest = text;
    for (int i = 0; i < 4; ++i) {
        QStringView part;
        if (i == 3) {
            part = rest;
        } else {
            const qsizetype dot = rest.indexOf(u'.');
            if (dot >= 0) {
                part = rest.left(dot);
                rest = rest.mid(dot + 1);
            }
        }
        const int value = toIntOrDefault(part, -1);
        if (value >= 0 && value <= 255) {
            parsed.octets[i] = std::uint8_t(value);
        } else {
            parsed.octets[i] = 0;
            parsed.error = true;
        }
    }
    return parsed;
}

int Security_Level_Code(QStringView text)
{
    const QString level = trimBlanks(upperAscii(text));
    if (level == QLatin1String("AUTH NOPRIV"))
        return 1;
    if (level == QLatin1String("AUTH PRIV"))
        return 3;
    if (level.isEmpty())
        return -1;
    return 0;
}

int Auth_Mode_Code(QStringView text)
{
    const QString mode = trimBlanks(upperAscii(text));
    if (mode == QLatin1String("MD5"))
        return 1;
    if (mode == QLatin1String("SHA"))
        return 2;
    return 0;
}

int Priv_Mode_Code(QStringView text)
{
    const QString mode = trimBlanks(upperAscii(text));
    if (mode == QLatin1String("DES"))
        return 1;
    if (mode == QLatin1String("AES"))
        return 2;
    return 0;
}

int Conversion_Code(QStringView text)
{
    const QString conversion = upperAscii(trimBlanks(text));
    if (conversion == QLatin1String("FLOAT"))
        return 1;
    if (conversion == QLatin1String("FLOAT * 10"))
        return 2;
    if (conversion == QLatin1String("FLOAT * 100"))
        return 3;
    return 0;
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
