/*
 * Reads and writes ParGen.xml, the communication parameters of a project. readCommParamsFile
 * parses the file, where a missing file counts as no document, and hands the result to
 * commParamsOf. commParamsOf starts from a default CommParams, overrides each element it finds,
 * and notes any texts it cannot interpret. commParamsFileContent writes the same elements back in
 * a fixed order, and writeCommParamsFile saves those bytes to the path.
 */
#include "comm/CommParamsFile.h"

#include "common/FileSaving.h"
#include "common/IntegerText.h"
#include "common/XmlElement.h"
#include "common/XmlOutput.h"
#include "device/CanBitRates.h"

namespace kalidor {

namespace {

const QString VersionComment = QStringLiteral("SW_VERSION = 1.000");

// When the element is missing, or plainText gives no value, value keeps what the caller put in it,
// so the caller's default stands.
void readText(const XmlElement& root, const QString& name, QString& value)
{
    if (const XmlElement* element = root.child(name))
        value = element->plainText().value_or(value);
}

} // namespace

Result<CommParams> readCommParamsFile(const QString& path)
{
    const Result<std::optional<XmlElement>> document = readOptionalXmlFile(path);
    if (!document)
        return Result<CommParams>::failure(document.error());
    return Result<CommParams>::success(commParamsOf(document.value()));
}

CommParams commParamsOf(const std::optional<XmlElement>& document)
{
    CommParams params;
    if (!document)
        return params;
    const XmlElement& root = *document;
    for (int i = 0; i < 4; ++i) {
        readText(root, ParGenElement::Address[i], params.address[i]);
        readText(root, ParGenElement::Mask[i], params.mask[i]);
        readText(root, ParGenElement::Gateway[i], params.gateway[i]);
    }
    // The switch starts as "0", so a missing element reads as off and is not reported. A text such
    // as "yes" also reads as off, but it is listed as unreadable.
    QString gatewayEnabled = QStringLiteral("0");
    readText(root, ParGenElement::GatewayEnabled, gatewayEnabled);
    params.gatewayEnabled = gatewayEnabled == QLatin1String("1");
    if (!params.gatewayEnabled && gatewayEnabled != QLatin1String("0"))
        params.unreadableElements.append(ParGenElement::GatewayEnabled);
    readText(root, ParGenElement::StationName, params.stationName);
    // A missing element leaves the default index. A text such as "abc" yields the same default
    // through toIntOrDefault, but is listed because readInteger fails on it.
    QString bitRate = QString::number(DefaultCanBitRateIndex);
    readText(root, ParGenElement::CanBaudRate, bitRate);
    params.canBitRateIndex = toIntOrDefault(bitRate, DefaultCanBitRateIndex);
    if (!readInteger(bitRate))
        params.unreadableElements.append(ParGenElement::CanBaudRate);
    return params;
}

QByteArray commParamsFileContent(const CommParams& params)
{
    return buildXml([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(ParGenElement::Root);
        for (int i = 0; i < 4; ++i)
            writeTextElement(xml, ParGenElement::Address[i], params.address[i]);
        for (int i = 0; i < 4; ++i)
            writeTextElement(xml, ParGenElement::Mask[i], params.mask[i]);
        for (int i = 0; i < 4; ++i)
            writeTextElement(xml, ParGenElement::Gateway[i], params.gateway[i]);
        writeTextElement(xml, ParGenElement::GatewayEnabled,
                         params.gatewayEnabled ? QStringLiteral("1") : QStringLiteral("0"));
        writeTextElement(xml, ParGenElement::StationName, params.stationName);
        // The index is written as a plain integer, unchecked against the list of bit rates.
        writeTextElement(xml, ParGenElement::CanBaudRate, QString::number(params.canBitRateIndex));
        xml.writeEndElement();
        xml.writeComment(VersionComment);
    });
}

Status writeCommParamsFile(const QString& path, const CommParams& params)
{
    return saveReadableFile(path, commParamsFileContent(params));
}

} // namespace kalidor
