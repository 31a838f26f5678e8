/*
 * Runs an external program while a modal indicator, titled with the program's file name, shows
 * that the application waits. The indicator ignores close requests and Escape, so it goes away
 * only when startProgramAndWait returns, and the run is passed back unchanged.
 */
#include "deviceupdate/ui/StartProgram.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kalidor {

namespace {

// A modal window that only says the program is waiting; the user cannot close it.
class BusyIndicator : public QDialog {
public:
    BusyIndicator(QWidget* parent, const QString& programName)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("Busy_Indicator"));
        setWindowTitle(programName);
        setModal(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Waiting for %1 to end...").arg(programName), this));
        auto* bar = new QProgressBar(this);
        // A range of 0 to 0 makes the bar an indeterminate busy bar.
        bar->setRange(0, 0);
        bar->setMinimumWidth(320);
        layout->addWidget(bar);
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Escape)
            QDialog::keyPressEvent(event);
    }
};

} // namespace

ProgramRun startProgram(QWidget* parent, const QString& NomeSW, const QString& Parameter, bool tipo, int limitMs)
{
    BusyIndicator busy(parent, QFileInfo(NomeSW).fileName());
    busy.show();
    const ProgramRun run = startProgramAndWait(NomeSW, Parameter, tipo, limitMs);
    busy.hide();
    return run;
}

} // namespace kalidor
