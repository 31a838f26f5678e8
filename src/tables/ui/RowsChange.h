#pragma once

#include "tables/RuleTableModel.h"

#include <QUndoCommand>

namespace kalidor {

// One change of a rule table: rows `first`.. as they were before and after it. The change is
// already made when the command is pushed, so its first redo does nothing.
class RowsChange : public QUndoCommand {
public:
    RowsChange(RuleTableModel& model, int first, QList<RuleRow> before, QList<RuleRow> after, const QString& text);

    void undo() override;
    void redo() override;

private:
    RuleTableModel& m_model;
    int m_first;
    QList<RuleRow> m_before;
    QList<RuleRow> m_after;
    bool m_done = false;
};

} // namespace kalidor
