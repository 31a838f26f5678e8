#pragma once

#include "widgets/LanguageAware.h"

#include <QHash>
#include <QList>

#include <QWidget>
#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace kalidor {

class LinkOpener;
class MessageBoxes;
class NewProjectDialog;
class OpenConfDialog;
class UpdateDeviceDialog;
class SoftOptionsDialog;
class UpdateCheck;
class TitlePanel;
struct DataUse;
struct ProgramState;

// The program's main window: the six steps of the work, the active configuration, and the way to
// every dialog. Its steps and corner buttons come from one table (MainWindowSteps.cpp): adding a
// step is one row there plus its texts. Closing the window, by any means, saves the settings.
class MainWindow : public QWidget, public LanguageAware {
    Q_OBJECT

public:
    MainWindow(ProgramState& state, MessageBoxes& messageBoxes, LinkOpener& links, QWidget* parent = nullptr);

    // Applies the captions and hints of the current language, the open project's box included.
    void applyTexts() override;
    // Applies the current language to every window of the program, this one first: each gets a
    // language-change event.
    void changeLanguage();
    // Shows the open project, or that none is open, in the current language.
    void showActiveConfiguration();

    // The periodic update check the window's timer runs.
    UpdateCheck& updateCheck() { return *m_updateCheck; }

    // Compiles the open project, writes bin/bank.bin and goes on to the device update in `dialog`.
    // A compilation that stops, or an image that cannot be written, is reported and goes no
    // further; a project without confirmed communication parameters asks first.
    void updateDevice(UpdateDeviceDialog& dialog);
    void createNewProject(NewProjectDialog& dialog);
    void openChosenProject(OpenConfDialog& dialog);
    void showOptions(SoftOptionsDialog& dialog);

    ProgramState& state() const { return m_state; }
    MessageBoxes& messageBoxes() const { return m_messageBoxes; }
    LinkOpener& links() const { return m_links; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One button of the window as built from the table, with its texts and what it does.
    struct Step {
        QAbstractButton* button;
        int captionText; // -1 for the corner buttons, which show an icon
        int hintText;
        bool needsProject;
        std::function<void()> action;
    };

    void stepClicked(const Step& step);
    // The menu bar: each entry does what its step or corner button does.
    void buildMenus();
    void fillRecentMenu();
    void openRecentProject(const QString& name);
    // Opens the rules dialog of `use` with the cursor on its row and cell.
    void openRuleAt(const DataUse& use);
    // The open project's folder and when its image was last written.
    void showStatus();
    QAbstractButton* buttonNamed(const QString& objectName) const;
    void setUpdateTimer();
    void runUpdateCheck();
    void updateCheckAnswered(bool newerVersion);

    ProgramState& m_state;
    MessageBoxes& m_messageBoxes;
    LinkOpener& m_links;
    QList<Step> m_steps;
    // The step and corner buttons by object name: the corner ones live in the title panel.
    QHash<QString, QAbstractButton*> m_buttons;

    TitlePanel* m_titlePanel;
    QLabel* L_Begin;
    QLabel* L_Name_Conf;
    QLabel* L_Name_Conf_L2;
    QList<QLabel*> L_Step; // L_Step_1 .. L_Step_6
    QLabel* L_Velmor;
    QLabel* LL_Update;
    QTimer* Timer_Update;
    UpdateCheck* m_updateCheck;
    QMenuBar* m_menuBar;
    QMenu* m_recentMenu = nullptr;
    QAction* m_showInFileManager = nullptr;
    // Entries that work on the open project: disabled, with the hint why, while none is open.
    QList<QAction*> m_projectActions;
    QAction* m_readMe = nullptr;
    QList<std::pair<QObject*, int>> m_menuTexts; // menus and actions with their text entries
    QLabel* m_statusLine;
};

} // namespace kalidor
