// Ethernet_Update, the substitute updater: reads the job file Kalidor wrote, checks it and
// reports what it would transfer into the device. The transfer itself is the real updater's work.
#include "updater/JobReport.h"

#include "app/ProgramFolders.h"
#include "common/MessageText.h"
#include "deviceupdate/UpdateJob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* const Usage = "Usage: Ethernet_Update [--help | --version]\n"
                          "\n"
                          "Reads the job file Ethernet_Update.xml that Kalidor's Update Device writes into the data\n"
                          "folder, checks the device address, the firmware and the configuration image it names,\n"
                          "and reports the transfer it would make. Nothing is sent: this updater only checks.\n"
                          "The report goes to standard output (standard error when the job cannot be carried\n"
                          "out) and, on a display, into a window. Exit 0 when the job is good, 1 otherwise.\n";

// Whether a window can be shown: on X11 or Wayland a display must be named; the offscreen and
// minimal platforms draw nothing anyone sees.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
#endif
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return !platform.startsWith("offscreen") && !platform.startsWith("minimal");
}

} // namespace

int main(int argc, char* argv[])
{
    // The options need no display: answered before any window system is touched.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            QCoreApplication application(argc, argv);
            const kalidor::ProgramFolders folders =
                kalidor::locateProgramFolders(QCoreApplication::applicationDirPath());
            std::fputs(kalidor::versionReport(QStringLiteral("Ethernet_Update"), folders).toLocal8Bit().constData(),
                       stdout);
            return 0;
        }
        std::fprintf(stderr, "Ethernet_Update: unknown option '%s'\n\n%s", argv[i], Usage);
        return 2;
    }

    const bool onScreen = displayAvailable();
    const std::unique_ptr<QCoreApplication> application =
        onScreen ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    // The job lies in the program's data folder: beside this program for a portable copy, in the
    // user's data folder when installed.
    const QString job =
        kalidor::jobFilePath(kalidor::locateProgramFolders(QCoreApplication::applicationDirPath()).dataFolder);
    const kalidor::JobReport report = kalidor::checkJobFile(job);
    const QString text =
        report.text + (report.ok ? QStringLiteral("Ready: nothing was sent, this updater only checks.\n")
                                 : QStringLiteral("The job cannot be carried out.\n"));
    std::fputs(text.toLocal8Bit().constData(), report.ok ? stdout : stderr);
    std::fflush(stdout);
    // On a screen the report shows in a window of its own as well.
    if (onScreen) {
        QMessageBox box(report.ok ? QMessageBox::Information : QMessageBox::Critical, QStringLiteral("Ethernet_Update"),
                        QString(), QMessageBox::Ok);
        // Wrapped at blanks, each path whole on a line of its own.
        box.setTextFormat(Qt::RichText);
        box.setText(kalidor::messageBoxHtml(text));
        for (QAbstractButton* button : box.buttons())
            button->setIcon(QIcon());
        box.exec();
    }
    return report.ok ? 0 : 1;
}
