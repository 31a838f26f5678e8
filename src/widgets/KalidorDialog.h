#pragma once

#include "common/Result.h"
#include "widgets/LanguageAware.h"

#include <QDialog>

#include <functional>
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
    // A language change applies the texts of the new language.
    void changeEvent(QEvent* event) override;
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

    // The dialog's file could not be read, or not whole: shows `why` and that OK will keep the file
    // aside. Each opening starts with forgetUnreadFile().
    void reportUnreadFile(const QString& why);
    void forgetUnreadFile() { m_unreadFile = false; }
    // Writes the dialog's file at `path` with `write`. A file this opening could not read is first
    // moved aside under a new name, and the user is told where it went; nothing is written when
    // it cannot be moved, and it is put back when the write fails. Every failure is shown. True
    // when the file was written.
    bool saveDialogFile(const QString& path, const std::function<Status()>& write);

    TitlePanel* titlePanel() const { return m_titlePanel; }
    ProgramState& state() const { return m_state; }
    MessageBoxes& messageBoxes() const { return m_messageBoxes; }

private:
    ProgramState& m_state;
    MessageBoxes& m_messageBoxes;
    TitlePanel* m_titlePanel;
    bool m_unreadFile = false;
};

} // namespace kalidor
