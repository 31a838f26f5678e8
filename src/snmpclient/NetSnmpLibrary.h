#pragma once

#include <QStringList>

namespace kalidor {

// net-snmp, set up once per process before its first use: no configuration files, no persistent
// state, no MIB modules of its own choice, its log kept in memory instead of standard error.
void ensureNetSnmp();

// The library's log lines of the calling thread since its last call (MIB parser warnings and
// errors among them).
QStringList takeNetSnmpLog();

} // namespace kalidor
