/*
 * Validates communication parameters in a fixed order and stops at the first failure. The twelve
 * byte fields come first, then the station name's length and characters, then any element the file
 * reader could not interpret. Each failure carries a message from the text table and a CommField
 * number for the dialog.
 */
#include "comm/CommValidation.h"

#include "common/IntegerText.h"
#include "common/XmlOutput.h"
#include "device/ImageLayout.h"
#include "lang/TextId.h"

#include <algorithm>

namespace kalidor {

namespace {

// The device keeps the name in 16 bytes, one per character.
constexpr int StationNameBytes = GeneralRecord::StationNameSize;

// A name of at most StationNameBytes characters, each a code point up to U+00FF, fits one byte per
// character. An empty name passes.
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
    // The message id advances with every byte field, whether checked or not. So the third gateway
    // byte always uses FirstByteError + 10, even though the gateway bytes are only checked while
    // the gateway is on.
    int message = TextId::FirstByteError;
    for (const Group& group : groups) {
        for (int i = 0; i < 4; ++i, ++message) {
            if (group.checked && !readsAsIntegerIn(group.values[i], 0, 255))
                return ValidationFailure{texts.text(message), 0, 0, group.firstField + i};
        }
    }
    if (!fitsDevice(params.stationName))
        return ValidationFailure{texts.text(TextId::BadStationName), 0, 0, CommField::StationName};
    // A pasted control character would vanish from ParGen.xml, and the device get another name.
    if (firstUnwritableCharacter(params.stationName) >= 0)
        return ValidationFailure{texts.text(TextId::UnwritableStationName), 0, 0, CommField::StationName};
    // Only the first unreadable element is named, appended to the message. Field -1 points to no
    // widget.
    if (!params.unreadableElements.isEmpty())
        return ValidationFailure{texts.text(TextId::UnreadableElement) + params.unreadableElements.first(), 0, 0, -1};
    return std::nullopt;
}

} // namespace kalidor
