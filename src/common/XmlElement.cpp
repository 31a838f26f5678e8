/*
 * Turns XML bytes into an XmlElement tree. First a raw byte scan refuses any start tag with too
 * many quoted values. Then QXmlStreamReader events are folded into the tree through a stack of
 * open elements: each element is pushed on its start tag and, on its end tag, attached to its
 * parent or kept as the root. The file readers load the bytes through readRegularFile or
 * readOptionalRegularFile and pass the native-separator path as the source name. The lookup
 * methods scan linearly and return the first match.
 */
#include "common/XmlElement.h"

#include "common/ErrorWording.h"
#include "common/FileReading.h"

#include <QDir>
#include <QXmlStreamReader>

#include <cstring>

namespace kalidor {

const XmlElement* XmlElement::child(QStringView childName) const
{
    // When two children share a name, the first in document order is returned and the later one is
    // never reached through this method.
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
    // Text between child elements is still gathered into `text`, so the flag decides here, not
    // whether the text is empty.
    if (hasChildElements)
        return std::nullopt;
    return text;
}

namespace {

XmlElement startElement(const QXmlStreamReader& reader)
{
    XmlElement element;
    // Namespace processing is off, so a prefixed name such as "x:row" is kept whole, prefix
    // included.
    element.name = reader.qualifiedName().toString();
    const QXmlStreamAttributes attributes = reader.attributes();
    element.attributes.reserve(attributes.size());
    for (const QXmlStreamAttribute& attribute : attributes)
        element.attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
    return element;
}

// The most attributes a start tag has, found in one pass over the bytes: Qt's reader takes time
// growing with the square of a tag's attributes, so a hostile tag is refused before it is parsed.
// Comments, CDATA sections, processing instructions and declarations hold no attributes.
qsizetype mostAttributesInATag(const QByteArray& bytes)
{
    qsizetype most = 0;
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        if (bytes[i] != '<') {
            ++i;
            continue;
        }
        // The length check comes before memcmp, so a "<!--" cut off at the end of the bytes is
        // never read past the buffer.
        const auto startsAt = [&](const char* text) {
            const qsizetype length = qsizetype(std::strlen(text));
            return i + length <= size && std::memcmp(bytes.constData() + i, text, size_t(length)) == 0;
        };
        const auto skipTo = [&](const char* end) {
            const qsizetype at = bytes.indexOf(end, i);
            // When the closing text is absent, `i` jumps to `size` and the scan ends.
            i = at < 0 ? size : at + qsizetype(std::strlen(end));
        };
        if (startsAt("<!--")) {
            skipTo("-->");
        } else if (startsAt("<![CDATA[")) {
            skipTo("]]>");
        } else if (i + 1 < size && (bytes[i + 1] == '?' || bytes[i + 1] == '!' || bytes[i + 1] == '/')) {
            skipTo(">");
        } else {
            // A start tag: count the quoted values up to its end; a quoted ">" does not end it.
            qsizetype attributes = 0;
            char quote = 0;
            for (++i; i < size; ++i) {
                const char c = bytes[i];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                    // Each opened quote counts as one value: <row a="1" b='x'> gives 2. Quotes in
                    // text outside tags are never counted, and an unclosed quote runs to the end
                    // of the bytes.
                    ++attributes;
                } else if (c == '>') {
                    break;
                }
            }
            most = std::max(most, attributes);
        }
    }
    return most;
}

} // namespace

Result<XmlElement> parseXmlDocument(const QByteArray& bytes, const QString& source)
{
    // The limit is inclusive: a tag with 256 quoted values passes and one with 257 is refused.
    if (mostAttributesInATag(bytes) > MaxXmlAttributes) {
        return Result<XmlElement>::failure(
            errorText(ErrorText::XmlTooManyAttributes).arg(source).arg(MaxXmlAttributes));
    }
    QXmlStreamReader reader(bytes);
    // No namespace processing: attribute and element names are matched as written.
    reader.setNamespaceProcessing(false);

    std::optional<XmlElement> root;
    std::vector<XmlElement> open; // the path from the root to the element being read
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The program's files are three levels deep; a deeper one is refused before it can
            // exhaust the memory or the stack.
            if (open.size() == MaxXmlDepth) {
                return Result<XmlElement>::failure(
                    errorText(ErrorText::XmlTooDeep).arg(source).arg(reader.lineNumber()).arg(MaxXmlDepth));
            }
            // The parent is marked before the child is pushed, so its plainText() becomes nullopt.
            if (!open.empty())
                open.back().hasChildElements = true;
            open.push_back(startElement(reader));
            break;
        case QXmlStreamReader::EndElement: {
            // QXmlStreamReader raises an error on a stray end tag instead of reporting it, so
            // `open` holds at least the element being closed.
            XmlElement done = std::move(open.back());
            open.pop_back();
            // An empty stack means the element just closed is the outermost one, so it becomes the
            // root.
            if (open.empty())
                root = std::move(done);
            else
                open.back().children.push_back(std::move(done));
            break;
        }
        case QXmlStreamReader::Characters:
            // CDATA sections also arrive as Characters, and successive events are appended: for
            // <a>x<b/>y</a> the text of a is "xy".
            if (!open.empty())
                open.back().text += reader.text();
            break;
        default:
            break;
        }
    }
    // An error ends the loop through atEnd(); whatever was partly built is dropped.
    if (reader.hasError()) {
        return Result<XmlElement>::failure(errorText(ErrorText::XmlError)
                                               .arg(source)
                                               .arg(reader.lineNumber())
                                               .arg(reader.columnNumber())
                                               .arg(reader.errorString()));
    }
    // A document without a root element is refused even when the reader reported no error.
    if (!root)
        return Result<XmlElement>::failure(errorText(ErrorText::XmlEmpty).arg(source));
    return Result<XmlElement>::success(std::move(*root));
}

Result<XmlElement> readXmlFile(const QString& path)
{
    // Read errors are passed on unchanged, so the parser only ever sees bytes that were read
    // completely.
    const Result<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        return Result<XmlElement>::failure(bytes.error());
    return parseXmlDocument(bytes.value(), QDir::toNativeSeparators(path));
}

Result<std::optional<XmlElement>> readOptionalXmlFile(const QString& path)
{
    using Optional = Result<std::optional<XmlElement>>;
    const Result<std::optional<QByteArray>> bytes = readOptionalRegularFile(path);
    if (!bytes)
        return Optional::failure(bytes.error());
    // A missing file is a success holding nullopt, while a file that exists but fails to parse is
    // still a failure.
    if (!bytes.value())
        return Optional::success(std::nullopt);
    Result<XmlElement> document = parseXmlDocument(*bytes.value(), QDir::toNativeSeparators(path));
    if (!document)
        return Optional::failure(document.error());
    return Optional::success(std::move(document.value()));
}

} // namespace kalidor
