#pragma once

#include "common/Result.h"
#include "compiler/ConfigRecord.h"

#include <QString>

namespace kalidor {

// Loads ParGen.xml into a general record: the device's defaults (setDefaults), then the
// address, mask, gateway, station name and bit rate the file holds. A project without the file
// keeps the defaults; an element that is missing or no integer takes the value the communication
// dialog shows for it. A file that cannot be read or parsed gives an error naming it.
Result<ConfigRecord> loadCommParams(const QString& path);

} // namespace kalidor
