#pragma once

#include "ui/LanguageAware.h"

#include <QDialog>

#include <initializer_list>

class QBoxLayout;
class QPushButton;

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

    // Lays the dialog out as the simple dialogs are: the title panel, then `content`, then the
    // buttons in a row at the bottom right, after the `leftButtons` at the bottom left.
    void layOutWithButtons(QBoxLayout* content, std::initializer_list<QPushButton*> buttons,
                           std::initializer_list<QPushButton*> leftButtons = {});
    // Gives the dialog `size`, or more when its texts need more, and never lets it shrink below
    // what they need.
    void fitToContent(const QSize& size);
    // A push button of this dialog with its object name.
    QPushButton* namedButton(const QString& objectName);

    TitlePanel* titlePanel() const { return m_titlePanel; }
    ProgramState& state() const { return m_state; }
    MessageBoxes& messageBoxes() const { return m_messageBoxes; }

private:
    ProgramState& m_state;
    MessageBoxes& m_messageBoxes;
    TitlePanel* m_titlePanel;
};

} // namespace kalidor
