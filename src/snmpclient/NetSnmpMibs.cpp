#include "snmpclient/NetSnmpMibs.h"

#include "snmpclient/NetSnmpLibrary.h"
#include "snmpclient/SnmpRequest.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace kalidor {

namespace {

// The MIB files of a folder: what MIB collections name them.
const QStringList MibFilePatterns{QStringLiteral("*.txt"), QStringLiteral("*.mib"), QStringLiteral("*.my"),
                                  QStringLiteral("*.smi"), QStringLiteral("*-MIB"), QStringLiteral("*-SMI"),
                                  QStringLiteral("*-TC")};

QStringList mibFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(MibFilePatterns, QDir::Files | QDir::Readable, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

} // namespace

NetSnmpMibs& NetSnmpMibs::instance()
{
    static NetSnmpMibs mibs;
    return mibs;
}

NetSnmpMibs::NetSnmpMibs()
{
    ensureNetSnmp();
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_OID_OUTPUT_FORMAT, NETSNMP_OID_OUTPUT_MODULE);
}

QList<NetSnmpMibs::Stamp> NetSnmpMibs::stampsOf(const QStringList& folders)
{
    QList<Stamp> stamps;
    for (const QString& folder : folders) {
        for (const QString& file : mibFiles(folder)) {
            const QFileInfo info(file);
            stamps.append({file, info.size(), info.lastModified()});
        }
    }
    return stamps;
}

QStringList NetSnmpMibs::load(const QStringList& folders)
{
    const QList<Stamp> stamps = stampsOf(folders);
    if (m_loaded && folders == m_folders && stamps == m_stamps)
        return {};
    m_folders = folders;
    m_stamps = stamps;
    m_loaded = true;

    takeNetSnmpLog();
    shutdown_mib();
    QStringList directories;
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir())
            directories.append(QDir::toNativeSeparators(folder));
    }
    directories.append(QString::fromLocal8Bit(NETSNMP_DEFAULT_MIBDIRS).split(QLatin1Char(ENV_SEPARATOR_CHAR)));
    netsnmp_set_mib_directory(directories.join(QLatin1Char(ENV_SEPARATOR_CHAR)).toLocal8Bit().constData());
    netsnmp_init_mib();
    for (const Stamp& stamp : stamps)
        read_mib(QFile::encodeName(stamp.path).constData());
    return takeNetSnmpLog();
}

QString NetSnmpMibs::nameOf(const QString& numericOid)
{
    const QList<std::uint32_t> numbers = oidNumbers(numericOid);
    if (numbers.isEmpty() || numbers.size() > MAX_OID_LEN)
        return QString();
    const std::vector<oid> name(numbers.cbegin(), numbers.cend());
    char buffer[1024];
    if (snprint_objid(buffer, sizeof(buffer), name.data(), name.size()) < 0)
        return QString();
    const QString text = QString::fromLocal8Bit(buffer);
    // Without a module the parser only knew the root ("iso.3.6.1..."), and a module's nameless
    // node gives a number ("MODULE::1.8888"): no name either.
    const qsizetype module = text.indexOf(QLatin1String("::"));
    if (module < 0 || module + 2 >= text.size() || !text.at(module + 2).isLetter())
        return QString();
    return text;
}

std::optional<QString> NetSnmpMibs::numericOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !oidNumbers(trimmed).isEmpty())
        return std::nullopt;
    oid numbers[MAX_OID_LEN];
    size_t length = MAX_OID_LEN;
    takeNetSnmpLog();
    const bool found = snmp_parse_oid(trimmed.toLocal8Bit().constData(), numbers, &length) != nullptr;
    takeNetSnmpLog();
    if (!found || length == 0)
        return std::nullopt;
    QList<std::uint32_t> result;
    for (size_t i = 0; i < length; ++i)
        result.append(std::uint32_t(numbers[i]));
    return oidText(result);
}

} // namespace kalidor
