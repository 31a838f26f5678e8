/*
 * Makes the dot key move the focus along a chain of line edits, by filtering the key presses of
 * each field in list order.
 */
#include "widgets/DotKeyChain.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kalidor {

DotKeyChain::DotKeyChain(QList<QLineEdit*> fields, QObject* parent)
    : QObject(parent)
    , m_fields(std::move(fields))
{
    for (QLineEdit* field : m_fields)
        field->installEventFilter(this);
}

bool DotKeyChain::eventFilter(QObject* watched, QEvent* event)
{
    // All other events, and key presses whose text is not a dot, pass on unchanged.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != QLatin1String("."))
        return QObject::eventFilter(watched, event);
    const qsizetype at = m_fields.indexOf(static_cast<QLineEdit*>(watched));
    if (at >= 0 && at + 1 < m_fields.size()) {
        QLineEdit* next = m_fields.at(at + 1);
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            next->selectAll();
        }
    }
    // The dot is consumed even when no next field takes the focus, so it never enters a field.
    return true;
}

} // namespace kalidor
