#pragma once

#include <QByteArray>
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

} // namespace kalidor
