#pragma once

#include <QString>
#include <QStringView>

namespace kalidor {

// Whether `c` is a control character: C0 (below U+0020), DEL or C1 (U+0080..U+009F).
bool isControlCharacter(QChar c);

// `text` with each control character written as a visible escape ("\x1b", "\x0a"), so that a text
// from a file neither reaches a terminal as a command nor breaks a line of a report. The controls in
// `kept` (a line feed and a tab, say) stay as they are.
QString escapedControls(QStringView text, QStringView kept = {});

} // namespace kalidor
