#pragma once

#include "datamap/DataArrayMap.h"

#include <QColor>
#include <QWidget>

namespace kalidor {

// The data array as a grid of cells, one per position, coloured by its use. Hovering a cell shows
// the hint the window gives for it; a double click on a used cell, or Enter on the current one, asks for its uses;
// the arrows move the current cell.
class DataArrayGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int Columns = 50;
    static constexpr int CellSize = 14;

    explicit DataArrayGrid(QWidget* parent = nullptr);

    void setMap(const DataArrayMap* map)
    {
        m_map = map;
        update();
    }
    // The position shown as current (-1: none).
    void setCurrent(int position);
    int current() const { return m_current; }
    // The hint of a position, in the current language; set by the window.
    std::function<QString(int position)> hint;

    static QColor colorOf(DataArrayMap::State state);
    QSize sizeHint() const override;
    // The position under a point of the widget, or -1.
    int positionAt(const QPoint& point) const;
    QRect cellRect(int position) const;

signals:
    void positionActivated(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void changeEvent(QEvent* event) override;

private:
    void measureMargin();

    const DataArrayMap* m_map = nullptr;
    int m_current = -1;
    int m_margin = 0; // left of the cells: the rows' first positions
};

} // namespace kalidor
