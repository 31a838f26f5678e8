// Loads CAN_Rec_Frames.xml and CAN_Send_Frames.xml into the CAN frame table (received frames
// first, then sent ones) and lays out the CAN section of the image: 896 records of 32 bytes.
#include "compiler/ConfigurationCompiler.h"

#include "can/CanFrameFiles.h"
#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "common/XmlElement.h"
#include "compiler/ImageLayout.h"
#include "tables/CheckBoxText.h"

#include <QDir>

namespace kalidor {

namespace {

// Both tables start with the same four columns; their byte columns differ.
void loadCommonFields(const RowAttributes& row, int firstByteColumn, CanFrame& frame)
{
    // An absent COB-ID reads as 0. The value is cut to 32 bits.
    frame.COB_ID = std::uint32_t(row.integer(CanColumn::COBID).value_or(0));
    // Only a CAN_Type whose blank-trimmed text equals CanType29Bit ORs CanExtendedId into the id.
    // Any other type, or no type, leaves the id as read.
    if (const std::optional<QString> type = row.text(CanColumn::CAN_Type); type && trimBlanks(*type) == CanType29Bit)
        frame.COB_ID |= CanExtendedId;
    // A frame with no Dim column is an 8-byte frame.
    frame.Dim = std::uint8_t(row.integer(CanColumn::Dim).value_or(8));
    for (int k = 1; k <= 8; ++k) {
        std::uint16_t position = NoPosition;
        // A missing byte column, or a text that is no integer, leaves NoPosition.
        if (const std::optional<QString> text = row.text(firstByteColumn + k - 1))
            position = std::uint16_t(toIntOrDefault(*text, NoPosition)); // "None" reads as no position
        // Slots beyond Dim are forced to NoPosition whatever their columns hold. With Dim 3, slots
        // 1 to 3 keep their positions and slots 4 to 8 get NoPosition; with Dim 0 every slot is
        // NoPosition.
        frame.Byte_Position[std::size_t(k - 1)] = frame.Dim < k ? NoPosition : position;
    }
}

} // namespace

Status ConfigurationCompiler::Load_CAN_Frames(const QString& receivePath, const QString& sendPath)
{
    // Shared by both calls of loadFile, so the frames of the send file go into the slots after the
    // received ones and CanTableSize limits the two files together.
    int count = 0;
    const auto loadFile = [&](const QString& path, bool send) -> Status {
        const Result<std::optional<XmlElement>> document = readOptionalXmlFile(path);
        // Stops with the read's own status. A read error is passed on; for a file that is not
        // there, the status of the read is returned and no frames are taken from it.
        if (!document || !document.value())
            return document.status();
        const RuleFileLayout& layout = send ? sendFramesLayout() : receiveFramesLayout();
        int rowNumber = 0;
        for (const XmlElement& element : document.value()->children) {
            ++rowNumber;
            const RowAttributes row(element, layout);
            // A row without an Enable column counts as enabled. Only a present text that is not
            // exactly yes skips the row.
            if (const std::optional<QString> enable = row.text(CanColumn::Enable); enable && !isYesExactly(*enable))
                continue;
            // Tested before a slot is written, so the table is never indexed past its size. The
            // row reported is the first enabled one that does not fit.
            if (count == CanTableSize) {
                return Status::failure(QStringLiteral("%1, row %2: more than %3 enabled CAN frames in the receive and "
                                                      "send files together; the device holds no more")
                                           .arg(QDir::toNativeSeparators(path))
                                           .arg(rowNumber)
                                           .arg(CanTableSize));
            }
            // The frame is filled in place. Fields this direction does not set keep what the slot
            // held, which is zero after Clear_CAN_Frames; a received frame keeps Frame_Flags and
            // Time at zero.
            CanFrame& frame = CAN_Frame_Table[std::size_t(count)];
            if (send) {
                loadCommonFields(row, SendColumn::Byte1, frame);
                // Assigned rather than ORed, so the flags a slot held before are replaced; the
                // other flags are then added to it.
                frame.Frame_Flags = CanFlag::Send;
                if (isYesExactly(row.text(SendColumn::OnChange).value_or(QString())))
                    frame.Frame_Flags |= CanFlag::OnChange;
                if (isYesExactly(row.text(SendColumn::OnCMD).value_or(QString())))
                    frame.Frame_Flags |= CanFlag::OnCommand;
                if (isYesExactly(row.text(SendColumn::OnTimer).value_or(QString())))
                    frame.Frame_Flags |= CanFlag::OnTimer;
                frame.Time = std::uint32_t(row.integer(SendColumn::Time).value_or(0));
            } else {
                loadCommonFields(row, ReceiveColumn::Byte1, frame);
                frame.TimeOut = std::uint32_t(row.integer(ReceiveColumn::TimeOut).value_or(0));
            }
            ++count;
        }
        return Status::success();
    };

    Status loaded = loadFile(receivePath, false);
    if (loaded)
        loaded = loadFile(sendPath, true);
    // Written even when a file failed, with the frames counted up to that point.
    Config_Record.setU32(ConfigRecord::CAN_Frame_Count, std::uint32_t(count));
    return loaded;
}

int ConfigurationCompiler::Build_CAN_Section(int pos)
{
    // All CanRecordCount records are written. Slots no frame filled are still written, from the
    // cleared table entries.
    for (int i = 0; i < ImageLayout::CanRecordCount; ++i) {
        const CanFrame& frame = CAN_Frame_Table[std::size_t(i)];
        std::uint8_t* record = Image_Buffer.data() + pos + i * ImageLayout::CanRecordSize;
        using namespace ImageLayout::CanRecordField;
        // Zeroed first, so bytes between the fields are zero in every record.
        std::fill(record, record + ImageLayout::CanRecordSize, 0);
        putU32(record + COB_ID, frame.COB_ID);
        putU32(record + Time, frame.Time);
        putU32(record + TimeOut, frame.TimeOut);
        record[Frame_Flags] = frame.Frame_Flags;
        record[Dim] = frame.Dim;
        for (int k = 0; k < 8; ++k)
            putU16(record + Byte_Position + 2 * k, frame.Byte_Position[std::size_t(k)]);
    }
    // The offset just past the section, where the next part of the image would start.
    return pos + ImageLayout::CanRecordCount * ImageLayout::CanRecordSize;
}

} // namespace kalidor
