#include "snmpclient/NetSnmpMibs.h"

#include "lang/TextId.h"
#include "snmpclient/MibStaging.h"
#include "snmpclient/NetSnmpLibrary.h"
#include "snmpclient/SnmpRequest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <chrono>
#include <limits>
#include <vector>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace kalidor {

namespace {

// The parser recurses once per imported module (MibLimits keeps that below 64 levels, about
// 60 KB); the loader's stack is the size a program's main thread has, whatever the platform's
// default for threads.
constexpr uint LoaderStackSize = 8 * 1024 * 1024;

// The longest name looked up: 128 numbers of 10 digits, or labels as long.
constexpr qsizetype MaxNameLength = 2048;

// How long a lookup waits for another one to end before it answers that it knows no name.
constexpr std::chrono::milliseconds LookupWait(100);

// Under the tree's lock: the library set up, OIDs printed with their module.
void prepareTree()
{
    ensureNetSnmp();
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_OID_OUTPUT_FORMAT, NETSNMP_OID_OUTPUT_MODULE);
}

// Whether `name` is written as MIB names are: an optional module and "::", then labels and
// numbers joined by dots ("IF-MIB::ifInOctets.1", "system.sysName.0"). Anything else the parser
// would also try as a pattern, where "a*" matches some node and a run of "+" takes it minutes.
bool isMibName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:[A-Za-z][A-Za-z0-9-]*::)?[A-Za-z][A-Za-z0-9_-]*(?:\\.(?:[A-Za-z][A-Za-z0-9_-]*|[0-9]+))*$"));
    return name.size() <= MaxNameLength && pattern.match(name).hasMatch();
}

// Under the tree's lock: the numbers of a name, empty when the tree knows no such name.
std::vector<oid> parsedOid(const QString& name)
{
    std::vector<oid> numbers(MAX_OID_LEN);
    size_t length = numbers.size();
    takeNetSnmpLog();
    const bool found = snmp_parse_oid(name.toLocal8Bit().constData(), numbers.data(), &length) != nullptr;
    takeNetSnmpLog();
    numbers.resize(found ? length : 0);
    return numbers;
}

} // namespace

NetSnmpMibs& NetSnmpMibs::instance()
{
    // Never destroyed: its loader thread may be inside net-snmp's parser when the program ends,
    // and the parser cannot be stopped.
    static NetSnmpMibs* const mibs = new NetSnmpMibs;
    return *mibs;
}

NetSnmpMibs::NetSnmpMibs()
{
    m_thread = QThread::create([this] { serve(); });
    m_thread->setObjectName(QStringLiteral("MIB loader"));
    m_thread->setStackSize(LoaderStackSize);
    m_thread->start();
    qAddPostRoutine(&NetSnmpMibs::removeStagingOnQuit);
}

void NetSnmpMibs::removeStagingOnQuit()
{
    NetSnmpMibs& mibs = instance();
    const std::lock_guard lock(mibs.m_mutex);
    if (!mibs.m_stagingFolder.isEmpty())
        QDir(mibs.m_stagingFolder).removeRecursively();
}

void NetSnmpMibs::startLoad(const QStringList& folders, const TextTable& texts)
{
    {
        const std::lock_guard lock(m_mutex);
        m_request = Request{folders, texts};
        ++m_requested;
        m_loading = true;
    }
    m_changed.notify_all();
}

bool NetSnmpMibs::waitForLoad(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_finished == m_requested; });
}

QStringList NetSnmpMibs::takeProblems()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_problems, {});
}

void NetSnmpMibs::serve()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_request.has_value(); });
        const Request request = std::move(*m_request);
        m_request.reset();
        const std::uint64_t serving = m_requested;
        lock.unlock();

        std::optional<QStringList> problems = load(request);

        lock.lock();
        if (problems)
            m_problems = std::move(*problems);
        m_finished = serving;
        if (m_finished == m_requested)
            m_loading = false;
        lock.unlock();
        m_changed.notify_all();
        emit loadFinished();
    }
}

