#include "app/ProgramFolders.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "project/ProgramState.h"
#include "widgets/Icons.h"
#include "widgets/LinkOpener.h"
#include "widgets/MessageBoxes.h"
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // --version needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        QCoreApplication application(argc, argv);
        const kalidor::ProgramFolders folders = kalidor::locateProgramFolders(QCoreApplication::applicationDirPath());
        std::fputs(kalidor::versionReport(QStringLiteral("Kalidor"), folders).toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalidor"));
    QApplication::setWindowIcon(kalidor::Icons::program());
    kalidor::ProgramState state;
    // Beside the executable for a portable copy, in the user's data folder when installed.
    const QStringList notices =
        kalidor::startUp(state, kalidor::locateProgramFolders(QCoreApplication::applicationDirPath()));
    // Qt's own buttons speak the program's language, not the system's.
    kalidor::installQtTranslations(application, kalidor::programLocale(state.languageLocale));

    kalidor::WidgetMessageBoxes messageBoxes;
    kalidor::DesktopLinkOpener links;
    kalidor::MainWindow mainWindow(state, messageBoxes, links);
    // Centred on the screen; a window larger than the screen keeps its title bar and left edge on it.
    const QRect screen = mainWindow.screen()->availableGeometry();
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, mainWindow.size(), screen);
    placed.moveTopLeft(QPoint(std::max(placed.left(), screen.left()), std::max(placed.top(), screen.top())));
    mainWindow.setGeometry(placed);
    mainWindow.show();
    for (const QString& notice : notices)
        messageBoxes.warning(&mainWindow, notice);
    return QApplication::exec();
}
