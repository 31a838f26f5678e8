/*
 * An undo step that writes a rule table's stored before rows or after rows back, starting at row
 * m_first.
 */
#include "tables/ui/RowsChange.h"

#include <utility>

namespace kalidor {

RowsChange::RowsChange(RuleTableModel& model, int first, QList<RuleRow> before, QList<RuleRow> after,
                       const QString& text)
    : QUndoCommand(text)
    , m_model(model)
    , m_first(first)
    , m_before(std::move(before))
    , m_after(std::move(after))
{}

void RowsChange::undo()
{
    m_model.setRowRange(m_first, m_before);
}

void RowsChange::redo()
{
    // Skipped on the redo that QUndoStack runs at push, because the rows are already changed;
    // later redos, after an undo, write the after rows.
    if (m_done)
        m_model.setRowRange(m_first, m_after);
    m_done = true;
}

} // namespace kalidor
