#pragma once

#include "datamap/DataArrayMap.h"

#include <QAbstractListModel>

#include <functional>

namespace kalidor {

// The findings of a map as list lines, made only for the lines a view shows: a full project may
// give a thousand of them, and the window must open at once.
class DataFindingsModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit DataFindingsModel(QObject* parent = nullptr)
        : QAbstractListModel(parent)
    {}

    // The line of a finding, in the current language; set by the window.
    std::function<QString(const DataFinding& finding)> lineOf;

    // Shows `map` (kept by the caller), or its new texts.
    void setMap(const DataArrayMap* map);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const DataArrayMap* m_map = nullptr;
};

} // namespace kalidor
