#pragma once

#include "tables/ui/RuleTableDialog.h"

namespace kalidor {

// Step 4, Receive Frames: the CAN frames the device receives, CAN_Rec_Frames.xml.
class TFReceiveCAN : public RuleTableDialog {
    Q_OBJECT

public:
    TFReceiveCAN(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);
};

// Step 5, Send Frames: the CAN frames the device sends, CAN_Send_Frames.xml.
class TFTransmitCAN : public RuleTableDialog {
    Q_OBJECT

public:
    TFTransmitCAN(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);
};

} // namespace kalidor
