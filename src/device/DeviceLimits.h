#pragma once

#include "device/ImageLayout.h"

namespace kalidor {

// How many rules and frames the device holds, and the data array they meet in.
namespace DeviceLimits {
// One SNMP rule per record of the image.
constexpr int SnmpRules = ImageLayout::SnmpRecordCount; // 512
// The CAN records are shared half and half by received and sent frames.
constexpr int CanFramesPerDirection = ImageLayout::CanRecordCount / 2; // 448
// Positions of the data array: all of them for received frames and SNMP rules, the first 1400 for
// the bytes of sent frames.
constexpr int DataArrayPositions = 2000;
constexpr int SendFramePositions = 1400;
} // namespace DeviceLimits

} // namespace kalidor
