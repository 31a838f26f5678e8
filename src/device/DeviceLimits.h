#pragma once

#include "device/ImageLayout.h"

namespace kalidor {

// How many rules and frames the device holds, the data array they meet in, and the largest values
// it takes.
namespace DeviceLimits {
// One SNMP rule per record of the image.
constexpr int SnmpRules = ImageLayout::SnmpRecordCount; // 512
// The CAN records are shared half and half by received and sent frames.
constexpr int CanFramesPerDirection = ImageLayout::CanRecordCount / 2; // 448
// Positions of the data array: all of them for received frames and SNMP rules, the first 1400 for
// the bytes of sent frames.
constexpr int DataArrayPositions = 2000;
constexpr int SendFramePositions = 1400;
// CAN identifiers: 11 bits for a 2.0A frame, 29 bits for a 2.0B one.
constexpr int MaxCobId11Bit = 0x7FF;
constexpr int MaxCobId29Bit = 0x1FFFFFFF;
// The longest period or time-out of a rule or frame, in milliseconds.
constexpr int MaxTime = 100000000;
} // namespace DeviceLimits

} // namespace kalidor
