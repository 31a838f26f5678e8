#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kalidor {

// One element of a parsed XML file: its name, its attributes in document order, its child
// elements and the character data directly inside it. Every file of the program is read through
// this tree; names are compared exactly, letter case included.
struct XmlElement {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    std::vector<XmlElement> children; // child elements only: comments are never rows
    QString text;                     // text and CDATA directly inside, blanks kept
    bool hasChildElements = false;

    // First child element called `childName`, or nullptr.
    const XmlElement* child(QStringView childName) const;
    // The attribute's value (possibly empty), or nullopt when the attribute is absent.
    std::optional<QString> attribute(QStringView attributeName) const;
    // The element's text, or nullopt when it holds child elements instead of plain text.
    std::optional<QString> plainText() const;
};

// Limits no file of the program comes near (its files are three levels deep, a rule row has at most
// 22 attributes), so that a hostile file is refused quickly and safely.
constexpr qsizetype MaxXmlDepth = 32;
constexpr qsizetype MaxXmlAttributes = 256;

// Parses a whole document and returns its document element (the root), whatever comes before it:
// an XML declaration or a comment in front of the root is skipped, not taken for the root.
// `source` names the file in error messages.
Result<XmlElement> parseXmlDocument(const QByteArray& bytes, const QString& source);

// Reads and parses a file. A file that cannot be opened or parsed, one beyond the limits above or
// larger than MaxTextFileSize, gives an error naming it.
Result<XmlElement> readXmlFile(const QString& path);

// Reads and parses a project or settings file that may not exist yet: nullopt when there is no
// file at `path` (the reader then takes its defaults), otherwise as readXmlFile. A dangling link,
// a loop or anything but a regular file is an error, never "missing".
Result<std::optional<XmlElement>> readOptionalXmlFile(const QString& path);

} // namespace kalidor
