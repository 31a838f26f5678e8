#include "datamap/DataArraySource.h"

#include "can/CanFrameFiles.h"
#include "snmp/SnmpRulesFile.h"

#include <QFileInfo>

#include <future>

namespace kalidor {

namespace {

std::array<QString, 3> pathsOf(const ProjectFiles& files)
{
    return {files.snmpManager, files.canReceive, files.canSend};
}

std::array<const RuleFileLayout*, 3> layouts()
{
    return {&snmpRulesLayout(), &receiveFramesLayout(), &sendFramesLayout()};
}

} // namespace

DataArraySource::Stamp DataArraySource::stampOf(const QString& path)
{
    const QFileInfo file(path);
    return {path, file.exists(), file.size(), file.lastModified()};
}

bool DataArraySource::changedSince(const ProjectFiles& files) const
{
    const std::array<QString, 3> paths = pathsOf(files);
    for (size_t i = 0; i < m_tables.size(); ++i) {
        if (!m_tables[i].read || stampOf(paths[i]) != m_tables[i].stamp)
            return true;
    }
    return false;
}

Result<DataArrayMap> DataArraySource::read(const ProjectFiles& files)
{
    const std::array<QString, 3> paths = pathsOf(files);
    // The layouts are made here, before any thread uses them.
    const std::array<const RuleFileLayout*, 3> layoutOf = layouts();
    std::array<Stamp, 3> stamps;
    std::array<std::future<Result<QList<RuleRow>>>, 3> reads;
    // The files to read are read side by side: parsing is most of the time the window takes to
    // open. Each read has its own file and document; where no thread can be started, a read runs
    // when its result is asked for.
    int toRead = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        stamps[i] = stampOf(paths[i]);
        m_tables[i].read = m_tables[i].read && stamps[i] == m_tables[i].stamp;
        toRead += m_tables[i].read ? 0 : 1;
    }
    // One file alone (the one a rules dialog saved) is read here: a thread would only add its start.
    const std::launch launch = toRead > 1 ? std::launch::async | std::launch::deferred : std::launch::deferred;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!m_tables[i].read)
            reads[i] =
                std::async(launch, [path = paths[i], layout = layoutOf[i]] { return readRuleFile(path, *layout); });
    }
    QString error;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!reads[i].valid())
            continue;
        Result<QList<RuleRow>> rows = reads[i].get();
        if (!rows) {
            if (error.isEmpty())
                error = rows.error();
            continue;
        }
        m_tables[i] = {stamps[i], true, rows.value()};
    }
    if (!error.isEmpty())
        return Result<DataArrayMap>::failure(error);
    return Result<DataArrayMap>::success(buildDataArrayMap(m_tables[0].rows, m_tables[1].rows, m_tables[2].rows));
}

} // namespace kalidor
