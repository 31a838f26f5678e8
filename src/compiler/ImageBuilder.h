#pragma once

#include "can/CanFrame.h"
#include "compiler/ConfigRecord.h"
#include "compiler/SnmpRulesLoader.h"

#include <QByteArray>

#include <vector>

namespace kalidor {

// Lays out the configuration image (ImageLayout::Length bytes) from what the loaders gave: the SNMP
// section (the rule records, the texts of the pool with the addresses the records point at), the
// general block (the communication record with the counts and section addresses of the image, and
// its checksum), the CAN section. The loaders keep within the image's records and text room.
QByteArray buildImage(const ConfigRecord& communication, const SnmpRuleSet& snmp, const std::vector<CanFrame>& frames);

} // namespace kalidor
