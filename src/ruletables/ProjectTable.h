#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "project/ProjectFiles.h"
#include "tables/RowChecks.h"
#include "tables/RuleTableDescription.h"

#include <QString>

#include <optional>

namespace kalidor {

// The three rule tables of a project.
enum class RuleTable { Snmp, Receive, Send };
inline constexpr RuleTable AllRuleTables[] = {RuleTable::Snmp, RuleTable::Receive, RuleTable::Send};

// The names the command line knows them by: "snmp", "receive", "send".
QString tableName(RuleTable table);
std::optional<RuleTable> ruleTableNamed(const QString& name);
// The text entry of the step that opens the table ("SNMP Manager", ...).
int tableCaptionText(RuleTable table);

// The table's dialog: its file layout, texts and validation.
const RuleTableDescription& tableDescription(RuleTable table);
// The project file holding the table, and its name (SNMP_Manager.xml, ...).
QString tableFile(const ProjectFiles& files, RuleTable table);
QString tableFileName(RuleTable table);

} // namespace kalidor
