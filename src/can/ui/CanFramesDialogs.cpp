/*
 * Both dialogs are a RuleTableDialog set up only by the shared frame table description, and all
 * their behaviour comes from it.
 */
#include "can/ui/CanFramesDialogs.h"

#include "can/CanFramesTables.h"

namespace kalidor {

TFReceiveCAN::TFReceiveCAN(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : RuleTableDialog(receiveFramesTable(), state, messageBoxes, parent)
{}

TFTransmitCAN::TFTransmitCAN(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : RuleTableDialog(sendFramesTable(), state, messageBoxes, parent)
{}

} // namespace kalidor
