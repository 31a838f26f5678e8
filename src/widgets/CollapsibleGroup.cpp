/*
 * Provides a group box that folds its content away. The constructor puts a body widget in a
 * margin-free layout and lays two arrow buttons over the title line. The buttons only emit
 * expandRequested; the owner answers by calling setExpanded, which hides or shows the body, swaps
 * the visible arrow and re-places the buttons. While collapsed, both size hints shrink to the
 * title line's height, and paintEvent draws the title and a thin rule instead of the frame.
 */
#include "widgets/CollapsibleGroup.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalidor {

namespace {

constexpr int ArrowSize = 18;

// Flat, fixed in size and never focused, so keyboard navigation passes over the arrows.
QToolButton* arrowButton(const QString& name, Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(ArrowSize, ArrowSize);
    return button;
}

} // namespace

CollapsibleGroup::CollapsibleGroup(const QString& objectName, const QString& collapseName, const QString& expandName,
                                   QWidget* parent)
    : QGroupBox(parent)
    , m_body(new QWidget(this))
    , m_collapse(arrowButton(collapseName, Qt::UpArrow, this))
    , m_expand(arrowButton(expandName, Qt::DownArrow, this))
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
    // The arrows do not fold the group themselves; whoever listens to expandRequested calls
    // setExpanded.
    connect(m_collapse, &QToolButton::clicked, this, [this] { emit expandRequested(false); });
    connect(m_expand, &QToolButton::clicked, this, [this] { emit expandRequested(true); });
    // Starts expanded, which also places the buttons once before the first resize.
    setExpanded(true);
}

void CollapsibleGroup::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // What cannot be seen takes no focus: the content is hidden, not only covered.
    m_body->setVisible(expanded);
    m_collapse->setVisible(expanded);
    m_expand->setVisible(!expanded);
    // updateGeometry makes the layout ask for the size hints again, since they change with the
    // state.
    updateGeometry();
    update();
    placeButtons();
}

QSize CollapsibleGroup::minimumSizeHint() const
{
    // Room for the arrow at the end of the title line; collapsed, the title line alone.
    QSize size = QGroupBox::minimumSizeHint();
    // The title's width plus two arrow sizes plus 24 pixels: a 100-pixel title needs 100 + 36 + 24
    // = 160.
    size.setWidth(std::max(size.width(), fontMetrics().horizontalAdvance(title()) + 2 * ArrowSize + 24));
    if (!m_expanded)
        size.setHeight(titleLineHeight());
    return size;
}

QSize CollapsibleGroup::sizeHint() const
{
    QSize size = QGroupBox::sizeHint().expandedTo(minimumSizeHint());
    if (!m_expanded)
        size.setHeight(titleLineHeight());
    return size;
}

int CollapsibleGroup::titleLineHeight() const
{
    // The taller of a text line and an arrow, plus 4: with a 15-pixel font, max(15, 18) + 4 = 22.
    return std::max(fontMetrics().height(), ArrowSize) + 4;
}

void CollapsibleGroup::paintEvent(QPaintEvent* event)
{
    if (m_expanded) {
        QGroupBox::paintEvent(event);
        return;
    }
    // Collapsed: the title, and a thin rule after it up to the arrow, instead of an empty frame.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Uses the style's own label rectangle, so the collapsed title sits where the expanded frame
    // would draw it.
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    QPainter painter(this);
    style()->drawItemText(&painter, label, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), title(),
                          QPalette::WindowText);
    const int ruleY = label.center().y();
    painter.setPen(palette().color(QPalette::Mid));
    // The rule starts 8 pixels after the title and ends 12 pixels short of the arrow, which sits 6
    // pixels from the right edge.
    painter.drawLine(label.right() + 8, ruleY, width() - ArrowSize - 12, ruleY);
}

void CollapsibleGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeButtons();
}

void CollapsibleGroup::placeButtons()
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // Centres the arrow on the title line, clamped to 0 when the label is shorter than the arrow.
    const int top = std::max(0, label.center().y() - ArrowSize / 2);
    for (QToolButton* button : {m_collapse, m_expand}) {
        // Both buttons move, hidden or not, so the one shown later is already in place; raise
        // keeps them above the body.
        button->move(width() - ArrowSize - 6, top);
        button->raise();
    }
}

} // namespace kalidor
