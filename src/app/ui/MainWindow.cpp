#include "app/ui/MainWindow.h"

#include "app/MakerLinks.h"
#include "app/StartUp.h"
#include "app/UpdateCheck.h"
#include "app/ui/AboutBox.h"
#include "app/ui/NewProjectDialog.h"
#include "app/ui/OpenConfDialog.h"
#include "app/ui/SoftOptionsDialog.h"
#include "can/ui/CanFramesDialogs.h"
#include "compiler/ImageCompiler.h"
#include "params/ui/ParGenDialog.h"
#include "project/ProgramState.h"
#include "project/Projects.h"
#include "project/SettingsFile.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "ui/Icons.h"
#include "ui/LinkOpener.h"
#include "ui/MessageBoxes.h"
#include "ui/PlainText.h"
#include "ui/TitlePanel.h"
#include "update/ui/UpdateDeviceDialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalidor {

namespace {

// The window's measures with the default font and the English texts; a longer text grows the
// control that holds it, and the window with it.
constexpr QSize ClientSize(694, 484);
constexpr QSize StepButton(170, 36);
constexpr int StepPitch = 44; // from one step row to the next
constexpr int StepLabelWidth = 96;
constexpr int CornerButton = 36;

namespace Text {
constexpr int NoProject = 18;
constexpr int NewVersion = 19;
} // namespace Text

constexpr int FirstUpdateCheckMs = 60000;
constexpr int UpdateCheckPeriodMs = 7200000;

template <typename Widget> Widget* named(const QString& objectName, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(objectName);
    return widget;
}

QPushButton* stepButton(const QString& objectName, QWidget* parent)
{
    auto* button = named<QPushButton>(objectName, parent);
    button->setMinimumSize(StepButton);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

QToolButton* cornerButton(const QString& objectName, QWidget* parent, const QIcon& icon)
{
    auto* button = named<QToolButton>(objectName, parent);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(CornerButton, CornerButton);
    return button;
}

QLabel* boldLabel(const QString& objectName, QWidget* parent)
{
    auto* label = named<QLabel>(objectName, parent);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

TFKalidoreFirmWare::TFKalidoreFirmWare(ProgramState& state, MessageBoxes& messageBoxes, LinkOpener& links,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_messageBoxes(messageBoxes)
    , m_links(links)
    , m_titlePanel(new TitlePanel(state.SW_Code, this))
    , L_Begin(boldLabel(QStringLiteral("L_Begin"), this))
    , L_Name_Conf(boldLabel(QStringLiteral("L_Name_Conf"), this))
    , L_Name_Conf_L2(boldLabel(QStringLiteral("L_Name_Conf_L2"), this))
    , Btn_Info(cornerButton(QStringLiteral("Btn_Info"), this, Icons::information()))
    , Btn_Opz(cornerButton(QStringLiteral("Btn_Opz"), this, Icons::options()))
    , Btn_Close(cornerButton(QStringLiteral("Btn_Close"), this, Icons::close()))
    , Btn_New(stepButton(QStringLiteral("Btn_New"), this))
    , Btn_Open(stepButton(QStringLiteral("Btn_Open"), this))
    , Btn_Prm_Gen(stepButton(QStringLiteral("Btn_Prm_Gen"), this))
    , Btn_SNMP_Manager_Access(stepButton(QStringLiteral("Btn_SNMP_Manager_Access"), this))
    , Btn_CAN_Rec_Frame(stepButton(QStringLiteral("Btn_CAN_Rec_Frame"), this))
    , Btn_CAN_Send_Frame(stepButton(QStringLiteral("Btn_CAN_Send_Frame"), this))
    , Btn_CreateBin(stepButton(QStringLiteral("Btn_CreateBin"), this))
    , L_Velmor(named<QLabel>(QStringLiteral("L_Velmor"), this))
    , LL_Update(named<QLabel>(QStringLiteral("LL_Update"), this))
    , Timer_Update(new QTimer(this))
    , m_updateCheck(new UpdateCheck(updateCheckUrl(makerSite(), state.SW_Code), this))
{
    setObjectName(QStringLiteral("TFKalidoreFirmWare"));
    setWindowTitle(m_state.Window_Title);
    setWindowIcon(Icons::program());
    m_titlePanel->setDescription(m_state.SW_Desc);
    for (QToolButton* corner : {Btn_Info, Btn_Opz, Btn_Close})
        m_titlePanel->addCornerWidget(corner);

    // The active configuration: two bold lines in a framed box.
    auto* configurationBox = named<QFrame>(QStringLiteral("P_Name_Conf"), this);
    configurationBox->setFrameShape(QFrame::StyledPanel);
    auto* configurationLines = new QVBoxLayout(configurationBox);
    configurationLines->setContentsMargins(8, 3, 8, 3);
    configurationLines->setSpacing(1);
    configurationLines->addWidget(L_Name_Conf);
    configurationLines->addWidget(L_Name_Conf_L2);
    L_Name_Conf->setTextFormat(Qt::PlainText);
    L_Name_Conf_L2->setTextFormat(Qt::PlainText);

    L_Velmor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Velmor->setText(linkText(makerHomePage(m_state.SW_Code), makerSite().host()));
    L_Velmor->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    L_Velmor->setCursor(Qt::PointingHandCursor);
    connect(L_Velmor, &QLabel::linkActivated, this, [this] { m_links.open(makerHomePage(m_state.SW_Code)); });

    auto* separator = named<QFrame>(QStringLiteral("Bevel_Step_6"), this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, [this] { m_links.open(makerDownloadPage()); });

    // Begin and the configuration box, then one row per step: its label, its button (step 1 has
    // two), and the maker's link beside the last step.
    auto* steps = new QGridLayout;
    steps->setContentsMargins(16, 4, 16, 12);
    steps->setHorizontalSpacing(10);
    steps->setVerticalSpacing(StepPitch - StepButton.height());
    steps->setColumnMinimumWidth(0, StepLabelWidth);
    steps->setColumnStretch(3, 1);
    steps->addWidget(L_Begin, 0, 0);
    steps->addWidget(configurationBox, 0, 1, 1, 3);
    const QList<QList<QPushButton*>> stepButtons{{Btn_New, Btn_Open}, {Btn_Prm_Gen},        {Btn_SNMP_Manager_Access},
                                                 {Btn_CAN_Rec_Frame}, {Btn_CAN_Send_Frame}, {Btn_CreateBin}};
    for (int step = 1; step <= 6; ++step) {
        QLabel* label = boldLabel(QStringLiteral("L_Step_%1").arg(step), this);
        L_Step.append(label);
        steps->addWidget(label, step, 0);
        for (int column = 0; column < stepButtons.at(step - 1).size(); ++column)
            steps->addWidget(stepButtons.at(step - 1).at(column), step, 1 + column);
    }
    steps->addWidget(L_Velmor, 6, 2, 1, 2);
    steps->addWidget(separator, 7, 0, 1, 4);
    steps->addWidget(LL_Update, 8, 0, 1, 4);
    steps->setRowStretch(9, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titlePanel);
    layout->addLayout(steps, 1);
    // The window is as large as its texts need, and never smaller than its measures.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // The update check: a minute after the start, then every two hours, while both flags allow it.
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setSingleShot(true);
    Timer_Update->setInterval(FirstUpdateCheckMs);
    connect(Timer_Update, &QTimer::timeout, this, &TFKalidoreFirmWare::Timer_UpdateTimer);
    connect(m_updateCheck, &UpdateCheck::finished, this, &TFKalidoreFirmWare::updateCheckAnswered);
    setUpdateTimer();

    setTabOrder(Btn_New, Btn_Open);
    setTabOrder(Btn_Open, Btn_Prm_Gen);
    setTabOrder(Btn_Prm_Gen, Btn_SNMP_Manager_Access);
    setTabOrder(Btn_SNMP_Manager_Access, Btn_CAN_Rec_Frame);
    setTabOrder(Btn_CAN_Rec_Frame, Btn_CAN_Send_Frame);
    setTabOrder(Btn_CAN_Send_Frame, Btn_CreateBin);

    showActiveConfiguration();
    Set_Lang();
    resize(ClientSize.expandedTo(sizeHint()));

    // The dialogs come after the main window, each once, in a fixed order; the windows with texts
    // follow the language in that order.
    m_languageWindows.append(this);
    auto* newProject = addDialog<TFNew_Project>();
    auto* openConf = addDialog<TFOpenConf>();
    auto* parGen = addDialog<TFParGen>();
    auto* snmpRules = addDialog<TFSNMPManagerAccess>();
    auto* receiveFrames = addDialog<TFReceiveCAN>();
    auto* sendFrames = addDialog<TFTransmitCAN>();
    auto* updateDevice = addDialog<TFBoot>();
    auto* options = addDialog<TFSoftOptions>();
    auto* about = new TFAbout(m_state, m_links, this);
    connect(options, &TFSoftOptions::languageSwitched, this, &TFKalidoreFirmWare::Change_Language);
    connect(options, &TFSoftOptions::linkActivated, this, [this](const QUrl& url) { m_links.open(url); });

    // What each button does, and whether it needs an open project.
    m_steps = {
        {Btn_New, false, [this, newProject] { Create_New_Project(*newProject); }},
        {Btn_Open, false, [this, openConf] { Open_Project(*openConf); }},
        {Btn_Close, false, [this] { close(); }},
        {Btn_Info, false, [about] { about->exec(); }},
        {Btn_Opz, false, [this, options] { Show_Options(*options); }},
        {Btn_Prm_Gen, true, [parGen] { parGen->exec(); }},
        {Btn_SNMP_Manager_Access, true, [snmpRules] { snmpRules->exec(); }},
        {Btn_CAN_Rec_Frame, true, [receiveFrames] { receiveFrames->exec(); }},
        {Btn_CAN_Send_Frame, true, [sendFrames] { sendFrames->exec(); }},
        {Btn_CreateBin, true, [this, updateDevice] { Update_Device(*updateDevice); }},
    };
    for (const Step& step : m_steps)
        connect(step.button, &QAbstractButton::clicked, this, [this, button = step.button] { Btn_Click(button); });
}

template <typename Dialog> Dialog* TFKalidoreFirmWare::addDialog()
{
    auto* dialog = new Dialog(m_state, m_messageBoxes, this);
    m_languageWindows.append(dialog);
    return dialog;
}

void TFKalidoreFirmWare::Set_Lang()
{
    const auto& t = m_state.Text_Table;
    L_Begin->setText(t.text(0));
    for (int step = 1; step <= 6; ++step)
        L_Step.at(step - 1)->setText(t.text(step));
    setPlainToolTip(Btn_Info, t.text(12));
    setPlainToolTip(Btn_Opz, t.text(13));
    setPlainToolTip(Btn_Close, t.text(14));
    Btn_New->setText(t.text(15));
    Btn_Open->setText(t.text(16));
    Btn_CreateBin->setText(t.text(17));
    Btn_Prm_Gen->setText(t.text(20));
    Btn_SNMP_Manager_Access->setText(t.text(21));
    setPlainToolTip(Btn_New, t.text(27));
    setPlainToolTip(Btn_Open, t.text(28));
    setPlainToolTip(Btn_Prm_Gen, t.text(29));
    setPlainToolTip(Btn_SNMP_Manager_Access, t.text(30));
    setPlainToolTip(Btn_CreateBin, t.text(31));
    Btn_CAN_Rec_Frame->setText(t.text(39));
    setPlainToolTip(Btn_CAN_Rec_Frame, t.text(40));
    Btn_CAN_Send_Frame->setText(t.text(41));
    setPlainToolTip(Btn_CAN_Send_Frame, t.text(42));
}

void TFKalidoreFirmWare::Change_Language()
{
    for (LanguageAware* window : m_languageWindows)
        window->Set_Lang();
}

void TFKalidoreFirmWare::showActiveConfiguration()
{
    const ActiveConfigurationText lines = activeConfigurationText(m_state);
    L_Name_Conf->setText(lines.firstLine);
    L_Name_Conf_L2->setText(lines.secondLine);
}

void TFKalidoreFirmWare::Btn_Click(QAbstractButton* button)
{
    const auto step =
        std::find_if(m_steps.cbegin(), m_steps.cend(), [button](const Step& s) { return s.button == button; });
    if (step == m_steps.cend())
        return;
    if (step->needsProject && !m_state.projectOpen()) {
        m_messageBoxes.error(this, m_state.Text_Table.text(Text::NoProject));
        return;
    }
    step->action();
}

void TFKalidoreFirmWare::Show_Options(TFSoftOptions& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Status saved = Save_Setting(m_state);
    if (!saved)
        m_messageBoxes.error(this, saved.error());
    setUpdateTimer();
}

void TFKalidoreFirmWare::setUpdateTimer()
{
    // Enabled with its current interval: one minute until the first check, then two hours.
    if (updateCheckEnabled(m_state))
        Timer_Update->start();
    else
        Timer_Update->stop();
}

void TFKalidoreFirmWare::Timer_UpdateTimer()
{
    Timer_Update->stop();
    m_updateCheck->Check_Version();
}

void TFKalidoreFirmWare::updateCheckAnswered(bool newerVersion)
{
    LL_Update->setText(newerVersion ? linkText(makerDownloadPage(), m_state.Text_Table.text(Text::NewVersion))
                                    : QString());
    LL_Update->setVisible(newerVersion);
    Timer_Update->setInterval(UpdateCheckPeriodMs);
    if (updateCheckEnabled(m_state))
        Timer_Update->start();
}

void TFKalidoreFirmWare::Create_New_Project(TFNew_Project& dialog)
{
    if (dialog.exec() == QDialog::Accepted)
        showActiveConfiguration();
}

void TFKalidoreFirmWare::Open_Project(TFOpenConf& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return;
    openProject(m_state, dialog.Name_Conf);
    showActiveConfiguration();
}

void TFKalidoreFirmWare::Update_Device(TFBoot& dialog)
{
    const ProjectFiles files = ProjectFiles::inFolder(m_state.Project_Folder);
    // A project whose communication parameters were never confirmed would silently get the
    // compiler's defaults: say so and let the user decide.
    if (usesDefaultCommParams(files) &&
        !m_messageBoxes.warningQuestion(this, defaultCommParamsWarning(m_state.Text_Table)))
        return;
    const Result<QString> bankFile = prepareBankFile(m_state.Project_Folder);
    const Status status =
        bankFile ? compileAndWriteBankFile(files, m_state.Text_Table, bankFile.value()).status() : bankFile.status();
    if (!status) {
        m_messageBoxes.error(this, status.error());
        return;
    }
    dialog.Form_Type = 1;
    dialog.exec();
}

void TFKalidoreFirmWare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Btn_Prm_Gen->setFocus();
}

void TFKalidoreFirmWare::closeEvent(QCloseEvent* event)
{
    // A settings file that cannot be written is reported, but never keeps the user from closing.
    const Status saved = Save_Setting(m_state);
    if (!saved)
        m_messageBoxes.error(this, saved.error());
    event->accept();
}

} // namespace kalidor
