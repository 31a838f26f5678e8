#include "compiler/CommParamsLoader.h"

#include "comm/CommParamsFile.h"
#include "common/IntegerText.h"
#include "common/XmlElement.h"
#include "device/CanBitRates.h"
#include "device/DeviceDefaults.h"

namespace kalidor {

namespace {

// The element's text, or nullopt when it is missing or holds more than text.
std::optional<QString> elementText(const XmlElement& root, const QString& name)
{
    const XmlElement* element = root.child(name);
    return element ? element->plainText() : std::nullopt;
}

int integerOf(const XmlElement& root, const QString& name, int fallback)
{
    const std::optional<QString> text = elementText(root, name);
    return text ? toIntOrDefault(*text, fallback) : fallback;
}

} // namespace

ConfigRecord loadCommParams(const std::optional<XmlElement>& document)
{
    ConfigRecord record;
    record.setDefaults();
    if (!document)
        return record;
    const XmlElement& root = *document;

    // An element that is missing or no integer falls back to what the dialog shows for it.
    const CommParams fallback;
    for (std::size_t i = 0; i < 4; ++i) {
        // Only the low 8 bits are kept: the dialog never stores a byte outside 0..255.
        const auto setByte = [&](int offset, const QString& element, const QString& fallbackText) {
            record.setByte(offset + int(i), std::uint8_t(integerOf(root, element, fallbackText.toInt())));
        };
        setByte(GeneralRecord::SNMP_Manager_IP, ParGenElement::Address[i], fallback.address[i]);
        setByte(GeneralRecord::SNMP_Manager_SM, ParGenElement::Mask[i], fallback.mask[i]);
        setByte(GeneralRecord::SNMP_Manager_GAT, ParGenElement::Gateway[i], fallback.gateway[i]);
    }
    // Only the text "0" (or no element) switches the gateway off; the device reads 255.255.255.255
    // as "no gateway".
    if (elementText(root, ParGenElement::GatewayEnabled).value_or(QStringLiteral("0")) == QLatin1String("0")) {
        for (int i = 0; i < 4; ++i)
            record.setByte(GeneralRecord::SNMP_Manager_GAT + i, 255);
    }

    // One byte per character; a name longer than the 16-byte field is cut.
    const QString station = elementText(root, ParGenElement::StationName).value_or(fallback.stationName);
    const int stationLength = std::min<int>(int(station.size()), GeneralRecord::StationNameSize);
    for (int i = 0; i < stationLength; ++i)
        record.setByte(GeneralRecord::SNMP_Name_of_Station + i, std::uint8_t(station.at(i).unicode()));

    const int bitRateIndex = integerOf(root, ParGenElement::CanBaudRate, DefaultCanBitRateIndex);
    const bool listed = bitRateIndex >= 0 && bitRateIndex < int(CanBitRates.size());
    record.setU32(GeneralRecord::CAN_Baud_Rate,
                  listed ? CanBitRates[std::size_t(bitRateIndex)].bitsPerSecond : DeviceDefaults::OutOfListCanBitRate);
    return record;
}

} // namespace kalidor
