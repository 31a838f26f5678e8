/*
 * Builds an item list: the given leading items, then the decimal numbers 0 to count - 1.
 */
#include "tables/RuleColumn.h"

namespace kalidor {

QStringList numberedItems(int count, const QStringList& first)
{
    QStringList items = first;
    items.reserve(first.size() + count);
    for (int i = 0; i < count; ++i)
        items.append(QString::number(i));
    return items;
}

} // namespace kalidor
