#pragma once

#include "tables/RuleTableDescription.h"

namespace kalidor {

// The CAN receive frames dialog as a rule table: CAN_Rec_Frames.xml, 448 rows of 14 columns.
const RuleTableDescription& receiveFramesTable();
// The CAN send frames dialog as a rule table: CAN_Send_Frames.xml, 448 rows of 17 columns.
const RuleTableDescription& sendFramesTable();

} // namespace kalidor
