#include "snmp/SnmpRulesFile.h"

namespace kalidor {

const RuleFileLayout& snmpRulesLayout()
{
    static const RuleFileLayout layout = [] {
        RuleFileLayout l;
        l.rootElement = QStringLiteral("SNMP_Agent_Access");
        l.versionComment = QStringLiteral("SW_VERSION = 1.103");
        l.attributes = {QStringLiteral("Enable"),
                        QStringLiteral("IP_Address"),
                        QStringLiteral("Version"),
                        QStringLiteral("Community_String"),
                        QStringLiteral("OID"),
                        QStringLiteral("Type"),
                        QStringLiteral("Mode"),
                        QStringLiteral("On_Change"),
                        QStringLiteral("On_Command"),
                        QStringLiteral("On_Timer"),
                        QStringLiteral("Time"),
                        QStringLiteral("Position"),
                        QStringLiteral("Number_Bytes"),
                        QStringLiteral("ConvertFrom"),
                        QStringLiteral("Cancel"),
                        QStringLiteral("User"),
                        QStringLiteral("Auth_Pass"),
                        QStringLiteral("Priv_Pass"),
                        QStringLiteral("Security_Level"),
                        QStringLiteral("Auth_Mode"),
                        QStringLiteral("Priv_Mode"),
                        QStringLiteral("Mnemonic")};
        l.missingValues = QStringList(SnmpColumn::Count);
        l.missingValues[SnmpColumn::Enable - 1] = QStringLiteral("Y");
        for (const int column :
             {SnmpColumn::On_Change, SnmpColumn::On_Command, SnmpColumn::On_Timer, SnmpColumn::Cancel})
            l.missingValues[column - 1] = QStringLiteral("N");
        l.missingValues[SnmpColumn::ConvertFrom - 1] = QStringLiteral("None");
        l.keyColumn = SnmpColumn::IP_Address;
        l.tableRows = SnmpTableRows;
        return l;
    }();
    return layout;
}

} // namespace kalidor
