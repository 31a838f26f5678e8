#pragma once

namespace kalidor {

// The two CAN frame tables: frames the device receives, frames it sends.
enum class CanDirection { Receive, Send };

} // namespace kalidor
