// The data array map on a full project (BenchProject.h: 512 Get rules, 448 + 448 frames of eight
// bytes, so nearly every position has several writers and the findings list is at its longest):
//   BM_BuildDataArrayMap   the model from rows already read;
//   BM_ReadDataArrayMap    the three rule files read and the model built, as the window does;
//   BM_OpenDataArrayWindow from show() to the grid's first paint: /changed with a rule file saved
//                          since the last time (the map read again), /unchanged without.
#include "datamap/DataArrayMap.h"
#include "datamap/ui/DataArrayGrid.h"
#include "datamap/ui/DataArrayWindow.h"
#include "tables/RuleFile.h"

#include "BenchProject.h"
#include "BenchWidgets.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>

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
    const bool changed = state.range(0) != 0;
    ProgramState program = projectState(projectFolder().path());
    SilentBoxes boxes;
    DataArrayWindow window(program, boxes);
    PaintWatch painted(&window.grid());
    QFile saved(ProjectFiles::inFolder(projectFolder().path()).canSend);
    QDateTime savedAt = QDateTime::currentDateTime();
    if (changed && !saved.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the sent frames file cannot be opened");
        return;
    }
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            savedAt = savedAt.addSecs(1);
            if (!saved.setFileTime(savedAt, QFileDevice::FileModificationTime)) {
                state.SkipWithError("the sent frames file's time cannot be set");
                break;
            }
            state.ResumeTiming();
        }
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
BENCHMARK(BM_OpenDataArrayWindow)->ArgName("changed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
