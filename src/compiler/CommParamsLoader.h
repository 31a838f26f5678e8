#pragma once

#include "common/XmlElement.h"
#include "compiler/ConfigRecord.h"

#include <QString>

namespace kalidor {

// Loads ParGen.xml into a general record: the device's defaults (setDefaults), then the
// address, mask, gateway, station name and bit rate the file holds. A project without the file
// keeps the defaults; an element that is missing or no integer takes the value the communication
// dialog shows for it. `document` is the parsed file, nullopt when there is none.
ConfigRecord loadCommParams(const std::optional<XmlElement>& document);

} // namespace kalidor
