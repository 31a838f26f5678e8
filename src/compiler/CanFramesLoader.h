#pragma once

#include "can/CanFrame.h"
#include "common/Result.h"
#include "common/XmlElement.h"

#include <QString>

#include <vector>

namespace kalidor {

// Loads CAN_Rec_Frames.xml, then CAN_Send_Frames.xml: every enabled row as a frame, received frames
// first, each value through its fallback. Stops with an error naming the file and the row at more
// enabled frames than the image's records. The documents are the parsed files (the paths name them
// in messages), nullopt when there is none.
Result<std::vector<CanFrame>> loadCanFrames(const std::optional<XmlElement>& received, const QString& receivePath,
                                            const std::optional<XmlElement>& sent, const QString& sendPath);

} // namespace kalidor
