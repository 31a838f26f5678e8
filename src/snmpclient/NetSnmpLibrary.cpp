#include "snmpclient/NetSnmpLibrary.h"

#include <QMutex>
#include <QtGlobal>

#include <mutex>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace kalidor {

namespace {

QMutex logMutex;
QStringList logLines;

int keepLogLine(int, int, void* serverArgument, void*)
{
    const auto* message = static_cast<const snmp_log_message*>(serverArgument);
    if (message && message->msg) {
        const QMutexLocker lock(&logMutex);
        // Bounded: a broken MIB folder must not fill the memory.
        if (logLines.size() < 1000)
            logLines.append(QString::fromLocal8Bit(message->msg).trimmed());
    }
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
        // The MIB modules are the ones the program loads from its MIBS folders, no default list.
        qputenv("MIBS", QByteArray());
        init_snmp("kalidor");
    });
}

QStringList takeNetSnmpLog()
{
    const QMutexLocker lock(&logMutex);
    return std::exchange(logLines, {});
}

} // namespace kalidor
