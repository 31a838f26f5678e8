#include "ui/MessageBoxes.h"

#include <QMessageBox>

namespace kalidor {

void WidgetMessageBoxes::error(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QStringLiteral("Error"), text, QMessageBox::Ok);
}

void WidgetMessageBoxes::warning(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QStringLiteral("Warning"), text, QMessageBox::Ok);
}

void WidgetMessageBoxes::information(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, QStringLiteral("Information"), text, QMessageBox::Ok);
}

bool WidgetMessageBoxes::question(QWidget* parent, const QString& text)
{
    // No is the default button: a stray Enter must not confirm a discard or a deletion.
    return QMessageBox::question(parent, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace kalidor
