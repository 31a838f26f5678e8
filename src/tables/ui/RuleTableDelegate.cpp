/*
 * An item delegate for rule tables. It picks an editor from the column's EditorKind, moves text
 * between the editor and the model, and draws and toggles check-box cells itself. Columns are
 * found through the RuleTableModel behind the index; for column 0 or another model no editor is
 * made, and painting and events use the default behavior. Check-box cells get no editor, since
 * clicks and Space go straight to setData with CheckStateRole. Text editors also forward each
 * keystroke through editorTextEdited.
 */
#include "tables/ui/RuleTableDelegate.h"

#include "tables/RuleTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace kalidor {

namespace {

// The popup of a long list (2000 positions) shows this many items and scrolls.
constexpr int VisibleListItems = 12;

const RuleColumn* columnOf(const QModelIndex& index)
{
    // Returns null for column 0 or for an index from another model; column() maps table column c
    // to layout entry c - 1.
    const auto* model = qobject_cast<const RuleTableModel*>(index.model());
    if (!model || index.column() < 1)
        return nullptr;
    return &model->column(index.column());
}

bool isCheckBox(const QModelIndex& index)
{
    const RuleColumn* column = columnOf(index);
    return column && column->editor == EditorKind::CheckBox;
}

QRect checkBoxRect(const QStyleOptionViewItem& option)
{
    QStyleOptionButton box;
    // Takes the indicator size from the widget's style, or else from the application style, and
    // centres it in the cell.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QSize size = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget).size();
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}

} // namespace

QWidget* RuleTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const RuleColumn* column = columnOf(index);
    // Check-box cells are toggled in editorEvent, so they need no editor.
    if (!column || column->editor == EditorKind::CheckBox)
        return nullptr;
    if (column->editor == EditorKind::Text) {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        // Editors are made by a const function; the signal only tells what is typed.
        auto* self = const_cast<RuleTableDelegate*>(this);
        // A persistent index keeps naming the same cell if the model changes while the editor is
        // open.
        const QPersistentModelIndex cell(index);
        connect(line, &QLineEdit::textEdited, self,
                [self, cell](const QString& text) { emit self->editorTextEdited(cell, text); });
        return line;
    }
    auto* list = new QComboBox(parent);
    // An editable list accepts text that is not one of its items; a fixed list only lets the user
    // choose.
    list->setEditable(column->editor == EditorKind::EditableList);
    list->addItems(column->items);
    // A short scrolling list instead of a popup as tall as the screen.
    list->setMaxVisibleItems(VisibleListItems);
    // combobox-popup: 0 makes the popup a scrolling list that follows maxVisibleItems.
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    Q_UNUSED(option);
    return list;
}

void RuleTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The edit role gives the stored text for every column that has an editor.
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list->isEditable())
            list->setEditText(text);
        else
            list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    }
}

void RuleTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A fixed list with nothing chosen (a text from the file that is not an item) keeps the cell.
        if (list->isEditable())
            model->setData(index, list->currentText());
        else if (list->currentIndex() >= 0)
            model->setData(index, list->currentText());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The text goes through setData, where the model's edit filter may change it before it is
        // stored.
        model->setData(index, line->text());
    }
}

void RuleTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!isCheckBox(index)) {
        // Cells that are not check boxes are painted as usual.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and focus as usual, then the box in the middle of the cell.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Removes the standard indicator and the text, so only the background, selection and focus are
    // drawn here; the box is drawn next, centred.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
    QStyleOptionViewItem box = cell;
    box.rect = checkBoxRect(option);
    // Focus is drawn around the cell, not around the box.
    box.state = box.state & ~QStyle::State_HasFocus;
    box.state |=
        index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

bool RuleTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (!isCheckBox(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Toggles only on a left-button release inside the cell, which need not be on the box
        // itself.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonPress) {
        return true; // a click toggles once, on release
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Space or Select toggles the box from the keyboard.
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    // Events not handled here return false so the view processes them.
    if (!toggle)
        return false;
    const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    // Writes the opposite state; setData stores it as Ticked or Cleared and emits cellEdited when
    // the text changes.
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace kalidor
