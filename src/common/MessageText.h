#pragma once

#include <QString>
#include <QStringList>

namespace kalidor {

// The lines a message box shows for `text`: its own lines, with every file path it names on a line
// of its own ("Cannot write /a/b.xml: No space" gives "Cannot write", "/a/b.xml", "No space").
QStringList messageLines(const QString& text);
// The box's rich text for `text`: messageLines, escaped, paths kept unbroken; the rest wraps at
// blanks.
QString messageBoxHtml(const QString& text);

} // namespace kalidor
