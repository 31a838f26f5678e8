#pragma once

#include "common/Result.h"
#include "compiler/CanFrame.h"

#include <QString>

#include <vector>

namespace kalidor {

// Loads CAN_Rec_Frames.xml, then CAN_Send_Frames.xml: every enabled row as a frame, received frames
// first, each value through its fallback. Stops with an error naming the file and the row at more
// enabled frames than the image's records. Missing files give no frames.
Result<std::vector<CanFrame>> loadCanFrames(const QString& receivePath, const QString& sendPath);

} // namespace kalidor
