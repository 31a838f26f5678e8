#pragma once

#include "comm/CommParamsFile.h"
#include "common/XmlElement.h"
#include "compiler/ConfigRecord.h"

namespace kalidor {

// The general record for the parameters as the communication dialog reads them (commParamsOf):
// the device's defaults (setDefaults), then the address, mask, gateway, station name and bit rate.
// A byte text that is no integer takes the value CommParams starts with; a gateway switch other
// than "0" leaves the gateway on.
ConfigRecord configRecordOf(const CommParams& params);

// Loads ParGen.xml into a general record: configRecordOf(commParamsOf(document)). A project without
// the file (`document` nullopt) keeps the device's defaults.
ConfigRecord loadCommParams(const std::optional<XmlElement>& document);

} // namespace kalidor
