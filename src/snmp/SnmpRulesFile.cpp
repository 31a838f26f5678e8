#include "snmp/SnmpRulesFile.h"

namespace kalidor {

const RuleFileLayout& snmpRulesLayout()
{
    static const RuleFileLayout layout = [] {
        using Kind = EditorKind;
        const QString yes = QStringLiteral("Y");
        const QString no = QStringLiteral("N");
        RuleFileLayout l;
        l.rootElement = QStringLiteral("SNMP_Agent_Access");
        l.versionComment = QStringLiteral("SW_VERSION = 1.103");
        // Attribute, value when missing, header, hint, editor, items, width sample; in the order of
        // SnmpColumn.
        l.columns = {
            {QStringLiteral("Enable"), yes, 609, 623, Kind::CheckBox},
            {QStringLiteral("IP_Address"), {}, 610, 624, Kind::Text, {}, QStringLiteral("255.255.255.255")},
            {QStringLiteral("Version"),
             {},
             611,
             625,
             Kind::FixedList,
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
            {QStringLiteral("Community_String"),
             {},
             612,
             626,
             Kind::EditableList,
             {QStringLiteral("Tarvel"), QStringLiteral("Morsect")},
             QStringLiteral("Community")},
            {QStringLiteral("OID"), {}, 613, 627, Kind::Text, {}, QStringLiteral("1.3.6.1.2.1.1.5.0")},
            {QStringLiteral("Type"), {}, 614, 628, Kind::FixedList, {QStringLiteral("String"), QStringLiteral("Int")}},
            {QStringLiteral("Mode"),
             {},
             615,
             629,
             Kind::FixedList,
             {QStringLiteral("Get"), QStringLiteral("Set"), QStringLiteral("Trap")}},
            {QStringLiteral("On_Change"), no, 616, 630, Kind::CheckBox},
            {QStringLiteral("On_Command"), no, 617, 631, Kind::CheckBox},
            {QStringLiteral("On_Timer"), no, 618, 632, Kind::CheckBox},
            {QStringLiteral("Time"), {}, 619, 633, Kind::Text, {}, QStringLiteral("100000")},
            {QStringLiteral("Position"), {}, 620, 634, Kind::FixedList, numberedItems(SnmpPositions)},
            {QStringLiteral("Number_Bytes"), {}, 621, 635, Kind::Text, {}, QStringLiteral("1024")},
            {QStringLiteral("ConvertFrom"),
             QStringLiteral("None"),
             654,
             655,
             Kind::FixedList,
             {QStringLiteral("None"), QStringLiteral("Float"), QStringLiteral("Float * 10"),
              QStringLiteral("Float * 100")}},
            {QStringLiteral("Cancel"), no, 660, 661, Kind::CheckBox},
            {QStringLiteral("User"), {}, 662, 668, Kind::Text, {}, QStringLiteral("operator")},
            {QStringLiteral("Auth_Pass"), {}, 663, 669, Kind::Text, {}, QStringLiteral("passphrase")},
            {QStringLiteral("Priv_Pass"), {}, 664, 670, Kind::Text, {}, QStringLiteral("passphrase")},
            {QStringLiteral("Security_Level"),
             {},
             665,
             671,
             Kind::FixedList,
             {QStringLiteral("NoAuth NoPriv"), QStringLiteral("Auth NoPriv"), QStringLiteral("Auth Priv")}},
            {QStringLiteral("Auth_Mode"),
             {},
             666,
             672,
             Kind::FixedList,
             {QStringLiteral("MD5"), QStringLiteral("SHA")}},
            {QStringLiteral("Priv_Mode"),
             {},
             667,
             673,
             Kind::FixedList,
             {QStringLiteral("DES"), QStringLiteral("AES")}},
            {QStringLiteral("Mnemonic"), {}, 622, 636, Kind::Text, {}, QStringLiteral("Boiler temperature")},
        };
        l.keyColumn = SnmpColumn::IP_Address;
        l.tableRows = SnmpTableRows;
        return l;
    }();
    return layout;
}

} // namespace kalidor
