#include "compiler/CommParamsLoader.h"

#include "common/IntegerText.h"
#include "device/CanBitRates.h"
#include "device/DeviceDefaults.h"

#include <algorithm>

namespace kalidor {

ConfigRecord configRecordOf(const CommParams& params)
{
    ConfigRecord record;
    record.setDefaults();
    const CommParams fallback;
    // A switch that is neither "0" nor "1" is listed as unreadable, and the device has always got the
    // gateway for it.
    const bool gatewayOn = params.gatewayEnabled || params.unreadableElements.contains(ParGenElement::GatewayEnabled);
    for (std::size_t i = 0; i < 4; ++i) {
        // Only the low 8 bits are kept: the dialog never stores a byte outside 0..255.
        const auto byteOf = [](const QString& text, const QString& fallbackText) {
            return std::uint8_t(toIntOrDefault(text, fallbackText.toInt()));
        };
        record.setByte(GeneralRecord::SNMP_Manager_IP + int(i), byteOf(params.address[i], fallback.address[i]));
        record.setByte(GeneralRecord::SNMP_Manager_SM + int(i), byteOf(params.mask[i], fallback.mask[i]));
        record.setByte(GeneralRecord::SNMP_Manager_GAT + int(i),
                       gatewayOn ? byteOf(params.gateway[i], fallback.gateway[i]) : DeviceDefaults::NoGateway[i]);
    }

    // One byte per character; a name longer than the 16-byte field is cut.
    const int stationLength = std::min<int>(int(params.stationName.size()), GeneralRecord::StationNameSize);
    for (int i = 0; i < stationLength; ++i)
        record.setByte(GeneralRecord::SNMP_Name_of_Station + i, std::uint8_t(params.stationName.at(i).unicode()));

    const int bitRateIndex = params.canBitRateIndex;
    const bool listed = bitRateIndex >= 0 && bitRateIndex < int(CanBitRates.size());
    record.setU32(GeneralRecord::CAN_Baud_Rate,
                  listed ? CanBitRates[std::size_t(bitRateIndex)].bitsPerSecond : DeviceDefaults::OutOfListCanBitRate);
    return record;
}

ConfigRecord loadCommParams(const std::optional<XmlElement>& document)
{
    if (!document) {
        ConfigRecord record;
        record.setDefaults();
        return record;
    }
    return configRecordOf(commParamsOf(document));
}

} // namespace kalidor
