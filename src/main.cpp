#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "project/ProgramState.h"
#include "ui/LinkOpener.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalidor"));

    kalidor::ProgramState state;
    // The program keeps its folders and settings beside its executable.
    kalidor::startUp(state, QCoreApplication::applicationDirPath());

    kalidor::WidgetMessageBoxes messageBoxes;
    kalidor::DesktopLinkOpener links;
    kalidor::TFKalidoreFirmWare mainWindow(state, messageBoxes, links);
    mainWindow.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, mainWindow.size(),
                                               mainWindow.screen()->availableGeometry()));
    mainWindow.show();
    return QApplication::exec();
}
