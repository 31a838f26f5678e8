#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

namespace kalidor {

class MainWindow;

// One button of the main window: its object name, its caption and hint texts, whether it needs an
// open project, and what makes its action. Each action is made once, when the window is built: it
// creates the dialog it opens (the dialogs live for the whole run) and gives what a click does.
struct MainWindowButton {
    QString objectName;
    int captionText; // -1 for a corner button, which shows `icon`
    int hintText;
    bool needsProject;
    std::function<std::function<void()>(MainWindow& window)> makeAction;
    std::function<QIcon()> icon = nullptr;
};

// The steps of the work, step N in row N - 1: its label shows text N, its buttons stand beside it.
const QList<QList<MainWindowButton>>& mainWindowSteps();

// The buttons in the window's top corner.
const QList<MainWindowButton>& mainWindowCornerButtons();

} // namespace kalidor
