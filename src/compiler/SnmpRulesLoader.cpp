#include "compiler/SnmpRulesLoader.h"

#include "common/TextRules.h"
#include "common/XmlElement.h"
#include "device/ImageLayout.h"
#include "snmp/SnmpRuleReading.h"
#include "snmp/SnmpRulesFile.h"

#include <QDir>

namespace kalidor {

Result<SnmpRuleSet> loadSnmpRules(const std::optional<XmlElement>& document, const QString& path)
{
    SnmpRuleSet set;
    if (!document)
        return Result<SnmpRuleSet>::success(std::move(set));

    const QString fileName = QDir::toNativeSeparators(path);
    const auto failure = [&](int rowNumber, const QString& what) {
        return Result<SnmpRuleSet>::failure(QStringLiteral("%1, row %2: %3").arg(fileName).arg(rowNumber).arg(what));
    };
    int rowNumber = 0;
    for (const XmlElement& element : document->children) {
        ++rowNumber;
        const RowAttributes row(element, snmpRulesLayout());
        const SnmpRuleText text = rowTextOf(row);
        if (!isSnmpRuleEnabled(text))
            continue;
        if (int(set.rules.size()) == ImageLayout::SnmpRecordCount) {
            return failure(rowNumber, QStringLiteral("more than %1 enabled SNMP rules; the device holds no more")
                                          .arg(ImageLayout::SnmpRecordCount));
        }
        if (trimBlanks(text(SnmpColumn::IP_Address).value_or(QString())).isEmpty())
            return failure(rowNumber, QStringLiteral("the rule is enabled but has no IP address"));
        set.rules.push_back(readSnmpRule(text, set.pool));
        if (set.pool.byteSize() > ImageLayout::TextRoom) {
            return failure(rowNumber, QStringLiteral("the texts of the SNMP rules (community names, users, pass "
                                                     "phrases and OIDs) need more than the %1 bytes the image has "
                                                     "for them")
                                          .arg(ImageLayout::TextRoom));
        }
    }
    return Result<SnmpRuleSet>::success(std::move(set));
}

} // namespace kalidor
