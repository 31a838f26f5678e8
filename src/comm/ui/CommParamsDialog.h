#pragma once

#include "comm/CommParamsFile.h"
#include "widgets/KalidorDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalidor {

class CollapsibleGroup;
class TypingLimit;

// Step 2, Set Communication: the device's address, mask, gateway, station name and CAN bit rate,
// read from ParGen.xml at every opening and written back on OK once they are valid.
class CommParamsDialog : public KalidorDialog {
    Q_OBJECT

public:
    CommParamsDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    void applyTexts() override;

    // The user changed something since the dialog was last filled.
    bool changed() const { return m_changed; }

    // Checks the fields; shows the first error and returns false.
    bool validateInput();

public slots:
    // Esc and Cancel: asks before dropping changes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // The window's close box closes at once, without asking and without saving.
    void closeEvent(QCloseEvent* event) override;

private:
    void loadOnShow();
    void okClicked();
    void cancelClicked();
    void setSnmpGroupExpanded(bool expanded);
    void setCanGroupExpanded(bool expanded);

    bool m_changed = false;
    void relayOutGroups();
    void fill(const CommParams& params);
    CommParams params() const;
    QLineEdit* addressField(const QString& name, QWidget* parent);

    CollapsibleGroup* GB_SNMP_Manager;
    QLabel* L_SNMP_Manager_IP_Add;
    QLabel* L_SNMP_Manager_SM_Add;
    QCheckBox* CB_SNMP_Manager_En_GAT;
    QLabel* L_SNMP_Manager_Name_Station;
    QLineEdit* E_SNMP_Manager_Name_Station;
    TypingLimit* m_stationNameLimit;
    std::array<QLineEdit*, 4> E_IP{};
    std::array<QLineEdit*, 4> E_SM{};
    std::array<QLineEdit*, 4> E_GAT{};
    std::array<QLineEdit*, 12> m_dotChain{}; // IP1..4, SM1..4, GAT1..4: where "." moves the cursor

    CollapsibleGroup* GB_CAN;
    QLabel* L_CAN_Baud;
    QComboBox* CAN_Baud;

    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

} // namespace kalidor
