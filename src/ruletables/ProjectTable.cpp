/*
 * Maps each RuleTable to its command-line name, the text entry of its caption, its dialog
 * description and its project file, each through a switch on the enum. ruleTableNamed inverts
 * tableName by trying every table in AllRuleTables, so a name is found only if tableName gives it.
 */
#include "ruletables/ProjectTable.h"

#include "can/CanFramesTables.h"
#include "lang/TextId.h"
#include "snmp/SnmpRulesTable.h"

namespace kalidor {

QString tableName(RuleTable table)
{
    switch (table) {
    case RuleTable::Snmp:
        return QStringLiteral("snmp");
    case RuleTable::Receive:
        return QStringLiteral("receive");
    case RuleTable::Send:
        return QStringLiteral("send");
    }
    // Reached only for a value outside the three enumerators; the empty name matches no table's
    // name.
    return QString();
}

std::optional<RuleTable> ruleTableNamed(const QString& name)
{
    for (const RuleTable table : AllRuleTables) {
        // The comparison is exact and case-sensitive: "SNMP" gives nullopt.
        if (tableName(table) == name)
            return table;
    }
    return std::nullopt;
}

int tableCaptionText(RuleTable table)
{
    switch (table) {
    case RuleTable::Snmp:
        return TextId::SnmpManager;
    case RuleTable::Receive:
        return TextId::ReceiveFrames;
    case RuleTable::Send:
        return TextId::SendFrames;
    }
    return TextId::SnmpManager;
}

const RuleTableDescription& tableDescription(RuleTable table)
{
    switch (table) {
    case RuleTable::Receive:
        return receiveFramesTable();
    case RuleTable::Send:
        return sendFramesTable();
    case RuleTable::Snmp:
        // Snmp falls through to the return below, which also serves any value outside the enum.
        break;
    }
    return snmpRulesTable();
}

QString tableFile(const ProjectFiles& files, RuleTable table)
{
    switch (table) {
    case RuleTable::Receive:
        return files.canReceive;
    case RuleTable::Send:
        return files.canSend;
    case RuleTable::Snmp:
        break;
    }
    return files.snmpManager;
}

QString tableFileName(RuleTable table)
{
    switch (table) {
    case RuleTable::Receive:
        return FileNames::CanReceiveFrames;
    case RuleTable::Send:
        return FileNames::CanSendFrames;
    case RuleTable::Snmp:
        break;
    }
    return FileNames::SnmpManager;
}

} // namespace kalidor
