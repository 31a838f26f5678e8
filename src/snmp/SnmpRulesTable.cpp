/*
 * Builds, once, the description the generic rule-table dialog works from for the SNMP rules. It
 * holds the file layout, the ProgramState member that holds the file, the dialog's texts and the
 * validator.
 */
#include "snmp/SnmpRulesTable.h"

#include "lang/TextId.h"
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
        // A pointer to the member, so the dialog reaches the rules file of whichever ProgramState
        // it is given.
        t.file = &ProgramState::snmpRulesFile;
        t.numberHeaderText = TextId::SnmpNumberHeader;
        t.captionText = TextId::SnmpCaption;
        t.descriptionText = TextId::SnmpDescription;
        t.setButtonTexts(TextId::SnmpOk, TextId::SnmpOkHint);
        t.deleteQuestionText = TextId::SnmpDeleteQuestion;
        // No stored texts are passed, so the text room is counted from the cells as they would be
        // saved.
        t.validate = [](const QList<RuleRow>& rows, const TextTable& texts, RowSource source) {
            return validateSnmpRules(rows, texts, source);
        };
        return t;
    }();
    return table;
}

} // namespace kalidor
