/*
 * A RuleTableDialog set up entirely by the shared send-frames table description.
 */
#include "can/ui/SendFramesDialog.h"

#include "can/CanFramesTables.h"

namespace kalidor {

SendFramesDialog::SendFramesDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : RuleTableDialog(sendFramesTable(), state, messageBoxes, parent)
{}

} // namespace kalidor
