#pragma once

#include "tables/ui/RuleTableDialog.h"

namespace kalidor {

// Step 4, Receive Frames: the CAN frames the device receives, CAN_Rec_Frames.xml.
class ReceiveFramesDialog : public RuleTableDialog {
    Q_OBJECT

public:
    ReceiveFramesDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);
};

} // namespace kalidor
