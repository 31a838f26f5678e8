#pragma once

#include "ui/LanguageAware.h"

#include <QList>

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace kalidor {

class LinkOpener;
class MessageBoxes;
class TFNew_Project;
class TFOpenConf;
class TFBoot;
class TFSoftOptions;
class UpdateCheck;
class TFParGen;
class TitlePanel;
struct ProgramState;

// The program's main window: the six steps of the work, the active configuration, and the way to
// every dialog. Closing it, by any means, saves the settings.
class TFKalidoreFirmWare : public QWidget, public LanguageAware {
    Q_OBJECT

public:
    TFKalidoreFirmWare(ProgramState& state, MessageBoxes& messageBoxes, LinkOpener& links, QWidget* parent = nullptr);

    // Applies the captions and hints of the current language. The active-configuration box is not
    // touched: it keeps its language until it is set again.
    void Set_Lang() override;
    // Applies the current language to every window, this one first.
    void Change_Language();
    // Shows the open project, or that none is open, in the current language.
    void showActiveConfiguration();

    // The periodic update check the window's timer runs.
    UpdateCheck& updateCheck() { return *m_updateCheck; }

    // Compiles the open project, writes bin/bank.bin and goes on to the device update in `dialog`.
    // A compilation that stops, or an image that cannot be written, is reported and goes no
    // further; a project without confirmed communication parameters asks first.
    void Update_Device(TFBoot& dialog);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One button of the window: what it does, and whether that needs an open project.
    struct Step {
        QAbstractButton* button;
        bool needsProject;
        std::function<void()> action;
    };

    // Creates a dialog of the window and makes its texts follow the language.
    template <typename Dialog> Dialog* addDialog();
    void Btn_Click(QAbstractButton* button);
    void Create_New_Project(TFNew_Project& dialog);
    void Open_Project(TFOpenConf& dialog);
    void Show_Options(TFSoftOptions& dialog);
    void setUpdateTimer();
    void Timer_UpdateTimer();
    void updateCheckAnswered(bool newerVersion);

    ProgramState& m_state;
    MessageBoxes& m_messageBoxes;
    LinkOpener& m_links;
    QList<LanguageAware*> m_languageWindows;
    QList<Step> m_steps;

    TitlePanel* m_titlePanel;
    QLabel* L_Begin;
    QLabel* L_Name_Conf;
    QLabel* L_Name_Conf_L2;
    QToolButton* Btn_Info;
    QToolButton* Btn_Opz;
    QToolButton* Btn_Close;
    QList<QLabel*> L_Step; // L_Step_1 .. L_Step_6
    QPushButton* Btn_New;
    QPushButton* Btn_Open;
    QPushButton* Btn_Prm_Gen;
    QPushButton* Btn_SNMP_Manager_Access;
    QPushButton* Btn_CAN_Rec_Frame;
    QPushButton* Btn_CAN_Send_Frame;
    QPushButton* Btn_CreateBin;
    QLabel* L_Velmor;
    QLabel* LL_Update;
    QTimer* Timer_Update;
    UpdateCheck* m_updateCheck;
};

} // namespace kalidor
