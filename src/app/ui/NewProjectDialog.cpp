/*
 * Asks for a new project's name and hands it to createProject. The dialog accepts only when that
 * succeeds; otherwise it shows the error and stays open for another try. The field is emptied each
 * time the dialog is shown, so a reused dialog never offers the previous name.
 */
#include "app/ui/NewProjectDialog.h"

#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "project/Projects.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainText.h"
#include "widgets/TitlePanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalidor {

NewProjectDialog::NewProjectDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : KalidorDialog(QStringLiteral("TFNew_Project"), state, messageBoxes, parent)
    , Label1(plainLabel(this))
    , E_New_Proj(new QLineEdit(this))
    , Btn_OK(namedButton(QStringLiteral("Btn_OK")))
    , Btn_Cancel(namedButton(QStringLiteral("Btn_Cancel")))
{
    Label1->setObjectName(QStringLiteral("Label1"));
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    // The label's mnemonic moves the focus to the name field.
    Label1->setBuddy(E_New_Proj);
    // Enter in the name field presses OK.
    Btn_OK->setDefault(true);

    auto* body = new QVBoxLayout;
    body->addWidget(Label1);
    body->addWidget(E_New_Proj);
    body->addStretch(1);
    layOutWithButtons(body, {Btn_OK, Btn_Cancel});

    connect(Btn_OK, &QPushButton::clicked, this, &NewProjectDialog::okClicked);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    applyTexts();
    fitToContent(QSize(331, 162));
}

void NewProjectDialog::applyTexts()
{
    setCaptions(100, 101);
    Label1->setText(text(TextId::NewProjectName));
    Btn_OK->setText(text(TextId::NewProjectOk));
    Btn_Cancel->setText(text(TextId::NewProjectCancel));
    setPlainToolTip(E_New_Proj, text(TextId::NewProjectNameHint));
    setPlainToolTip(Btn_OK, text(TextId::NewProjectOkHint));
    setPlainToolTip(Btn_Cancel, text(TextId::NewProjectCancelHint));
}

void NewProjectDialog::showEvent(QShowEvent* event)
{
    // The base handler runs first; the field then starts empty and holds the focus, whatever was
    // typed at the last opening.
    KalidorDialog::showEvent(event);
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void NewProjectDialog::okClicked()
{
    // Whether an empty or already used name is refused is decided by createProject; its Status
    // converts to false on failure.
    const Status created = createProject(state(), E_New_Proj->text());
    if (!created) {
        messageBoxes().error(this, created.error());
        // The focus returns to the field so the name can be corrected at once.
        E_New_Proj->setFocus();
        return;
    }
    accept();
}

} // namespace kalidor
