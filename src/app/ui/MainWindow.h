#pragma once

#include <QWidget>

class QLabel;

namespace kalidor {

class MessageBoxes;
class TitlePanel;
struct ProgramState;

// The program's main window. Closing it, by any means, saves the settings.
class TFKalidoreFirmWare : public QWidget {
    Q_OBJECT

public:
    TFKalidoreFirmWare(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    // Applies the captions and hints of the current language. The active-configuration box is not
    // touched: it keeps its language until it is set again.
    void Set_Lang();
    // Shows the open project, or that none is open, in the current language.
    void showActiveConfiguration();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProgramState& m_state;
    MessageBoxes& m_messageBoxes;
    TitlePanel* m_titlePanel;
    QLabel* L_Begin;
    QLabel* L_Name_Conf;
    QLabel* L_Name_Conf_L2;
};

} // namespace kalidor
