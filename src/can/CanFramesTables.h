#pragma once

#include "can/CanDirection.h"
#include "tables/RuleTableDescription.h"

namespace kalidor {

// A CAN frames dialog as a rule table: CAN_Rec_Frames.xml, 448 rows of 14 columns, or
// CAN_Send_Frames.xml, 448 rows of 17 columns.
const RuleTableDescription& framesTable(CanDirection direction);

inline const RuleTableDescription& receiveFramesTable()
{
    return framesTable(CanDirection::Receive);
}
inline const RuleTableDescription& sendFramesTable()
{
    return framesTable(CanDirection::Send);
}

} // namespace kalidor
