#pragma once

#include "app/ui/LanguageAware.h"

#include <QDialog>

namespace kalidor {

class MessageBoxes;
class TitlePanel;
struct ProgramState;

// What every dialog of the program shares: the program state, the message boxes, the title
// panel with the software code at the top, and its place among the windows whose texts follow
// the language. A dialog lives for the whole run and is shown modally when needed.
class KalidorDialog : public QDialog, public LanguageAware {
    Q_OBJECT

public:
    KalidorDialog(const QString& objectName, ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent);

protected:
    // Text `index` of the current language.
    QString text(int index) const;
    // Sets the window caption and the title panel's description from the text table.
    void setCaptions(int captionIndex, int descriptionIndex);

    TitlePanel* titlePanel() const { return m_titlePanel; }
    ProgramState& state() const { return m_state; }
    MessageBoxes& messageBoxes() const { return m_messageBoxes; }

private:
    ProgramState& m_state;
    MessageBoxes& m_messageBoxes;
    TitlePanel* m_titlePanel;
};

} // namespace kalidor
