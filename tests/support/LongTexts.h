#pragma once

#include "lang/TextTable.h"

#include <QString>

// A language whose texts are about 40% longer than the English ones, as German or Italian texts
// often are: every non-blank entry gets words appended. Windows shown in it must show every text
// whole.
inline void applyLongTexts(kalidor::TextTable& table)
{
    static const QString padding =
        QStringLiteral(" Überlänge Zusätzliche Beschreibung der Einstellungsmöglichkeiten Konfiguration");
    for (int index = 0; index < kalidor::TextTable::Size; ++index) {
        const QString english = kalidor::defaultText(index);
        if (english.trimmed().isEmpty())
            continue;
        const int extra = int((english.size() * 4 + 9) / 10);
        table.replace(index, english + padding.left(extra + 1).trimmed().prepend(u' '));
    }
}
