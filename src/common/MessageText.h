#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kalidor {

// The lines a message box shows for `text`: its own lines, with every file path it names on a line
// of its own ("Cannot write /a/b.xml: No space" gives "Cannot write", "/a/b.xml", "No space").
QStringList messageLines(const QString& text);
// The box's rich text for `text`: messageLines, escaped, paths kept unbroken; the rest wraps at
// blanks.
QString messageBoxHtml(const QString& text);

// A text from a file or the clipboard as a message quotes it: its first 60 characters (then "…"),
// each control character, and each one no file can hold, made visible as an escape ("\x01",
// "\uFFFE"). A message stays one short line whatever the text holds.
QString messageExcerpt(QStringView text);

} // namespace kalidor
