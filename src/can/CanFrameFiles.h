#pragma once

#include "can/CanDirection.h"
#include "device/DeviceLimits.h"
#include "tables/RuleFile.h"

namespace kalidor {

constexpr int CanTableRows = DeviceLimits::CanFramesPerDirection;

inline const QString CanType11Bit = QStringLiteral("2.0A (11 bits)");
inline const QString CanType29Bit = QStringLiteral("2.0B (29 bits)");

// The four columns both frame tables start with.
namespace CanColumn {
constexpr int Enable = 1;
constexpr int COBID = 2;
constexpr int CAN_Type = 3;
constexpr int Dim = 4;
} // namespace CanColumn

// Columns of the CAN receive table; each is also the attribute of the same position in
// CAN_Rec_Frames.xml.
namespace ReceiveColumn {
enum : int { TimeOut = CanColumn::Dim + 1, Byte1, Byte8 = Byte1 + 7, Mnemonic };
constexpr int Count = Mnemonic;
} // namespace ReceiveColumn

// Columns of the CAN send table and of CAN_Send_Frames.xml.
namespace SendColumn {
enum : int { OnChange = CanColumn::Dim + 1, OnCMD, OnTimer, Time, Byte1, Byte8 = Byte1 + 7, Mnemonic };
constexpr int Count = Mnemonic;
} // namespace SendColumn

// Data-array positions a frame byte may name: 0..1999 for received frames, 0..1399 for sent ones.
int canPositionCount(CanDirection direction);

// CAN_Rec_Frames.xml: root `Receive_Frames`, one `row` per frame with 14 attributes; or
// CAN_Send_Frames.xml: root `Transmit_Frames`, one `row` per frame with 17 attributes.
const RuleFileLayout& framesLayout(CanDirection direction);

inline const RuleFileLayout& receiveFramesLayout()
{
    return framesLayout(CanDirection::Receive);
}
inline const RuleFileLayout& sendFramesLayout()
{
    return framesLayout(CanDirection::Send);
}

} // namespace kalidor
