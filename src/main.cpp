#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "project/ProgramState.h"
#include "ui/Icons.h"
#include "ui/LinkOpener.h"
#include "ui/MessageBoxes.h"
#include "ui/QtTranslations.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalidor"));
    QApplication::setWindowIcon(kalidor::Icons::program());
    kalidor::installQtTranslations(application, QLocale::system());

    kalidor::ProgramState state;
    // The program keeps its folders and settings beside its executable.
    const QStringList notices = kalidor::startUp(state, QCoreApplication::applicationDirPath());

    kalidor::WidgetMessageBoxes messageBoxes;
    kalidor::DesktopLinkOpener links;
    kalidor::TFKalidoreFirmWare mainWindow(state, messageBoxes, links);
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
