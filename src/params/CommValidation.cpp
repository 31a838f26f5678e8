/*
 * Walks the address, mask and gateway bytes in that order and stops at the first that does not
 * read as an integer 0..255, returning that byte's own message from the text table.
 */
#include "params/CommValidation.h"

#include "common/IntegerText.h"

namespace kalidor {

namespace {

constexpr int FirstAddressMessage = 444; // then 4 mask and 4 gateway messages, one per byte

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
    // message counts on across all twelve bytes: address 444..447, mask 448..451, gateway
    // 452..455.
    int message = FirstAddressMessage;
    for (const Group& group : groups) {
        for (int i = 0; i < 4; ++i, ++message) {
            if (group.checked && !readsAsIntegerIn(group.values[i], 0, 255))
                return ValidationFailure{texts.text(message), 0, 0, group.firstField + i};
        }
    }
    return std::nullopt;
}

} // namespace kalidor
