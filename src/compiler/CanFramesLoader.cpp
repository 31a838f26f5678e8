/*
 * Turns the parsed receive and send CAN frame documents into one list of frames, received rows
 * first and sent rows after them. loadFile reads each row with the column layout for its
 * direction, skips rows that are not enabled and converts the rest with readCanFrame. Both calls
 * append to the same vector, so the record limit counts the frames of the two files together.
 * loadCanFrames reads the send file only after the receive file succeeded, and on any failure it
 * returns the error without the frames gathered so far.
 */
#include "compiler/CanFramesLoader.h"

#include "can/CanFrameFiles.h"
#include "can/CanFrameReading.h"
#include "common/ErrorWording.h"
#include "common/XmlElement.h"
#include "device/ImageLayout.h"

#include <QDir>

namespace kalidor {

namespace {

// Appends the enabled frames of one file to `frames`.
Status loadFile(const std::optional<XmlElement>& document, const QString& path, CanDirection direction,
                std::vector<CanFrame>& frames)
{
    // A file that is not there adds no frames and is not an error.
    if (!document)
        return Status::success();
    const RuleFileLayout& layout = direction == CanDirection::Send ? sendFramesLayout() : receiveFramesLayout();
    // Counts every child, disabled rows included, starting at 1, so a message names the row's
    // position in the file: the third element is row 3.
    int rowNumber = 0;
    for (const XmlElement& element : document->children) {
        ++rowNumber;
        const RowAttributes row(element, layout);
        const RowText text = rowTextOf(row);
        if (!isCanFrameEnabled(text))
            continue;
        // Checked before the push, so exactly CanRecordCount frames are accepted and the first
        // enabled frame beyond them is reported. When the send file is read, the vector already
        // holds the received frames.
        if (int(frames.size()) == ImageLayout::CanRecordCount) {
            return Status::failure(errorText(ErrorText::RowError)
                                       .arg(QDir::toNativeSeparators(path))
                                       .arg(rowNumber)
                                       .arg(errorText(ErrorText::TooManyCanFrames).arg(ImageLayout::CanRecordCount)));
        }
        frames.push_back(readCanFrame(text, direction));
    }
    return Status::success();
}

} // namespace

Result<std::vector<CanFrame>> loadCanFrames(const std::optional<XmlElement>& received, const QString& receivePath,
                                            const std::optional<XmlElement>& sent, const QString& sendPath)
{
    std::vector<CanFrame> frames;
    // The order of these calls is what puts the received frames first.
    Status loaded = loadFile(received, receivePath, CanDirection::Receive, frames);
    if (loaded)
        loaded = loadFile(sent, sendPath, CanDirection::Send, frames);
    // A failure in either file drops all frames, including those of a receive file that loaded.
    if (!loaded)
        return Result<std::vector<CanFrame>>::failure(loaded.error());
    return Result<std::vector<CanFrame>>::success(std::move(frames));
}

} // namespace kalidor
