#pragma once

#include <QByteArray>
#include <QStringView>
#include <QXmlStreamWriter>

#include <functional>

namespace kalidor {

// Serialises a document as every file of the program is written: UTF-8, without an XML
// declaration and without indentation, on one line closed by a line break. `writeContent` writes the root element and,
// for the project files, the version comment after it. QXmlStreamWriter keeps attributes in the order they are written,
// so the same content always gives the same bytes.
QByteArray buildXml(const std::function<void(QXmlStreamWriter&)>& writeContent);

// Writes an element holding `text` so that it reads back exactly: a carriage return, which a
// reader would turn into a line feed, is written as the character reference "&#13;". (Attribute
// values need nothing: the writer already escapes line breaks there.)
void writeTextElement(QXmlStreamWriter& writer, const QString& name, const QString& text);

// Where the first character stands that no XML file can hold, or -1: a control character other
// than tab, line feed and carriage return, U+FFFE, U+FFFF or half of a surrogate pair. The writer
// would drop it without a word, so what is written must be checked for it first.
qsizetype firstUnwritableCharacter(QStringView text);

// "U+0001": a character named by its code, for messages that cannot show it.
QString characterCode(char32_t character);

} // namespace kalidor
