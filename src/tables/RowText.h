#pragma once

#include "tables/RuleFile.h"

#include <QString>

#include <functional>
#include <optional>

namespace kalidor {

// The text of a row's column (from 1), or nullopt when the row lacks it (an attribute missing from
// the file; a table row has every column). The readings of a rule or a frame take their row as
// this, so a stored row and a table row are read alike.
using RowText = std::function<std::optional<QString>(int column)>;

// The attributes of a stored row; `row` must outlive the result.
RowText rowTextOf(const RowAttributes& row);
// The cells of a table row; `row` must outlive the result.
RowText rowTextOf(const RuleRow& row);

} // namespace kalidor
