#include "common/MessageText.h"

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

} // namespace kalidor
