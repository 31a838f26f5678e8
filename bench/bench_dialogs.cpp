// The rule dialogs on a full project (BenchProject.h), on the offscreen platform:
//   BM_ParseRulesFile      reading a dialog's rules file alone, the yardstick;
//   BM_OpenRulesDialog     from show() (what exec() does first) to the table's first paint;
//   BM_RulesDialogOk       OK on the full table: validation, then writing the file;
// each for the SNMP rules, the received and the sent CAN frames;
//   BM_ColdStart           start-up, the main window with every dialog created, shown and painted.
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "can/CanFramesTables.h"
#include "can/ui/ReceiveFramesDialog.h"
#include "can/ui/SendFramesDialog.h"
#include "project/ProgramState.h"
#include "snmp/SnmpRulesTable.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "tables/ui/RuleTableView.h"
#include "widgets/LinkOpener.h"
#include "widgets/MessageBoxes.h"

#include "BenchProject.h"
#include "BenchWidgets.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kalidor;
using namespace kalidor::bench;

namespace {

// The rule file of a dialog, read alone.
template <const RuleTableDescription& (*Table)()> void BM_ParseRulesFile(benchmark::State& state)
{
    // Table() describes one dialog's table. Its file field is a pointer to a ProgramState member,
    // so program.*Table().file picks that dialog's path out of the state.
    const ProgramState program = projectState(projectFolder().path());
    for (auto _ : state) {
        Result<QList<RuleRow>> rows = readRuleFile(program.*Table().file, *Table().layout);
        benchmark::DoNotOptimize(rows);
    }
}
// There is one instantiation per table, each renamed so the results read BM_ParseRulesFile/snmp,
// /receive and /send.
BENCHMARK(BM_ParseRulesFile<snmpRulesTable>)->Name("BM_ParseRulesFile/snmp")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRulesFile<receiveFramesTable>)->Name("BM_ParseRulesFile/receive")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRulesFile<sendFramesTable>)->Name("BM_ParseRulesFile/send")->Unit(benchmark::kMillisecond);

template <typename Dialog> void BM_OpenRulesDialog(benchmark::State& state)
{
    // The dialog is built once, outside the loop. Each iteration then times only show() up to the
    // first paint.
    ProgramState program = projectState(projectFolder().path());
    SilentBoxes boxes;
    Dialog dialog(program, boxes);
    // The viewport is watched rather than the dialog, since that is where the table's rows are
    // painted.
    PaintWatch painted(dialog.table().viewport());
    for (auto _ : state) {
        dialog.show();
        painted.waitForPaint();
        // Hiding and draining events are untimed, so every iteration starts from a hidden dialog
        // with no pending events.
        state.PauseTiming();
        dialog.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // A box shown or an empty column 2 in the last row means the file was not loaded in full, so
    // the result is marked as an error instead of being reported.
    if (boxes.shown != 0 || dialog.model().cellText(dialog.model().lastRow(), 2).isEmpty())
        state.SkipWithError("the full rules file was not loaded");
}
BENCHMARK(BM_OpenRulesDialog<SnmpRulesDialog>)->Name("BM_OpenRulesDialog/snmp")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRulesDialog<ReceiveFramesDialog>)->Name("BM_OpenRulesDialog/receive")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRulesDialog<SendFramesDialog>)->Name("BM_OpenRulesDialog/send")->Unit(benchmark::kMillisecond);

template <typename Dialog> void BM_RulesDialogOk(benchmark::State& state)
{
    // OK writes the rules file, so the three rule files are copied to a temporary folder. That
    // leaves the shared project folder unchanged for the other benchmarks.
    QTemporaryDir copy;
    const ProjectFiles from = ProjectFiles::inFolder(projectFolder().path());
    const ProjectFiles to = ProjectFiles::inFolder(copy.path());
    QFile::copy(from.snmpManager, to.snmpManager);
    QFile::copy(from.canReceive, to.canReceive);
    QFile::copy(from.canSend, to.canSend);
    ProgramState program = projectState(copy.path());
    SilentBoxes boxes;
    Dialog dialog(program, boxes);
    // The dialog is shown and its events processed once, before timing starts, so the loop times
    // only validation and writing.
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Each iteration validates and writes the full table. A false result ends the loop with an
        // error.
        if (!dialog.saveIfValid()) {
            state.SkipWithError("the full table did not validate or save");
            break;
        }
    }
}
BENCHMARK(BM_RulesDialogOk<SnmpRulesDialog>)->Name("BM_RulesDialogOk/snmp")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesDialogOk<ReceiveFramesDialog>)->Name("BM_RulesDialogOk/receive")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesDialogOk<SendFramesDialog>)->Name("BM_RulesDialogOk/send")->Unit(benchmark::kMillisecond);

void BM_ColdStart(benchmark::State& state)
{
    // A fresh folder that holds only PROJECTS, so startUp has to create the other folders itself.
    QTemporaryDir programFolder;
    QDir(programFolder.path()).mkpath(QStringLiteral("PROJECTS"));
    for (auto _ : state) {
        // Everything from the program state to the main window is built inside the loop, so each
        // iteration times a whole start-up up to the first paint.
        ProgramState program;
        startUp(program, programFolder.path());
        SilentBoxes boxes;
        NoLinks links;
        MainWindow window(program, boxes, links);
        PaintWatch painted(&window);
        window.show();
        painted.waitForPaint();
        // Only hiding is untimed. The window and state are destroyed at the end of the iteration
        // after ResumeTiming, so their teardown counts toward the time.
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond);

} // namespace

// runWindowBenchmarks selects the offscreen platform before the QApplication exists, which the
// widget benchmarks need.
int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
