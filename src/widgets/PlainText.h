#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kalidor {

// Texts from language files and projects are shown as they are written, never as markup: a hint
// holding "<img>" or "<a href>" shows those characters.

// The tooltip form of `text`: unchanged when Qt would show it as plain text anyway, otherwise
// escaped markup that shows it literally.
QString plainToolTip(const QString& text);
void setPlainToolTip(QWidget* widget, const QString& text);

// A label that shows its text literally.
QLabel* plainLabel(QWidget* parent, const QString& text = QString());

} // namespace kalidor
