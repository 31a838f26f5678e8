#pragma once

#include <QString>
#include <QStringView>

namespace kalidor {

// Texts from outside (a file's cells, a file name, a parser's message) shown so that they take one
// line and reach no terminal as a command: the characters that would break the line or act on the
// screen are written as visible escapes ("\x1b", "\u2028").

// Whether `c` is a control character: C0 (below U+0020), DEL or C1 (U+0080..U+009F).
bool isControlCharacter(QChar c);

// `text` with each control character written as "\xNN" ("\x1b", "\x0a"). The controls in `kept`
// (a line feed and a tab, say) stay as they are.
QString escapedControls(QStringView text, QStringView kept = {});

// `text` made to take exactly one line of what the program prints: every control character, line
// and paragraph separator and invisible format character is written as \xNN (\uNNNN above U+00FF),
// so a name cannot start a line of its own.
QString oneLine(QStringView text);

// A text from a file or the clipboard as a message quotes it: its first 60 characters (then "…"),
// each control character, and each one no file can hold, made visible as an escape ("\x01",
// "\uFFFE"). A message stays one short line whatever the text holds.
QString messageExcerpt(QStringView text);

} // namespace kalidor
