// The data array map on a full project (BenchProject.h: 512 Get rules, 448 + 448 frames of eight
// bytes, so nearly every position has several writers and the findings list is at its longest):
//   BM_BuildDataArrayMap   the model from rows already read;
//   BM_ReadDataArrayMap    the three rule files read and the model built, as the window does;
//   BM_OpenDataArrayWindow from show() to the grid's first paint, with 3, 1 or 0 of the rule
//                          files saved since the last opening (those files read again).
#include "datamap/DataArrayMap.h"
#include "datamap/ui/DataArrayGrid.h"
#include "datamap/ui/DataArrayWindow.h"
#include "tables/RuleFile.h"

#include "BenchProject.h"
#include "BenchWidgets.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <memory>

#include <benchmark/benchmark.h>

using namespace kalidor;
using namespace kalidor::bench;

namespace {

void BM_BuildDataArrayMap(benchmark::State& state)
{
    const QList<RuleRow> snmp = snmpRules();
    const QList<RuleRow> received = canFrames(receiveFramesLayout(), ReceiveColumn::Byte1);
    const QList<RuleRow> sent = canFrames(sendFramesLayout(), SendColumn::Byte1);
    for (auto _ : state) {
        DataArrayMap map = buildDataArrayMap(snmp, received, sent);
        benchmark::DoNotOptimize(map);
    }
    const DataArrayMap map = buildDataArrayMap(snmp, received, sent);
    state.counters["uses"] = double(map.uses.size());
    state.counters["findings"] = double(map.findings.size());
}
BENCHMARK(BM_BuildDataArrayMap)->Unit(benchmark::kMillisecond);

void BM_ReadDataArrayMap(benchmark::State& state)
{
    const ProjectFiles files = ProjectFiles::inFolder(projectFolder().path());
    for (auto _ : state) {
        Result<DataArrayMap> map = readDataArrayMap(files);
        if (!map) {
            state.SkipWithError("the project could not be read");
            break;
        }
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ReadDataArrayMap)->Unit(benchmark::kMillisecond);

void BM_OpenDataArrayWindow(benchmark::State& state)
{
    // The rule files saved since the last opening: the sent frames, or all three.
    const ProjectFiles files = ProjectFiles::inFolder(projectFolder().path());
    QStringList saved;
    if (state.range(0) >= 1)
        saved << files.canSend;
    if (state.range(0) == 3)
        saved << files.snmpManager << files.canReceive;
    QList<std::shared_ptr<QFile>> open;
    for (const QString& path : saved) {
        open.append(std::make_shared<QFile>(path));
        if (!open.last()->open(QIODevice::ReadOnly)) {
            state.SkipWithError("a rule file cannot be opened");
            return;
        }
    }
    ProgramState program = projectState(projectFolder().path());
    SilentBoxes boxes;
    DataArrayWindow window(program, boxes);
    PaintWatch painted(&window.grid());
    QDateTime savedAt = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        savedAt = savedAt.addSecs(1);
        for (const std::shared_ptr<QFile>& file : open) {
            if (!file->setFileTime(savedAt, QFileDevice::FileModificationTime))
                state.SkipWithError("a rule file's time cannot be set");
        }
        state.ResumeTiming();
        window.show();
        painted.waitForPaint();
        state.PauseTiming();
        window.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (boxes.shown != 0 || window.map().uses.isEmpty())
        state.SkipWithError("the full project was not read");
}
BENCHMARK(BM_OpenDataArrayWindow)->ArgName("saved")->Arg(3)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
