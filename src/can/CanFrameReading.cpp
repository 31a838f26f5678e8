/*
 * Turns one row of a CAN frame table into the CanFrame the device image holds, reading every cell
 * through RowText so that a missing cell or a non-integer falls back to a default instead of
 * failing. isCanFrameEnabled decides whether a row is read at all. readCanFrame then fills the
 * identifier, the length and the byte positions, and after that either the receive timeout or the
 * send flags and period.
 */
#include "can/CanFrameReading.h"

#include "can/CanFrameFiles.h"
#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "device/DeviceDefaults.h"
#include "tables/CheckBoxText.h"

namespace kalidor {

namespace {

// The column read as an integer, or `fallback` when it is missing or no integer.
int integerOf(const RowText& text, int column, int fallback)
{
    const std::optional<QString> value = text(column);
    return value ? toIntOrDefault(*value, fallback) : fallback;
}

bool isTicked(const RowText& text, int column)
{
    return isYesExactly(text(column).value_or(QString()));
}

} // namespace

bool isCanFrameEnabled(const RowText& text)
{
    const std::optional<QString> enable = text(CanColumn::Enable);
    return !enable || isYesExactly(*enable);
}

CanFrame readCanFrame(const RowText& text, CanDirection direction)
{
    const bool send = direction == CanDirection::Send;
    CanFrame frame;
    frame.cobId = std::uint32_t(integerOf(text, CanColumn::COBID, CanFrameDefaults::CobId));
    if (const std::optional<QString> type = text(CanColumn::CAN_Type); type && trimBlanks(*type) == CanType29Bit)
        frame.cobId |= CanExtendedId;
    frame.dim = std::uint8_t(integerOf(text, CanColumn::Dim, CanFrameDefaults::Dim));
    const int firstByte = send ? int(SendColumn::Byte1) : int(ReceiveColumn::Byte1);
    for (int k = 1; k <= 8; ++k) {
        // "None" reads as no position.
        const auto position = std::uint16_t(integerOf(text, firstByte + k - 1, NoPosition));
        // Bytes past Dim get NoPosition whatever their cell holds: with Dim 3, bytes 4 to 8 are
        // NoPosition.
        frame.bytePositions[std::size_t(k - 1)] = frame.dim < k ? NoPosition : position;
    }
    if (!send) {
        frame.timeOut = std::uint32_t(integerOf(text, ReceiveColumn::TimeOut, CanFrameDefaults::TimeOut));
        return frame;
    }
    // Assigning Send first sets the flags to Send alone; the ticked sending reasons are then added
    // to it.
    frame.flags = CanFlag::Send;
    if (isTicked(text, SendColumn::OnChange))
        frame.flags |= CanFlag::OnChange;
    if (isTicked(text, SendColumn::OnCMD))
        frame.flags |= CanFlag::OnCommand;
    if (isTicked(text, SendColumn::OnTimer))
        frame.flags |= CanFlag::OnTimer;
    frame.time = std::uint32_t(integerOf(text, SendColumn::Time, CanFrameDefaults::Time));
    return frame;
}

} // namespace kalidor
