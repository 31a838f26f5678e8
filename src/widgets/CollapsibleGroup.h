#pragma once

#include <QGroupBox>

class QToolButton;

namespace kalidor {

// A group box whose content can be folded away: collapsed, it shows its title line alone, with an
// arrow button at its right end to open it again. The two arrow buttons carry the object names a
// dialog gives them; only one of them is shown at a time.
class CollapsibleGroup : public QGroupBox {
    Q_OBJECT

public:
    CollapsibleGroup(const QString& objectName, const QString& collapseName, const QString& expandName,
                     QWidget* parent);

    // The widget that holds the group's content; give it a layout.
    QWidget* body() const { return m_body; }
    QToolButton* collapseButton() const { return m_collapse; }
    QToolButton* expandButton() const { return m_expand; }

    void setExpanded(bool expanded);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    // The user clicked one of the arrows.
    void expandRequested(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();
    int titleLineHeight() const;

    QWidget* m_body;
    QToolButton* m_collapse;
    QToolButton* m_expand;
    bool m_expanded = true;
};

} // namespace kalidor
