#pragma once

#include "snmp/SnmpTryConversation.h"
#include "tables/ui/RuleTableDialog.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace kalidor {

class SnmpClient;
class SnmpExchangeRunner;

// Step 3, SNMP Manager: the project's SNMP access rules, SNMP_Manager.xml. Under the table, Try
// Rule sends the current row's request to its agent, as the row stands (nothing is saved), and
// shows the answer; OID cells are named from the MIB files of the MIBS folders, and a name typed
// into one becomes its number.
class SnmpRulesDialog : public RuleTableDialog {
    Q_OBJECT

public:
    SnmpRulesDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr,
                    std::shared_ptr<SnmpClient> client = {});
    ~SnmpRulesDialog() override;

    void applyTexts() override;

    // Tries the current row: a Get, a Get then (after asking) a Set, or (after asking) a trap, or
    // an inform when Inform is checked.
    void tryRule();
    // Whether a try waits for its agent.
    bool trying() const;
    // What the last try found, one line per finding.
    QString tryResult() const;

signals:
    // A try ended (its answers are shown).
    void tryFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void answered(const SnmpAnswer& answer);
    // Goes on with the try: asks what it asks, starts its next exchange or ends it.
    void follow(SnmpTryConversation::Next next);
    // The row's heading and what the try found so far.
    QStringList triedLines() const;
    void endTry();
    // The MIB files were read: the names in the OID cell's hint, the problems told once.
    void mibsLoaded();
    // Empties the answer area, unless a try is under way.
    void clearTryResult();
    // The current cell's hint again, when it is an OID cell.
    void showOidHint();
    QString oidHint(const RuleRow& row, int column, const TextTable& texts) const;
    QString turnNameIntoNumber(int column, const QString& text);

    std::unique_ptr<SnmpExchangeRunner> m_runner;
    std::unique_ptr<SnmpTryConversation> m_conversation; // the last try
    int m_row = 1;                                       // the row it tries
    QString m_turned;                                    // the name an edit just turned into its number

    QPushButton* Btn_TryRule;
    QLabel* L_TryPort;
    QLineEdit* E_TryPort;
    QLabel* L_TryValue;
    QLineEdit* E_TryValue;
    QCheckBox* CB_TryInform;
    QProgressBar* PB_Try;
    QLabel* L_TryResult;
};

} // namespace kalidor
