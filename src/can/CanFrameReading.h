#pragma once

#include "can/CanFrame.h"
#include "can/CanValidation.h"
#include "tables/RowText.h"

namespace kalidor {

// Whether the device gets the frame: its Enable column is exactly "Y" or missing.
bool isCanFrameEnabled(const RowText& text);

// An enabled row of a frame table (CanColumn, ReceiveColumn or SendColumn by `direction`) as the
// device reads it: every value through its fallback (CanFrameDefaults) and its low bits, bit 31 of
// the COB-ID for a 2.0B frame, the Send flag and the checked sending reasons of a sent frame, and
// each data byte's position up to Dim ("None" and the bytes past Dim: NoPosition). The compiler and
// the data array map read frames with this alone.
CanFrame readCanFrame(const RowText& text, CanDirection direction);

} // namespace kalidor
