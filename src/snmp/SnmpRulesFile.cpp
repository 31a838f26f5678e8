/*
 * Builds, once, the layout of the SNMP rules file and table: the root element, the comment written
 * into the file, and one column description per SnmpColumn. Each description gives the attribute,
 * the fallback for a missing attribute, the header and hint texts, the editor kind and the fixed
 * or suggested items. The rules table, the validation and the value codes all read their choices
 * and item positions from this one layout, so it is the single place where a column's accepted
 * texts are set.
 */
#include "snmp/SnmpRulesFile.h"

#include "lang/TextId.h"

namespace kalidor {

const RuleFileLayout& snmpRulesLayout()
{
    // A function-local static filled by an immediately invoked lambda, so the layout is built on
    // the first call only and every caller shares the same object. The rules table keeps a pointer
    // to it, which stays valid for the program's life.
    static const RuleFileLayout layout = [] {
        using Kind = EditorKind;
        // These are the fallbacks of the check-box columns when a row lacks the attribute. A row
        // without Enable counts as enabled, and one without On_Change, On_Command, On_Timer or
        // Cancel counts as unticked.
        const QString yes = QStringLiteral("Y");
        const QString no = QStringLiteral("N");
        // One width sample shared by both pass-phrase columns.
        const QString passphrase = QStringLiteral("passphrase");
        // The order of items in the fixed lists is read as codes elsewhere. Security_Level
        // positions 0, 1 and 2 give codes 0, 1 and 3 (bit 0 authentication, bit 1 privacy).
        // Auth_Mode and Priv_Mode give their position plus one (MD5 1, SHA 2, DES 1, AES 2), and 0
        // for a text not listed. ConvertFrom gives its position, with 0 for an unknown text.
        // Reordering or inserting items therefore changes the codes.
        RuleFileLayout l;
        // The root element; each rule is written as a row beneath it.
        l.rootElement = QStringLiteral("SNMP_Agent_Access");
        // Written into the saved file as a comment.
        l.versionComment = QStringLiteral("SW_VERSION = 1.103");
        // In the order of SnmpColumn.
        l.columns = {
            {.attribute = QStringLiteral("Enable"),
             .missingValue = yes,
             .header = TextId::SnmpEnableHeader,
             .hint = TextId::SnmpEnableHint,
             .editor = Kind::CheckBox},
            {.attribute = QStringLiteral("IP_Address"),
             .header = TextId::SnmpAddressHeader,
             .hint = TextId::SnmpAddressHint,
             .widthSample = QStringLiteral("255.255.255.255")},
            {.attribute = QStringLiteral("Version"),
             .header = TextId::SnmpVersionHeader,
             .hint = TextId::SnmpVersionHint,
             .editor = Kind::FixedList,
             .items = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
            {.attribute = QStringLiteral("Community_String"),
             .header = TextId::SnmpCommunityHeader,
             .hint = TextId::SnmpCommunityHint,
             .editor = Kind::EditableList,
             .items = {QStringLiteral("Tarvel"), QStringLiteral("Morsect")},
             .widthSample = QStringLiteral("Community")},
            {.attribute = QStringLiteral("OID"),
             .header = TextId::SnmpOidHeader,
             .hint = TextId::SnmpOidHint,
             .widthSample = QStringLiteral("1.3.6.1.2.1.1.5.0")},
            {.attribute = QStringLiteral("Type"),
             .header = TextId::SnmpTypeHeader,
             .hint = TextId::SnmpTypeHint,
             .editor = Kind::FixedList,
             .items = {QStringLiteral("String"), QStringLiteral("Int")}},
            {.attribute = QStringLiteral("Mode"),
             .header = TextId::SnmpModeHeader,
             .hint = TextId::SnmpModeHint,
             .editor = Kind::FixedList,
             .items = {QStringLiteral("Get"), QStringLiteral("Set"), QStringLiteral("Trap")}},
            {.attribute = QStringLiteral("On_Change"),
             .missingValue = no,
             .header = TextId::SnmpOnChangeHeader,
             .hint = TextId::SnmpOnChangeHint,
             .editor = Kind::CheckBox},
            {.attribute = QStringLiteral("On_Command"),
             .missingValue = no,
             .header = TextId::SnmpOnCommandHeader,
             .hint = TextId::SnmpOnCommandHint,
             .editor = Kind::CheckBox},
            {.attribute = QStringLiteral("On_Timer"),
             .missingValue = no,
             .header = TextId::SnmpOnTimerHeader,
             .hint = TextId::SnmpOnTimerHint,
             .editor = Kind::CheckBox},
            {.attribute = QStringLiteral("Time"),
             .header = TextId::SnmpTimeHeader,
             .hint = TextId::SnmpTimeHint,
             .widthSample = QStringLiteral("100000")},
            {.attribute = QStringLiteral("Position"),
             .header = TextId::SnmpPositionHeader,
             .hint = TextId::SnmpPositionHint,
             .editor = Kind::FixedList,
             .items = numberedItems(SnmpPositions)},
            {.attribute = QStringLiteral("Number_Bytes"),
             .header = TextId::SnmpNumberBytesHeader,
             .hint = TextId::SnmpNumberBytesHint,
             .widthSample = QStringLiteral("1024")},
            // The conversion's code in the image is its item's position: None 0, Float 1, ...
            {.attribute = QStringLiteral("ConvertFrom"),
             .missingValue = QStringLiteral("None"),
             .header = TextId::SnmpConversionHeader,
             .hint = TextId::SnmpConversionHint,
             .editor = Kind::FixedList,
             .items = {QStringLiteral("None"), QStringLiteral("Float"), QStringLiteral("Float * 10"),
                       QStringLiteral("Float * 100")}},
            {.attribute = QStringLiteral("Cancel"),
             .missingValue = no,
             .header = TextId::SnmpCancelHeader,
             .hint = TextId::SnmpCancelHint,
             .editor = Kind::CheckBox},
            {.attribute = QStringLiteral("User"),
             .header = TextId::SnmpUserHeader,
             .hint = TextId::SnmpUserHint,
             .widthSample = QStringLiteral("operator")},
            {.attribute = QStringLiteral("Auth_Pass"),
             .header = TextId::SnmpAuthPassHeader,
             .hint = TextId::SnmpAuthPassHint,
             .widthSample = passphrase},
            {.attribute = QStringLiteral("Priv_Pass"),
             .header = TextId::SnmpPrivPassHeader,
             .hint = TextId::SnmpPrivPassHint,
             .widthSample = passphrase},
            // Each level adds one protection to the one before: authentication, then privacy.
            {.attribute = QStringLiteral("Security_Level"),
             .header = TextId::SnmpSecurityLevelHeader,
             .hint = TextId::SnmpSecurityLevelHint,
             .editor = Kind::FixedList,
             .items = {QStringLiteral("NoAuth NoPriv"), QStringLiteral("Auth NoPriv"), QStringLiteral("Auth Priv")}},
            {.attribute = QStringLiteral("Auth_Mode"),
             .header = TextId::SnmpAuthModeHeader,
             .hint = TextId::SnmpAuthModeHint,
             .editor = Kind::FixedList,
             .items = {QStringLiteral("MD5"), QStringLiteral("SHA")}},
            {.attribute = QStringLiteral("Priv_Mode"),
             .header = TextId::SnmpPrivModeHeader,
             .hint = TextId::SnmpPrivModeHint,
             .editor = Kind::FixedList,
             .items = {QStringLiteral("DES"), QStringLiteral("AES")}},
            {.attribute = QStringLiteral("Mnemonic"),
             .header = TextId::SnmpMnemonicHeader,
             .hint = TextId::SnmpMnemonicHint,
             .widthSample = QStringLiteral("Boiler temperature")},
        };
        // Column k of SnmpColumn, which starts at 1, is described by entry k - 1 of the list
        // above. Both choicesOf in the validation and itemPosition in the value codes index it
        // that way. IP_Address is the table's key column.
        l.keyColumn = SnmpColumn::IP_Address;
        // The row count is the device's limit on SNMP rules, which the structure check holds the
        // rows to.
        l.tableRows = SnmpTableRows;
        return l;
    }();
    return layout;
}

} // namespace kalidor
