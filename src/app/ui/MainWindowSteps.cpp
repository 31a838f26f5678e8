/*
 * Tables of the main window's buttons, one row per button, with a maker that takes the window,
 * creates the dialog the button opens and returns what a click does. The makers differ only in how
 * a click runs that dialog: exec() directly, through a MainWindow operation, or after wiring the
 * options dialog's signals to the window. Both tables are function-local statics, built on their
 * first call and shared after that.
 */
#include "app/ui/MainWindowSteps.h"

#include "app/ui/AboutBox.h"
#include "app/ui/MainWindow.h"
#include "app/ui/NewProjectDialog.h"
#include "app/ui/OpenConfDialog.h"
#include "app/ui/SoftOptionsDialog.h"
#include "can/ui/ReceiveFramesDialog.h"
#include "can/ui/SendFramesDialog.h"
#include "comm/ui/CommParamsDialog.h"
#include "deviceupdate/ui/UpdateDeviceDialog.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "widgets/Icons.h"
#include "widgets/LinkOpener.h"

namespace kalidor {

namespace {

// The dialog of the program's kind, created once for `window`.
template <typename Dialog> Dialog* createDialog(MainWindow& window)
{
    // The window is the parent, so Qt deletes the dialog with the window; the same dialog serves
    // every click.
    return new Dialog(window.state(), window.messageBoxes(), &window);
}

// A button that shows its dialog modally.
template <typename Dialog> std::function<void()> showsDialog(MainWindow& window)
{
    Dialog* dialog = createDialog<Dialog>(window);
    // Each click runs exec() on that one dialog, so it keeps its state between openings unless its
    // own showEvent resets it.
    return [dialog] { dialog->exec(); };
}

// A button whose dialog the window runs with one of its own operations.
template <typename Dialog, void (MainWindow::*run)(Dialog&)> std::function<void()> runsDialog(MainWindow& window)
{
    Dialog* dialog = createDialog<Dialog>(window);
    // The window is captured by reference, so the action must not run after the window is gone.
    return [&window, dialog] { (window.*run)(*dialog); };
}

std::function<void()> showsOptions(MainWindow& window)
{
    auto* options = createDialog<SoftOptionsDialog>(window);
    // Wired once here, so a language picked in the dialog reaches every window and its download
    // link opens through the window's LinkOpener.
    QObject::connect(options, &SoftOptionsDialog::languageSwitched, &window, &MainWindow::changeLanguage);
    QObject::connect(options, &SoftOptionsDialog::linkActivated, &window,
                     [&window](const QUrl& url) { window.links().open(url); });
    return [&window, options] { window.showOptions(*options); };
}

std::function<void()> showsAbout(MainWindow& window)
{
    // AboutBox takes the LinkOpener instead of the message boxes, so it is built here and not
    // through createDialog.
    auto* about = new AboutBox(window.state(), window.links(), &window);
    return [about] { about->exec(); };
}

} // namespace

const QList<QList<MainWindowButton>>& mainWindowSteps()
{
    // Only the two step-1 buttons, which create or choose the project, work without one open.
    static const QList<QList<MainWindowButton>> steps{
        {{QStringLiteral("Btn_New"), 15, 27, false, runsDialog<NewProjectDialog, &MainWindow::createNewProject>},
         {QStringLiteral("Btn_Open"), 16, 28, false, runsDialog<OpenConfDialog, &MainWindow::openChosenProject>}},
        {{QStringLiteral("Btn_Prm_Gen"), 20, 29, true, showsDialog<CommParamsDialog>}},
        {{QStringLiteral("Btn_SNMP_Manager_Access"), 21, 30, true, showsDialog<SnmpRulesDialog>}},
        {{QStringLiteral("Btn_CAN_Rec_Frame"), 39, 40, true, showsDialog<ReceiveFramesDialog>}},
        {{QStringLiteral("Btn_CAN_Send_Frame"), 41, 42, true, showsDialog<SendFramesDialog>}},
        {{QStringLiteral("Btn_CreateBin"), 17, 31, true, runsDialog<UpdateDeviceDialog, &MainWindow::updateDevice>}},
    };
    return steps;
}

const QList<MainWindowButton>& mainWindowCornerButtons()
{
    static const QList<MainWindowButton> corner{
        {QStringLiteral("Btn_Info"), -1, 12, false, showsAbout, Icons::information},
        {QStringLiteral("Btn_Opz"), -1, 13, false, showsOptions, Icons::options},
        {QStringLiteral("Btn_Close"), -1, 14, false,
         [](MainWindow& window) -> std::function<void()> { return [&window] { window.close(); }; }, Icons::close},
    };
    return corner;
}

} // namespace kalidor
