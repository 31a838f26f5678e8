#include "tables/ui/RuleTableView.h"

#include "project/ProgramState.h"
#include "tables/ui/RuleTableDelegate.h"
#include "widgets/PlainText.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QToolTip>

namespace kalidor {

RuleTableView::RuleTableView(RuleTableModel& model, const ProgramState& state, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
    , m_state(state)
{
    setModel(&model);
    setItemDelegate(new RuleTableDelegate(this));
    // The row numbers are the vertical header, so they stay in place while the columns scroll.
    setColumnHidden(0, true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(true);
    // One block of cells at a time: what Copy takes.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTabKeyNavigation(true);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &RuleTableView::autoSizeColumn);

    // The corner above the row numbers shows the row-number column's header.
    m_corner = findChild<QAbstractButton*>();
    if (m_corner)
        m_corner->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
}

bool RuleTableView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    showHint(help, model()->data(indexAt(help->pos()), Qt::ToolTipRole).toString(), viewport());
    return true;
}

void RuleTableView::showHint(const QHelpEvent* help, const QString& hint, QWidget* over) const
{
    // Hints come from the language file: shown as written, never as markup.
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), plainToolTip(hint), over);
}

void RuleTableView::setInitialWidths()
{
    // The row numbers: room for the largest, in bold when current.
    QFont bold = verticalHeader()->font();
    bold.setBold(true);
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, verticalHeader()) + 8;
    verticalHeader()->setFixedWidth(QFontMetrics(bold).horizontalAdvance(QString::number(m_model.lastRow())) + margins);
    fitHeaders();
}

int RuleTableView::fittedWidth() const
{
    int width = verticalHeader()->width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 1; column <= m_model.lastColumn(); ++column)
        width += columnWidth(column);
    return width;
}

void RuleTableView::setNumberHeader(const QString& text)
{
    m_numberHeader = text;
    if (m_corner)
        m_corner->update();
}

void RuleTableView::fitHeaders()
{
    // A column is as wide as its header (in the current language) or its typical content, the
    // longer of the two; a list column's typical content is its longest item.
    const QFontMetrics metrics(horizontalHeader()->font());
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 6;
    const int cellMargins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
    for (int column = 1; column <= m_model.lastColumn(); ++column) {
        const RuleColumn& description = m_model.column(column);
        QString sample = description.widthSample;
        for (const QString& item : description.items) {
            if (item.size() > sample.size())
                sample = item;
        }
        const QString header = m_model.headerData(column, Qt::Horizontal).toString();
        // A list cell also shows its arrow while it is edited.
        const int editorExtra = description.editor == EditorKind::FixedList ? 24 : 0;
        setColumnWidth(column, std::max(metrics.horizontalAdvance(header) + margins,
                                        fontMetrics().horizontalAdvance(sample) + cellMargins + editorExtra));
    }
}

TableCell RuleTableView::currentCell() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {1, 1};
    return {current.row() + 1, current.column()};
}

void RuleTableView::setCurrentCell(TableCell cell)
{
    const QModelIndex target = m_model.index(cell.row - 1, std::max(cell.column, 1));
    setCurrentIndex(target);
    scrollTo(target);
}

void RuleTableView::autoSizeColumn(int column)
{
    // Only when the option is set; the fit is to the widest cell, without margin.
    if (m_state.doubleClickAutoSize)
        resizeColumnToContents(column);
}

bool RuleTableView::enterWalkOn() const
{
    return m_state.enterJumpEnabled;
}

void RuleTableView::walkOnEnter()
{
    const TableCell next = enterJump(currentCell(), m_model.lastRow(), m_model.lastColumn());
    setCurrentCell(next);
}

void RuleTableView::keyPressEvent(QKeyEvent* event)
{
    // Tab and Shift+Tab walk the cells; with Ctrl they leave the grid, as in a spreadsheet in a
    // dialog.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!backwards);
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterWalkOn() && state() != QAbstractItemView::EditingState) {
        walkOnEnter();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RuleTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in an editor keeps its text and, with the Enter walk on, moves on to the next cell.
    const bool walk = hint == QAbstractItemDelegate::SubmitModelCache && enterWalkOn();
    QTableView::closeEditor(editor, walk ? QAbstractItemDelegate::NoHint : hint);
    if (walk)
        walkOnEnter();
}

bool RuleTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int section = horizontalHeader()->logicalIndexAt(help->pos());
        showHint(help, model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 horizontalHeader()->viewport());
        return true;
    }
    if (watched != m_corner || event->type() != QEvent::Paint)
        return QTableView::eventFilter(watched, event);
    QStylePainter painter(m_corner);
    QStyleOptionHeader header;
    header.initFrom(m_corner);
    header.rect = m_corner->rect();
    header.text = m_numberHeader;
    header.textAlignment = Qt::AlignCenter;
    header.position = QStyleOptionHeader::OnlyOneSection;
    header.state = QStyle::State_Enabled | QStyle::State_Raised;
    painter.drawControl(QStyle::CE_Header, header);
    return true;
}

} // namespace kalidor
