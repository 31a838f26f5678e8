// Ethernet_Update, the substitute updater: reads the job file Kalidor wrote, checks it and
// reports what it would transfer into the device. The transfer itself is the real updater's work.
#include "updater/JobReport.h"

#include "app/ProgramFolders.h"
#include "update/UpdateJob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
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
    // On a screen the report shows in a window of its own; headless runs only print it.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal")) {
        QMessageBox box(report.ok ? QMessageBox::Information : QMessageBox::Critical, QStringLiteral("Ethernet_Update"),
                        text);
        for (QAbstractButton* button : box.buttons())
            button->setIcon(QIcon());
        box.exec();
    }
    return report.ok ? 0 : 1;
}
