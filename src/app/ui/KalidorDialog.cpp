/*
 * Base of the program's modal dialogs: it keeps references to the program state and the message
 * boxes, creates the title panel with the software code, and looks texts up in the current
 * language's table.
 */
#include "app/ui/KalidorDialog.h"

#include "app/ProgramState.h"
#include "app/ui/TitlePanel.h"

namespace kalidor {

KalidorDialog::KalidorDialog(const QString& objectName, ProgramState& state, MessageBoxes& messageBoxes,
                             QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_messageBoxes(messageBoxes)
    , m_titlePanel(new TitlePanel(state.SW_Code, this))
{
    setObjectName(objectName);
    setModal(true);
}

QString KalidorDialog::text(int index) const
{
    return m_state.Text_Table.text(index);
}

void KalidorDialog::setCaptions(int captionIndex, int descriptionIndex)
{
    // The caption and description are looked up anew on each call, so calling again after a
    // language change shows the new texts.
    setWindowTitle(text(captionIndex));
    m_titlePanel->setDescription(text(descriptionIndex));
}

} // namespace kalidor
