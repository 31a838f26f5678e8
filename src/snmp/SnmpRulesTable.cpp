#include "snmp/SnmpRulesTable.h"

#include "project/ProgramState.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValidation.h"

namespace kalidor {

const RuleTableDescription& snmpRulesTable()
{
    static const RuleTableDescription table = [] {
        using Kind = EditorKind;
        RuleTableDescription t;
        t.dialogName = QStringLiteral("TFSNMPManagerAccess");
        t.tableName = QStringLiteral("ACG_SNMP");
        t.layout = &snmpRulesLayout();
        t.file = &ProgramState::snmpRulesFile;
        // Header, hint, editor, items, width; in the order of the file's attributes.
        t.columns = {
            {609, 623, Kind::CheckBox, {}, 50},
            {610, 624, Kind::Text, {}, 90, QStringLiteral("255.255.255.255")},
            {611, 625, Kind::FixedList, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 60},
            {612, 626, Kind::EditableList, {QStringLiteral("Tarvel"), QStringLiteral("Morsect")}, 106},
            {613, 627, Kind::Text, {}, 100},
            {614, 628, Kind::FixedList, {QStringLiteral("String"), QStringLiteral("Int")}, 65},
            {615, 629, Kind::FixedList, {QStringLiteral("Get"), QStringLiteral("Set"), QStringLiteral("Trap")}, 65},
            {616, 630, Kind::CheckBox, {}, 75},
            {617, 631, Kind::CheckBox, {}, 50},
            {618, 632, Kind::CheckBox, {}, 65},
            {619, 633, Kind::Text, {}, 65},
            {620, 634, Kind::FixedList, numberedItems(SnmpPositions), 75},
            {621, 635, Kind::Text, {}, 75},
            {654,
             655,
             Kind::FixedList,
             {QStringLiteral("None"), QStringLiteral("Float"), QStringLiteral("Float * 10"),
              QStringLiteral("Float * 100")},
             95},
            {660, 661, Kind::CheckBox, {}, 50},
            {662, 668, Kind::Text, {}, 70},
            {663, 669, Kind::Text, {}, 70},
            {664, 670, Kind::Text, {}, 70},
            {665,
             671,
             Kind::FixedList,
             {QStringLiteral("NoAuth NoPriv"), QStringLiteral("Auth NoPriv"), QStringLiteral("Auth Priv")},
             100},
            {666, 672, Kind::FixedList, {QStringLiteral("MD5"), QStringLiteral("SHA")}, 75},
            {667, 673, Kind::FixedList, {QStringLiteral("DES"), QStringLiteral("AES")}, 75},
            {622, 636, Kind::Text, {}, 80},
        };
        t.numberHeaderText = 608;
        t.numberColumnWidth = 40;
        t.captionText = 600;
        t.descriptionText = 601;
        t.setButtonTexts(602, 648);
        t.deleteQuestionText = 647;
        t.clientSize = QSize(1230, 337);
        t.validate = [](const QList<RuleRow>& rows, const TextTable& texts) { return validateSnmpRules(rows, texts); };
        return t;
    }();
    return table;
}

} // namespace kalidor
