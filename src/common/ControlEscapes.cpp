#include "common/ControlEscapes.h"

namespace kalidor {

namespace {

// "\x1b" up to U+00FF, "\u2028" (or "\uFFFE" with upper-case digits) above.
QString escapeOf(QChar c, bool upperCaseDigits = false)
{
    const int code = c.unicode();
    if (code <= 0xFF)
        return QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
    const QString digits = QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0'));
    return QStringLiteral("\\u") + (upperCaseDigits ? digits.toUpper() : digits);
}

} // namespace

bool isControlCharacter(QChar c)
{
    const char16_t code = c.unicode();
    // Covers C0 (0x00..0x1F), DEL (0x7F) and C1 (0x80..0x9F).
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

QString escapedControls(QStringView text, QStringView kept)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        shown += isControlCharacter(c) && !kept.contains(c) ? escapeOf(c) : QString(c);
    return shown;
}

QString oneLine(QStringView text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        // Choosing by category also catches invisible format characters and U+2028/U+2029, which
        // isControlCharacter does not cover.
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            line += escapeOf(c);
            break;
        default:
            line += c;
        }
    }
    return line;
}

QString messageExcerpt(QStringView text)
{
    constexpr qsizetype MaxCharacters = 60;
    QString shown;
    qsizetype i = 0;
    for (; i < text.size() && i < MaxCharacters; ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is copied whole and uses two of the 60 positions. A lone
        // surrogate falls to the escape branch.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            shown += c;
            shown += text.at(++i);
        } else if (isControlCharacter(c) || c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            shown += escapeOf(c, true);
        } else {
            shown += c;
        }
    }
    // The ellipsis is added only when characters were left out.
    if (i < text.size())
        shown += u'\u2026';
    return shown;
}

} // namespace kalidor
