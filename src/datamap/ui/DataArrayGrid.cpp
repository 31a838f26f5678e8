/*
 * Paints the data array as a fixed-size grid of Columns cells per row, with the start number of
 * every fifth row in a left margin, and turns mouse and key input into positions. cellRect and
 * positionAt are the two directions of one mapping between positions and pixels, both offset by
 * m_margin. measureMargin sets that margin at construction and again on every font change. The map
 * is only pointed to, not owned; the hint function and the positionActivated signal are how the
 * owning window supplies texts and opens rules.
 */
#include "datamap/ui/DataArrayGrid.h"

#include "widgets/PlainText.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace kalidor {

namespace {

// Rounds up so a last, partial row is still drawn: 2000 positions in rows of 50 give 40 rows, and
// 2001 would give 41.
constexpr int Rows = (DataArrayMap::Positions + DataArrayGrid::Columns - 1) / DataArrayGrid::Columns;

} // namespace

DataArrayGrid::DataArrayGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("G_DataArray"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    measureMargin();
}

QColor DataArrayGrid::colorOf(DataArrayMap::State state)
{
    using State = DataArrayMap::State;
    switch (state) {
    case State::Free:
        return QColor(0xF4, 0xF4, 0xF4);
    case State::Written:
        return QColor(0x8C, 0xC6, 0x8C);
    case State::Read:
        return QColor(0x9E, 0xC3, 0xE6);
    case State::WrittenAndRead:
        return QColor(0x3F, 0x8F, 0x5A);
    case State::Conflict:
        return QColor(0xD6, 0x45, 0x45);
    case State::UnfedRead:
        return QColor(0xF0, 0xB4, 0x3C);
    }
    return Qt::white;
}

void DataArrayGrid::measureMargin()
{
    // Room for the first position of a row, "1750", on the left.
    m_margin = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 6;
}

void DataArrayGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        measureMargin();
        // updateGeometry makes the layout ask for sizeHint again, since the grid's width depends
        // on the margin.
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

QSize DataArrayGrid::sizeHint() const
{
    return QSize(m_margin + Columns * CellSize + 1, Rows * CellSize + 1);
}

QRect DataArrayGrid::cellRect(int position) const
{
    return QRect(m_margin + (position % Columns) * CellSize, (position / Columns) * CellSize, CellSize, CellSize);
}

int DataArrayGrid::positionAt(const QPoint& point) const
{
    if (point.x() < m_margin || point.y() < 0)
        return -1;
    const int column = (point.x() - m_margin) / CellSize;
    const int row = point.y() / CellSize;
    const int position = row * Columns + column;
    // A point right of the last column, or in the last row past the final position, lies outside
    // every cell and gives -1.
    return column < Columns && position < DataArrayMap::Positions ? position : -1;
}

void DataArrayGrid::setCurrent(int position)
{
    m_current = position;
    update();
}

void DataArrayGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Every fifth row says where it starts.
    painter.setPen(palette().color(QPalette::WindowText));
    // Labels rows 0, 5, 10 and so on with their first position (0, 250 and 500 for 50 columns),
    // right-aligned against the cells.
    for (int row = 0; row < Rows; row += 5)
        painter.drawText(QRect(0, row * CellSize, m_margin - 4, CellSize), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(row * Columns));
    painter.setPen(QColor(0xC8, 0xC8, 0xC8));
    for (int position = 0; position < DataArrayMap::Positions; ++position) {
        const QRect cell = cellRect(position);
        // With no map set, every cell shows as free.
        painter.setBrush(colorOf(m_map ? m_map->state(position) : DataArrayMap::State::Free));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    if (m_current >= 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The highlight is inset so its 2-pixel pen stays inside the cell and does not cover the
        // neighbours' borders.
        painter.drawRect(cellRect(m_current).adjusted(1, 1, -2, -2));
    }
}

void DataArrayGrid::keyPressEvent(QKeyEvent* event)
{
    // The arrows move the current cell, Enter opens its rules; the hint follows the cell.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -Columns;
        break;
    case Qt::Key_Down:
        step = Columns;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0 && m_map && !m_map->usesAt.at(m_current).isEmpty())
            emit positionActivated(m_current);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // With no current cell, the first arrow key selects position 0 whatever its direction.
    // Otherwise Left and Right step across row ends, so Left on 50 gives 49, and a step off either
    // end of the array is ignored.
    const int next = std::max(0, m_current) + (m_current < 0 ? 0 : step);
    if (next < 0 || next >= DataArrayMap::Positions)
        return;
    setCurrent(next);
    if (hint)
        QToolTip::showText(mapToGlobal(cellRect(next).bottomRight()), plainToolTip(hint(next)), this, cellRect(next));
}

bool DataArrayGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int position = positionAt(help->pos());
        if (position < 0 || !hint)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plainToolTip(hint(position)), this, cellRect(position));
        // The tool-tip event is consumed in both cases, so the base class does not show a tip of
        // its own.
        return true;
    }
    return QWidget::event(event);
}

void DataArrayGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int position = positionAt(event->position().toPoint());
    // Only a used cell becomes current and is activated; a double click on a free cell or outside
    // the grid does nothing.
    if (position < 0 || !m_map || m_map->usesAt.at(position).isEmpty())
        return;
    setCurrent(position);
    emit positionActivated(position);
}

} // namespace kalidor
