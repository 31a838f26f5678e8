#pragma once

#include "tables/RuleTableModel.h"
#include "widgets/KalidorDialog.h"

#include <QKeySequence>
#include <QUndoStack>

#include <utility>

class QAction;
class QLabel;
class QPushButton;
class QLayout;
class QVBoxLayout;

namespace kalidor {

class RuleTableTransfer;
class RuleTableView;

// A rule dialog: the rules of one project file in a table, with Insert, Delete, Copy and Paste
// Row, cells and CSV files (RuleTableTransfer), undo and redo, OK (validate, then write the file) and Cancel. Each
// opening reloads the file. What a dialog shows, checks and writes comes from its description.
class RuleTableDialog : public KalidorDialog {
    Q_OBJECT

public:
    RuleTableDialog(const RuleTableDescription& description, ProgramState& state, MessageBoxes& messageBoxes,
                    QWidget* parent = nullptr);

    void applyTexts() override;

    // Checks the enabled rules; shows the first error, puts the current cell on its row and
    // returns false.
    bool validateInput();
    // What OK does before closing: validate, then write the file. False when either failed (the
    // failure was shown).
    bool saveIfValid();

    RuleTableModel& model() { return m_model; }
    RuleTableView& table() const { return *m_table; }
    QUndoStack& undoStack() { return m_undo; }
    // Whether the user changed the table since it was loaded (undone changes do not count).
    bool changed() const { return !m_undo.isClean(); }
    // A row was copied in this opening: Paste Row works only then.
    bool copied() const { return m_copied; }

    // The cell the next opening puts the cursor on (then again the first).
    void setStartCell(TableCell cell) { m_startCell = cell; }

    void insertRowClicked();
    void deleteRowClicked();
    void copyRowClicked();
    void pasteRowClicked();

    // The cells and CSV files of the table: copy, paste, export and import.
    RuleTableTransfer& transfer() { return *m_transfer; }

public slots:
    // Cancel and Esc: after a change, asks before dropping it.
    void reject() override;

protected:
    // Adds a row of the window's own under the table and its status line, above the buttons.
    void addUnderTable(QLayout* row);
    void addUnderTable(QWidget* row);
    // The line under the table (the current cell's hint until the next move).
    void showStatus(const QString& text);
    // Hints for the cells other than the description's; the status line shows them.
    void setCellHint(RuleTableModel::CellHint hint);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadOnShow();
    void okClicked();
    // Whether the dialog may close without saving: nothing changed, or the user agrees to drop it.
    bool mayDiscard();
    // Runs a row operation from `first` to the last row as one step that can be undone.
    void changeRows(const QString& what, int first, const std::function<void()>& operation);
    int currentRow() const;
    // The keys of the row operations, by their buttons.
    QList<std::pair<QPushButton*, QKeySequence>> rowOperationKeys() const;
    // The dialog's first size: every column at its fitted width and twenty rows, within the
    // screen.
    QSize firstSize() const;
    void showCellHint();
    // Puts the dialog where the user last left it, when that still lies on a screen.
    void restoreGeometry();
    void showTypedCellHint(int row, int column, const QString& typed);

    const RuleTableDescription& m_description;
    RuleTableModel m_model;
    RuleTableView* m_table;
    QUndoStack m_undo;
    RuleTableTransfer* m_transfer;
    bool m_copied = false;
    TableCell m_startCell{1, 1};

    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_DelRow;
    QPushButton* Btn_InsRow;
    QPushButton* Btn_CopyRow;
    QPushButton* Btn_PasteRow;
    QPushButton* Btn_Csv; // Import CSV and Export CSV
    QLabel* L_Status;     // the current cell's hint, for tables whose cells have one
    QVBoxLayout* m_body = nullptr;
    int m_rowsUnderTable = 0;
};

} // namespace kalidor
