#include "snmp/SnmpValues.h"

#include "common/TextRules.h"
#include "snmp/SnmpRulesFile.h"

#include <QList>

#include <algorithm>

namespace kalidor {

namespace {

// The position of `prepared` among the items of an SNMP rule column, each upper-cased, or -1.
int itemPosition(int column, const QString& prepared)
{
    const QStringList& items = snmpRulesLayout().columns.at(column - 1).items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (upperAscii(items.at(i)) == prepared)
            return int(i);
    }
    return -1;
}

} // namespace

int securityLevelCode(QStringView text)
{
    const QString prepared = trimBlanks(upperAscii(text));
    if (prepared.isEmpty())
        return -1;
    // Level k brings the first k protections: bit 0 authentication, bit 1 privacy.
    const int level = itemPosition(SnmpColumn::Security_Level, prepared);
    return level > 0 ? (1 << level) - 1 : 0;
}

int authModeCode(QStringView text)
{
    return itemPosition(SnmpColumn::Auth_Mode, trimBlanks(upperAscii(text))) + 1;
}

int privModeCode(QStringView text)
{
    return itemPosition(SnmpColumn::Priv_Mode, trimBlanks(upperAscii(text))) + 1;
}

int conversionCode(QStringView text)
{
    return std::max(itemPosition(SnmpColumn::ConvertFrom, upperAscii(trimBlanks(text))), 0);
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
