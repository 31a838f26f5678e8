/*
 * Turns the parsed SNMP_Manager.xml into the enabled rules, in order, plus one shared text pool,
 * reading each row through readSnmpRule. Rows are numbered from 1 across all children, disabled
 * ones included, so messages point at the file's own row.
 */
#include "compiler/SnmpRulesLoader.h"

#include "common/ErrorWording.h"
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
        return Result<SnmpRuleSet>::failure(errorText(ErrorText::RowError).arg(fileName).arg(rowNumber).arg(what));
    };
    int rowNumber = 0;
    for (const XmlElement& element : document->children) {
        ++rowNumber;
        const RowAttributes row(element, snmpRulesLayout());
        const SnmpRuleText text = rowTextOf(row);
        if (!isSnmpRuleEnabled(text))
            continue;
        // The count is checked before the address, so the first enabled row past the record limit
        // fails for the limit whatever else it holds.
        if (int(set.rules.size()) == ImageLayout::SnmpRecordCount) {
            return failure(rowNumber, errorText(ErrorText::TooManySnmpRules).arg(ImageLayout::SnmpRecordCount));
        }
        if (trimBlanks(text(SnmpColumn::IP_Address).value_or(QString())).isEmpty())
            return failure(rowNumber, errorText(ErrorText::RuleWithoutAddress));
        set.rules.push_back(readSnmpRule(text, set.pool));
        // Checked after each rule adds its texts, so the row named is the first whose texts
        // overflow the room.
        if (set.pool.byteSize() > ImageLayout::TextRoom) {
            return failure(rowNumber, errorText(ErrorText::TextRoomExceeded).arg(ImageLayout::TextRoom));
        }
    }
    return Result<SnmpRuleSet>::success(std::move(set));
}

} // namespace kalidor
