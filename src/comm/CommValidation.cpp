#include "comm/CommValidation.h"

#include "common/IntegerText.h"

#include <algorithm>

namespace kalidor {

namespace {

constexpr int FirstAddressMessage = 444; // then 4 mask and 4 gateway messages, one per byte
constexpr int BadStationName = 1121;
constexpr int UnreadableElement = 1122;

// The device keeps the name in 16 bytes, one per character.
constexpr int StationNameBytes = 16;

bool fitsDevice(const QString& name)
{
    if (name.size() > StationNameBytes)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

} // namespace

std::optional<ValidationFailure> validateCommParams(const CommParams& params, const TextTable& texts)
{
    struct Group {
        const std::array<QString, 4>& values;
        int firstField;
        bool checked;
    };
    const Group groups[] = {{params.address, CommField::Address, true},
                            {params.mask, CommField::Mask, true},
                            {params.gateway, CommField::Gateway, params.gatewayEnabled}};
    int message = FirstAddressMessage;
    for (const Group& group : groups) {
        for (int i = 0; i < 4; ++i, ++message) {
            if (group.checked && !readsAsIntegerIn(group.values[i], 0, 255))
                return ValidationFailure{texts.text(message), 0, 0, group.firstField + i};
        }
    }
    if (!fitsDevice(params.stationName))
        return ValidationFailure{texts.text(BadStationName), 0, 0, CommField::StationName};
    if (!params.unreadableElements.isEmpty())
        return ValidationFailure{texts.text(UnreadableElement) + params.unreadableElements.first(), 0, 0, -1};
    return std::nullopt;
}

} // namespace kalidor
