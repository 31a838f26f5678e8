#pragma once

#include <QObject>
#include <QString>

class QAction;
class QPushButton;
class QUndoStack;
class QWidget;

namespace kalidor {

class MessageBoxes;
class RuleTableModel;
class RuleTableView;
struct ProgramState;
struct RuleTableDescription;

// A rule dialog's cells and CSV files: a block of cells copied and pasted as a spreadsheet does,
// the table written to a CSV file, a CSV file read in place of the table. Copy and Paste belong to
// the grid (an open cell editor keeps its own); the grid's context menu offers them with the CSV
// entries, which are also the menu of the dialog's CSV button.
class RuleTableTransfer : public QObject {
public:
    RuleTableTransfer(const RuleTableDescription& description, RuleTableModel& model, RuleTableView& table,
                      QUndoStack& undo, ProgramState& state, MessageBoxes& messageBoxes, QWidget* dialog);

    // Makes the CSV entries the menu of `button`.
    void setCsvButton(QPushButton* button);
    void applyTexts();

    // The selected block of cells to the system clipboard, as a spreadsheet copies it.
    void copyCells();
    // The clipboard's block of cells from the current cell on, as one step to undo; cells whose
    // editor would not take their text keep theirs and are reported.
    void pasteCells();
    // The table's rules, up to the last row with content, to a CSV file the user chooses.
    void exportCsv();
    // A CSV file the user chooses in place of the table's rules, once the user agreed to the
    // changes it makes; one step to undo.
    void importCsv();

private:
    // Where the CSV file choosers start: the folder of the last CSV file, else the project's.
    QString csvFolder() const;
    QString text(int index) const;

    const RuleTableDescription& m_description;
    RuleTableModel& m_model;
    RuleTableView& m_table;
    QUndoStack& m_undo;
    ProgramState& m_state;
    MessageBoxes& m_messageBoxes;
    QWidget* m_dialog;
    QAction* m_copyCells;
    QAction* m_pasteCells;
    QAction* m_importCsv;
    QAction* m_exportCsv;
    QString m_csvFolder; // where the last CSV file of this dialog was
};

} // namespace kalidor