QList<NetSnmpMibs::Stamp> NetSnmpMibs::stampsOf(const QStringList& folders)
{
    QList<Stamp> stamps;
    for (const QString& file : MibStaging::mibFiles(folders)) {
        const QFileInfo info(file);
        stamps.append({file, info.size(), info.lastModified()});
    }
    return stamps;
}

std::optional<QStringList> NetSnmpMibs::load(const Request& request)
{
    const QList<Stamp> stamps = stampsOf(request.folders);
    if (m_loaded && request.folders == m_folders && stamps == m_stamps)
        return std::nullopt;
    m_folders = request.folders;
    m_stamps = stamps;
    m_loaded = true;

    const MibLimits limits;
    const QDeadlineTimer deadline(limits.loadTime);
    const MibStaging staging(request.folders, request.texts, deadline, limits);
    {
        const std::lock_guard lock(m_mutex);
        m_stagingFolder = staging.folder();
    }
    QStringList problems = staging.problems();
    {
        const std::lock_guard tree(m_tree);
        prepareTree();
        takeNetSnmpLog();
        shutdown_mib();
        QStringList directories;
        if (!staging.folder().isEmpty())
            directories.append(staging.folder());
        directories.append(QString::fromLocal8Bit(NETSNMP_DEFAULT_MIBDIRS).split(QLatin1Char(ENV_SEPARATOR_CHAR)));
        netsnmp_set_mib_directory(directories.join(QLatin1Char(ENV_SEPARATOR_CHAR)).toLocal8Bit().constData());
        netsnmp_init_mib();
        QStringList unread;
        for (const MibStaging::File& file : staging.files()) {
            if (deadline.hasExpired())
                unread.append(file.original);
            else
                read_mib(QFile::encodeName(file.staged).constData());
        }
        if (!unread.isEmpty())
            problems.append(MibStaging::skippedLine(request.texts.text(TextId::MibTimeUp).arg(limits.loadTime.count()),
                                                    unread, request.texts));
        for (const QString& line : takeNetSnmpLog())
            problems.append(staging.shownLine(line));
    }
    const std::lock_guard lock(m_mutex);
    m_stagingFolder.clear();
    return problems;
}

QString NetSnmpMibs::nameOf(const QString& numericOid)
{
    const QList<std::uint32_t> numbers = oidNumbers(numericOid);
    if (numbers.isEmpty() || numbers.size() > MAX_OID_LEN)
        return QString();
    std::unique_lock tree(m_tree, std::defer_lock);
    if (m_loading || !tree.try_lock_for(LookupWait))
        return QString();
    prepareTree();
    const std::vector<oid> name(numbers.cbegin(), numbers.cend());
    char buffer[1024];
    const int printed = snprint_objid(buffer, sizeof(buffer), name.data(), name.size());
    takeNetSnmpLog();
    if (printed < 0)
        return QString();
    const QString text = QString::fromLocal8Bit(buffer);
    // Without a module the parser only knew the root ("iso.3.6.1..."), and a module's nameless
    // node gives a number ("MODULE::1.8888"): no name either. Nor is a root the parser gives a
    // module ("MODULE::iso.3.6.1" when only a module's own branch is known): a name shown is
    // one that, typed, becomes this number again.
    const qsizetype module = text.indexOf(QLatin1String("::"));
    if (module < 0 || module + 2 >= text.size() || !text.at(module + 2).isLetter() || parsedOid(text) != name)
        return QString();
    return text;
}

std::optional<QString> NetSnmpMibs::numericOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!isMibName(trimmed))
        return std::nullopt;
    std::unique_lock tree(m_tree, std::defer_lock);
    if (m_loading || !tree.try_lock_for(LookupWait))
        return std::nullopt;
    prepareTree();
    const std::vector<oid> numbers = parsedOid(trimmed);
    if (numbers.empty())
        return std::nullopt;
    QList<std::uint32_t> result;
    for (const oid number : numbers) {
        // An OID's numbers have 32 bits: a larger one is no OID, not one cut to fit.
        if (number > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        result.append(std::uint32_t(number));
    }
    return oidText(result);
}

} // namespace kalidor
