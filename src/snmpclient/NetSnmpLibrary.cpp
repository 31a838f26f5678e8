#include "snmpclient/NetSnmpLibrary.h"

#include <QtGlobal>

#include <mutex>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace kalidor {

namespace {

// Each thread's own: the MIB parser's lines stay apart from an exchange's that runs meanwhile,
// and nothing of it outlives its thread (the MIB loader may still run when the program ends).
thread_local QStringList logLines;

int keepLogLine(int, int, void* serverArgument, void*)
{
    const auto* message = static_cast<const snmp_log_message*>(serverArgument);
    // Bounded: a broken MIB folder must not fill the memory.
    if (message && message->msg && logLines.size() < 1000)
        logLines.append(QString::fromLocal8Bit(message->msg).trimmed());
    return SNMPERR_SUCCESS;
}

} // namespace

void ensureNetSnmp()
{
    static std::once_flag once;
    std::call_once(once, [] {
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, keepLogLine, nullptr);
        snmp_enable_calllog();
        // The MIB modules are the ones the program loads from its MIBS folders, no default list;
        // no MIB folder is looked at before the loader names them, so that setting up the
        // library for an exchange never waits on a folder.
        qputenv("MIBS", QByteArray());
        netsnmp_set_mib_directory("");
        init_snmp("kalidor");
    });
}

QStringList takeNetSnmpLog()
{
    return std::exchange(logLines, {});
}

} // namespace kalidor
