// The rule dialogs on a full project (BenchProject.h), on the offscreen platform:
//   BM_ParseRulesFile      reading the rules file alone, the yardstick;
//   BM_OpenRulesDialog     from show() (what exec() does first) to the table's first paint;
//   BM_RulesDialogOk       OK on the full table: validation, then writing the file;
//   BM_ColdStart           start-up, the main window with every dialog created, shown and painted.
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "project/ProgramState.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "tables/ui/RuleTableView.h"
#include "ui/LinkOpener.h"
#include "ui/MessageBoxes.h"

#include "BenchProject.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kalidor;
using namespace kalidor::bench;

namespace {

// Answers nothing and shows nothing: a benchmark must never wait for a box.
class SilentBoxes : public MessageBoxes {
public:
    void error(QWidget*, const QString&) override { ++shown; }
    void warning(QWidget*, const QString&) override { ++shown; }
    void information(QWidget*, const QString&) override { ++shown; }
    bool question(QWidget*, const QString&) override { return ++shown, true; }
    int shown = 0;
};

class NoLinks : public LinkOpener {
public:
    void open(const QUrl&) override {}
};

// Processes events until `widget` was painted once.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    void waitForPaint()
    {
        m_painted = false;
        while (!m_painted)
            QApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

ProgramState projectState(const QString& projectFolder)
{
    ProgramState state;
    state.Project_Folder = projectFolder;
    state.Set_Files();
    return state;
}

void BM_ParseRulesFile(benchmark::State& state)
{
    const ProjectFiles files = ProjectFiles::inFolder(projectFolder().path());
    for (auto _ : state) {
        Result<QList<RuleRow>> rows = readRuleFile(files.snmpManager, snmpRulesLayout());
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ParseRulesFile)->Unit(benchmark::kMillisecond);

void BM_OpenRulesDialog(benchmark::State& state)
{
    ProgramState program = projectState(projectFolder().path());
    SilentBoxes boxes;
    TFSNMPManagerAccess dialog(program, boxes);
    PaintWatch painted(dialog.table().viewport());
    for (auto _ : state) {
        dialog.show();
        painted.waitForPaint();
        state.PauseTiming();
        dialog.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (boxes.shown != 0 || dialog.model().cellText(512, SnmpColumn::IP_Address).isEmpty())
        state.SkipWithError("the full rules file was not loaded");
}
BENCHMARK(BM_OpenRulesDialog)->Unit(benchmark::kMillisecond);

void BM_RulesDialogOk(benchmark::State& state)
{
    QTemporaryDir copy;
    QFile::copy(ProjectFiles::inFolder(projectFolder().path()).snmpManager,
                ProjectFiles::inFolder(copy.path()).snmpManager);
    ProgramState program = projectState(copy.path());
    SilentBoxes boxes;
    TFSNMPManagerAccess dialog(program, boxes);
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const bool valid = dialog.Controllo_dati();
        const Status written = writeRuleFile(program.SNMP_Manager_File, dialog.model().rows(), snmpRulesLayout());
        if (!valid || !written) {
            state.SkipWithError("the full table did not validate or save");
            break;
        }
    }
}
BENCHMARK(BM_RulesDialogOk)->Unit(benchmark::kMillisecond);

void BM_ColdStart(benchmark::State& state)
{
    QTemporaryDir programFolder;
    QDir(programFolder.path()).mkpath(QStringLiteral("PROJECTS"));
    for (auto _ : state) {
        ProgramState program;
        startUp(program, programFolder.path());
        SilentBoxes boxes;
        NoLinks links;
        TFKalidoreFirmWare window(program, boxes, links);
        PaintWatch painted(&window);
        window.show();
        painted.waitForPaint();
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says on every window that it keeps no size hints; nothing else is lost.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && !message.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
