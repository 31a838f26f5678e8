#include "common/XmlElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace kalidor {

const XmlElement* XmlElement::child(QStringView childName) const
{
    for (const XmlElement& element : children) {
        if (element.name == childName)
            return &element;
    }
    return nullptr;
}

std::optional<QString> XmlElement::attribute(QStringView attributeName) const
{
    for (const auto& [key, value] : attributes) {
        if (key == attributeName)
            return value;
    }
    return std::nullopt;
}

std::optional<QString> XmlElement::plainText() const
{
    if (hasChildElements)
        return std::nullopt;
    return text;
}

namespace {

XmlElement startElement(const QXmlStreamReader& reader)
{
    XmlElement element;
    element.name = reader.qualifiedName().toString();
    const QXmlStreamAttributes attributes = reader.attributes();
    element.attributes.reserve(attributes.size());
    for (const QXmlStreamAttribute& attribute : attributes)
        element.attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
    return element;
}

} // namespace

Result<XmlElement> parseXmlDocument(const QByteArray& bytes, const QString& source)
{
    QXmlStreamReader reader(bytes);
    // No namespace processing: attribute and element names are matched as written.
    reader.setNamespaceProcessing(false);

    std::optional<XmlElement> root;
    std::vector<XmlElement> open; // the path from the root to the element being read
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!open.empty())
                open.back().hasChildElements = true;
            open.push_back(startElement(reader));
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement done = std::move(open.back());
            open.pop_back();
            if (open.empty())
                root = std::move(done);
            else
                open.back().children.push_back(std::move(done));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back().text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        return Result<XmlElement>::failure(QStringLiteral("%1: line %2, column %3: %4")
                                               .arg(source)
                                               .arg(reader.lineNumber())
                                               .arg(reader.columnNumber())
                                               .arg(reader.errorString()));
    }
    if (!root)
        return Result<XmlElement>::failure(QStringLiteral("%1: the file holds no XML element").arg(source));
    return Result<XmlElement>::success(std::move(*root));
}

Result<XmlElement> readXmlFile(const QString& path)
{
    const QString shownName = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<XmlElement>::failure(QStringLiteral("Cannot read %1: %2").arg(shownName, file.errorString()));
    return parseXmlDocument(file.readAll(), shownName);
}

Result<std::optional<XmlElement>> readOptionalXmlFile(const QString& path)
{
    using Optional = Result<std::optional<XmlElement>>;
    if (!QFileInfo::exists(path))
        return Optional::success(std::nullopt);
    Result<XmlElement> document = readXmlFile(path);
    if (!document)
        return Optional::failure(document.error());
    return Optional::success(std::move(document.value()));
}

} // namespace kalidor
