#pragma once

#include <QStyledItemDelegate>

namespace kalidor {

// The editors of a rule table's cells, by the column's editor kind: a line for text, a drop-down
// list (short, with typing to pick an item) for the lists, and a centred check box drawn in the
// cell itself. An editor exists only while its cell is edited.
class RuleTableDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // The text of a cell being typed, before it reaches the model.
    void editorTextEdited(const QModelIndex& index, const QString& text);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace kalidor
