/*
 * A RuleTableDialog set up entirely by the shared receive-frames table description.
 */
#include "can/ui/ReceiveFramesDialog.h"

#include "can/CanFramesTables.h"

namespace kalidor {

ReceiveFramesDialog::ReceiveFramesDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : RuleTableDialog(receiveFramesTable(), state, messageBoxes, parent)
{}

} // namespace kalidor
