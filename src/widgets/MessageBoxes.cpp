#include "widgets/MessageBoxes.h"

#include "widgets/Icons.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>

namespace kalidor {

namespace {

// A file path inside a message: from a "/" or "\" (or a drive letter) at the start of a word, up
// to the ": " or ", " that ends it, or to the end of the line.
const QRegularExpression& pathPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:^|(?<=\s))((?:[A-Za-z]:)?[\\/](?!\s)[^\n]*?)(?=[:,]\s|$))"),
        QRegularExpression::MultilineOption);
    return pattern;
}

int showBox(QWidget* parent, const QIcon& icon, const QString& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), QString(), buttons, parent);
    box.setTextFormat(Qt::RichText);
    box.setText(messageBoxHtml(text));
    box.setDefaultButton(defaultButton);
    // Drawn from SVG at the screen's scale, so the icon stays sharp; the buttons carry their text
    // alone, without the style's small bitmaps.
    constexpr int IconSize = 48;
    box.setIconPixmap(icon.pixmap(QSize(IconSize, IconSize), box.devicePixelRatio()));
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    return box.exec();
}

} // namespace

QStringList messageLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        qsizetype at = 0;
        QRegularExpressionMatchIterator paths = pathPattern().globalMatch(line);
        while (paths.hasNext()) {
            const QRegularExpressionMatch path = paths.next();
            const QString before = line.mid(at, path.capturedStart(1) - at).trimmed();
            if (!before.isEmpty())
                lines.append(before);
            lines.append(path.captured(1));
            at = path.capturedEnd(1);
            // The ": " or ", " after the path only separated it from the rest.
            if (line.mid(at, 2) == QLatin1String(": ") || line.mid(at, 2) == QLatin1String(", "))
                at += 2;
        }
        const QString rest = at == 0 ? line : line.mid(at).trimmed();
        if (at == 0 || !rest.isEmpty())
            lines.append(rest);
    }
    return lines;
}

QString messageBoxHtml(const QString& text)
{
    QStringList html;
    for (const QString& line : messageLines(text)) {
        const bool isPath = pathPattern().match(line).capturedLength(1) == line.size() && !line.isEmpty();
        // A path is never broken in the middle; the box grows to show it whole.
        html.append(isPath ? QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(line.toHtmlEscaped())
                           : line.toHtmlEscaped());
    }
    return html.join(QStringLiteral("<br>"));
}

void WidgetMessageBoxes::error(QWidget* parent, const QString& text)
{
    showBox(parent, Icons::error(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetMessageBoxes::warning(QWidget* parent, const QString& text)
{
    showBox(parent, Icons::warning(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetMessageBoxes::information(QWidget* parent, const QString& text)
{
    showBox(parent, Icons::information(), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetMessageBoxes::question(QWidget* parent, const QString& text)
{
    // No is the default button: a stray Enter must not confirm a discard or a deletion.
    return showBox(parent, Icons::question(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

bool WidgetMessageBoxes::warningQuestion(QWidget* parent, const QString& text)
{
    return showBox(parent, Icons::warning(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace kalidor
