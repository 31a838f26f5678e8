#include "snmp/SnmpRulesTable.h"

#include "project/ProgramState.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValidation.h"

namespace kalidor {

const RuleTableDescription& snmpRulesTable()
{
    static const RuleTableDescription table = [] {
        RuleTableDescription t;
        t.dialogName = QStringLiteral("TFSNMPManagerAccess");
        t.tableName = QStringLiteral("ACG_SNMP");
        t.layout = &snmpRulesLayout();
        t.file = &ProgramState::snmpRulesFile;
        t.numberHeaderText = 608;
        t.captionText = 600;
        t.descriptionText = 601;
        t.setButtonTexts(602, 648);
        t.deleteQuestionText = 647;
        t.validate = [](const QList<RuleRow>& rows, const TextTable& texts, RowSource source) {
            return validateSnmpRules(rows, texts, source);
        };
        return t;
    }();
    return table;
}

} // namespace kalidor
