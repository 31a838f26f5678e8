#include "compiler/CanFramesLoader.h"

#include "can/CanFrameFiles.h"
#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "common/XmlElement.h"
#include "device/ImageLayout.h"
#include "tables/CheckBoxText.h"

#include <QDir>

namespace kalidor {

namespace {

// Both tables start with the same four columns; their byte columns differ.
void loadCommonFields(const RowAttributes& row, int firstByteColumn, CanFrame& frame)
{
    frame.cobId = std::uint32_t(row.integer(CanColumn::COBID).value_or(0));
    if (const std::optional<QString> type = row.text(CanColumn::CAN_Type); type && trimBlanks(*type) == CanType29Bit)
        frame.cobId |= CanExtendedId;
    frame.dim = std::uint8_t(row.integer(CanColumn::Dim).value_or(8));
    for (int k = 1; k <= 8; ++k) {
        std::uint16_t position = NoPosition;
        if (const std::optional<QString> text = row.text(firstByteColumn + k - 1))
            position = std::uint16_t(toIntOrDefault(*text, NoPosition)); // "None" reads as no position
        frame.bytePositions[std::size_t(k - 1)] = frame.dim < k ? NoPosition : position;
    }
}

CanFrame receivedFrame(const RowAttributes& row)
{
    CanFrame frame;
    loadCommonFields(row, ReceiveColumn::Byte1, frame);
    frame.timeOut = std::uint32_t(row.integer(ReceiveColumn::TimeOut).value_or(0));
    return frame;
}

CanFrame sentFrame(const RowAttributes& row)
{
    CanFrame frame;
    loadCommonFields(row, SendColumn::Byte1, frame);
    frame.flags = CanFlag::Send;
    if (isYesExactly(row.text(SendColumn::OnChange).value_or(QString())))
        frame.flags |= CanFlag::OnChange;
    if (isYesExactly(row.text(SendColumn::OnCMD).value_or(QString())))
        frame.flags |= CanFlag::OnCommand;
    if (isYesExactly(row.text(SendColumn::OnTimer).value_or(QString())))
        frame.flags |= CanFlag::OnTimer;
    frame.time = std::uint32_t(row.integer(SendColumn::Time).value_or(0));
    return frame;
}

// Appends the enabled frames of one file to `frames`.
Status loadFile(const std::optional<XmlElement>& document, const QString& path, bool send,
                std::vector<CanFrame>& frames)
{
    if (!document)
        return Status::success();
    const RuleFileLayout& layout = send ? sendFramesLayout() : receiveFramesLayout();
    int rowNumber = 0;
    for (const XmlElement& element : document->children) {
        ++rowNumber;
        const RowAttributes row(element, layout);
        if (const std::optional<QString> enable = row.text(CanColumn::Enable); enable && !isYesExactly(*enable))
            continue;
        if (int(frames.size()) == ImageLayout::CanRecordCount) {
            return Status::failure(QStringLiteral("%1, row %2: more than %3 enabled CAN frames in the receive and "
                                                  "send files together; the device holds no more")
                                       .arg(QDir::toNativeSeparators(path))
                                       .arg(rowNumber)
                                       .arg(ImageLayout::CanRecordCount));
        }
        frames.push_back(send ? sentFrame(row) : receivedFrame(row));
    }
    return Status::success();
}

} // namespace

Result<std::vector<CanFrame>> loadCanFrames(const std::optional<XmlElement>& received, const QString& receivePath,
                                            const std::optional<XmlElement>& sent, const QString& sendPath)
{
    std::vector<CanFrame> frames;
    Status loaded = loadFile(received, receivePath, false, frames);
    if (loaded)
        loaded = loadFile(sent, sendPath, true, frames);
    if (!loaded)
        return Result<std::vector<CanFrame>>::failure(loaded.error());
    return Result<std::vector<CanFrame>>::success(std::move(frames));
}

} // namespace kalidor
