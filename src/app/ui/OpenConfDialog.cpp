/*
 * Shows the existing project folders, read again at each opening, with the open project
 * preselected; the caller reads the choice from Name_Conf after exec(). Name_Conf follows the
 * highlighted row, and either OK or activating a row accepts.
 */
#include "app/ui/OpenConfDialog.h"

#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "project/Projects.h"
#include "widgets/PlainText.h"
#include "widgets/TitlePanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalidor {

OpenConfDialog::OpenConfDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : KalidorDialog(QStringLiteral("TFOpenConf"), state, messageBoxes, parent)
    , Label1(plainLabel(this))
    , ListBox1(new QListWidget(this))
    , Btn_OK(namedButton(QStringLiteral("Btn_OK")))
    , Btn_Cancel(namedButton(QStringLiteral("Btn_Cancel")))
{
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label1->setBuddy(ListBox1);
    Btn_OK->setDefault(true);

    auto* body = new QVBoxLayout;
    body->addWidget(Label1);
    body->addWidget(ListBox1, 1);
    layOutWithButtons(body, {Btn_OK, Btn_Cancel});

    // Name_Conf mirrors the current row's text, so OK returns whichever row is highlighted.
    connect(ListBox1, &QListWidget::currentTextChanged, this, [this](const QString& name) { Name_Conf = name; });
    // A double-click or Enter on a row accepts without pressing OK.
    connect(ListBox1, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    applyTexts();
    fitToContent(QSize(377, 351));
}

void OpenConfDialog::applyTexts()
{
    setCaptions(200, 201);
    Label1->setText(text(TextId::OpenProjectList));
    Btn_OK->setText(text(TextId::OpenProjectOk));
    Btn_Cancel->setText(text(TextId::OpenProjectCancel));
    setPlainToolTip(ListBox1, text(TextId::OpenProjectListHint));
    setPlainToolTip(Btn_OK, text(TextId::OpenProjectOkHint));
    setPlainToolTip(Btn_Cancel, text(TextId::OpenProjectCancelHint));
}

void OpenConfDialog::showEvent(QShowEvent* event)
{
    KalidorDialog::showEvent(event);
    // Read again on each show, so folders made or removed since the last opening appear.
    SL = existingProjects(state().projectsFolder);
    ListBox1->clear();
    ListBox1->addItems(SL);
    Name_Conf.clear();
    // The open project, found whatever the letter case of its folder; else the first one.
    const int open = findProject(SL, openProjectFolderName(state()));
    // An empty list gets no current row and Name_Conf stays cleared. Otherwise, if the open
    // project is not among the folders, findProject returns a negative index and row 0 is chosen;
    // setting the row also fills Name_Conf through the signal.
    if (!SL.isEmpty())
        ListBox1->setCurrentRow(open >= 0 ? open : 0);
    ListBox1->setFocus();
}

} // namespace kalidor
