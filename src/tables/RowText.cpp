/*
 * Adapts a stored row or a table row to RowText; each lambda keeps only a reference to its row.
 */
#include "tables/RowText.h"

namespace kalidor {

RowText rowTextOf(const RowAttributes& row)
{
    return [&row](int column) { return row.text(column); };
}

RowText rowTextOf(const RuleRow& row)
{
    return [&row](int column) { return std::optional<QString>(cell(row, column)); };
}

} // namespace kalidor
