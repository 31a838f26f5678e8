#include "datamap/ui/DataFindingsModel.h"

namespace kalidor {

void DataFindingsModel::setMap(const DataArrayMap* map)
{
    beginResetModel();
    m_map = map;
    endResetModel();
}

int DataFindingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_map ? 0 : int(m_map->findings.size());
}

QVariant DataFindingsModel::data(const QModelIndex& index, int role) const
{
    if (!m_map || !index.isValid() || index.row() >= rowCount() || !lineOf)
        return {};
    // A line too long for the list gives itself whole as a hint.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return lineOf(m_map->findings.at(index.row()));
    return {};
}

} // namespace kalidor
