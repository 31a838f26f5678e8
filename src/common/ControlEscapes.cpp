#include "common/ControlEscapes.h"

namespace kalidor {

bool isControlCharacter(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

QString escapedControls(QStringView text, QStringView kept)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (isControlCharacter(c) && !kept.contains(c))
            shown += QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace kalidor
