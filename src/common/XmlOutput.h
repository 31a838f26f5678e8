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

} // namespace kalidor
