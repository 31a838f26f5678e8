#include "widgets/PlainText.h"

#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace kalidor {

QString plainToolTip(const QString& text)
{
    // Qt takes a tooltip for rich text by this same test.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void setPlainToolTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(plainToolTip(text));
}

QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace kalidor
