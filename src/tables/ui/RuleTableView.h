#pragma once

#include "tables/RuleTableModel.h"

#include <QTableView>

class QHelpEvent;

namespace kalidor {

struct ProgramState;

// The table of a rule dialog: the row numbers fixed at the left, headers with hints, one editor per
// edited cell, the Enter walk and the header double-click fit when the program's options ask for
// them.
class RuleTableView : public QTableView {
    Q_OBJECT

public:
    RuleTableView(RuleTableModel& model, const ProgramState& state, QWidget* parent);

    // Applies the columns' first widths (and the row-number column's).
    void setInitialWidths();
    // The header of the row-number column.
    void setNumberHeader(const QString& text);
    // Widens the columns whose header needs more than their width.
    void fitHeaders();
    // The width that shows the row numbers and every column at its fitted width.
    int fittedWidth() const;

    TableCell currentCell() const;
    void setCurrentCell(TableCell cell);

    // The shared table operation on a double click of a header.
    void autoSizeColumn(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool enterWalkOn() const;
    void showHint(const QHelpEvent* help, const QString& hint, QWidget* over) const;
    void walkOnEnter();

    RuleTableModel& m_model;
    const ProgramState& m_state;
    QString m_numberHeader;
    QWidget* m_corner = nullptr;
};

} // namespace kalidor
