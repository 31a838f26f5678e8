#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kalidor {

// A configuration image read back into its fields, to inspect what a device will run.
struct DecodedImage {
    struct General {
        std::uint32_t canBitRate = 0;
        std::array<std::uint8_t, 4> address{};
        std::array<std::uint8_t, 4> mask{};
        std::array<std::uint8_t, 4> gateway{};
        QString stationName; // up to the first zero byte, at most 16 characters
        std::uint32_t canFrameCount = 0;
        std::uint32_t canSectionAddress = 0;
        std::uint32_t snmpRuleCount = 0;
        std::uint32_t snmpSectionAddress = 0;
        std::uint32_t storedChecksum = 0;
        std::uint32_t computedChecksum = 0;
    };
    // A text referred to by an address of a rule record; nullopt when the address lies outside the
    // SNMP section's texts.
    struct Text {
        std::uint32_t address = 0;
        std::optional<QString> text;
    };
    struct SnmpRule {
        int number = 0; // from 1
        std::uint32_t time = 0;
        std::uint32_t ipAddress = 0;
        std::uint32_t flags = 0;
        Text communityOrUser;
        Text authPass;
        Text privPass;
        std::uint16_t position = 0;
        std::uint8_t conversion = 0;
        std::uint8_t mode = 0;
        std::uint8_t numberBytes = 0;
        Text oid;
    };
    struct CanFrame {
        int number = 0; // from 1
        std::uint32_t cobId = 0;
        std::uint32_t time = 0;
        std::uint32_t timeOut = 0;
        std::uint8_t flags = 0;
        std::uint8_t dim = 0;
        std::array<std::uint16_t, 8> positions{};
    };

    General general;
    QList<SnmpRule> snmpRules; // the records in use, by the general block's count
    QList<CanFrame> canFrames; // likewise
};

// Decodes an image file's bytes. Only an image of exactly 96256 bytes is accepted.
Result<DecodedImage> decodeImage(const QByteArray& image);

// Names of the set bits of an SNMP rule's flags, lowest bit first ("on-change", "version-3", ...).
QStringList snmpFlagNames(std::uint32_t flags);
// Names of the set bits of a CAN frame's flags ("send", "on-change", "on-timer", "on-command").
QStringList canFlagNames(std::uint8_t flags);

} // namespace kalidor
