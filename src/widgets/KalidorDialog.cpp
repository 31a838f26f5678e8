/*
 * Serves as the base of the program's modal dialogs. It owns the title panel, builds the standard
 * layout of title, content and button row, and takes every text from the program state's text
 * table. Saving goes through saveDialogFile. m_unreadFile records whether reportUnreadFile was
 * called for the dialog's file; while it is set, a save first moves the unreadable file aside, and
 * puts it back when the write fails.
 */
#include "widgets/KalidorDialog.h"

#include "common/FileSaving.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "widgets/Icons.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TitlePanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalidor {

KalidorDialog::KalidorDialog(const QString& objectName, ProgramState& state, MessageBoxes& messageBoxes,
                             QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_messageBoxes(messageBoxes)
    , m_titlePanel(new TitlePanel(state.softwareCode, this))
{
    setObjectName(objectName);
    setModal(true);
    // A dialog that only grows with its texts offers no maximise button; the rule tables add it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(Icons::program());
}

void KalidorDialog::reportUnreadFile(const QString& why)
{
    m_unreadFile = true;
    // Sets the flag that makes the next save move the file aside, then tells the user why the file
    // could not be read.
    m_messageBoxes.error(this, why + QStringLiteral("\n\n") + text(TextId::WillKeepAside));
}

bool KalidorDialog::saveDialogFile(const QString& path, const std::function<Status()>& write)
{
    // An ordinary save: write once, and report the error if there is one.
    if (!m_unreadFile) {
        const Status saved = write();
        if (!saved)
            m_messageBoxes.error(this, saved.error());
        return saved.ok();
    }
    // The unreadable file goes aside first, and back again when the new one cannot be written.
    const UnreadableReplacement replaced = replaceUnreadableFile(path, write);
    // The text KeptAs followed, on a new line, by the path the old file was kept under; empty when
    // nothing was kept.
    const QString kept = replaced.keptAs.isEmpty() ? QString() : text(TextId::KeptAs) + u'\n' + replaced.keptAs;
    if (!replaced.status) {
        // Put back, the file is still the unreadable one: the next OK moves it aside again.
        m_unreadFile = replaced.putBack;
        QString message = replaced.status.error();
        // The message says either that the file was put back or, failing that, where the old file
        // was kept.
        if (replaced.putBack)
            message += u'\n' + text(TextId::PutBack);
        else if (!kept.isEmpty())
            message += u'\n' + kept;
        m_messageBoxes.error(this, message);
        return false;
    }
    // Once the new file is written, later saves write directly.
    m_unreadFile = false;
    if (!kept.isEmpty())
        m_messageBoxes.information(this, kept);
    return true;
}

void KalidorDialog::changeEvent(QEvent* event)
{
    // The texts are reapplied before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

QString KalidorDialog::text(int index) const
{
    return m_state.texts.text(index);
}

void KalidorDialog::setCaptions(int captionIndex, int descriptionIndex)
{
    setWindowTitle(text(captionIndex));
    m_titlePanel->setDescription(text(descriptionIndex));
}

void KalidorDialog::layOutWithButtons(QBoxLayout* content, std::initializer_list<QPushButton*> buttons,
                                      std::initializer_list<QPushButton*> leftButtons)
{
    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* button : leftButtons)
        buttonRow->addWidget(button);
    buttonRow->addStretch(1);
    for (QPushButton* button : buttons)
        buttonRow->addWidget(button);
    // The margins are set here, so callers pass a bare content layout.
    content->setContentsMargins(12, 8, 12, 12);
    content->addLayout(buttonRow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titlePanel);
    // Stretch 1 gives the content all spare height, while the title panel keeps its own height.
    layout->addLayout(content, 1);
}

void KalidorDialog::fitToContent(const QSize& size)
{
    // SetMinimumSize keeps the user from shrinking the dialog below what the layout needs.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    // A requested size of 400x300 with a size hint of 450x280 becomes 450x300.
    resize(size.expandedTo(sizeHint()));
}

QPushButton* KalidorDialog::namedButton(const QString& objectName)
{
    // Parented to the dialog, which owns the button and deletes it.
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    return button;
}

} // namespace kalidor
