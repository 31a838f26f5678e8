#pragma once

#include "tables/ui/RuleTableDialog.h"

namespace kalidor {

// Step 5, Send Frames: the CAN frames the device sends, CAN_Send_Frames.xml.
class SendFramesDialog : public RuleTableDialog {
    Q_OBJECT

public:
    SendFramesDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);
};

} // namespace kalidor
