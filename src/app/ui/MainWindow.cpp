#include "app/ui/MainWindow.h"

#include "app/MakerLinks.h"
#include "app/StartUp.h"
#include "app/ui/NewProjectDialog.h"
#include "app/ui/OpenConfDialog.h"
#include "params/ui/ParGenDialog.h"
#include "project/ProgramState.h"
#include "project/Projects.h"
#include "project/SettingsFile.h"
#include "ui/LinkOpener.h"
#include "ui/MessageBoxes.h"
#include "ui/TitlePanel.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace kalidor {

namespace {

constexpr QSize ClientSize(694, 484);
constexpr int TitleHeight = 62;
constexpr int FirstStepTop = 112;
constexpr int StepPitch = 44;
constexpr int StepLabelLeft = 16;
constexpr int StepButtonLeft = 120;
constexpr QSize StepButton(170, 36);
constexpr int ButtonGap = 10;

namespace Text {
constexpr int NoProject = 18;
} // namespace Text

int stepTop(int step)
{
    return FirstStepTop + (step - 1) * StepPitch;
}

template <typename Widget> Widget* named(const QString& objectName, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(objectName);
    return widget;
}

QPushButton* stepButton(const QString& objectName, QWidget* parent, int step, int column)
{
    auto* button = named<QPushButton>(objectName, parent);
    button->setGeometry(
        QRect(QPoint(StepButtonLeft + column * (StepButton.width() + ButtonGap), stepTop(step)), StepButton));
    return button;
}

QToolButton* cornerButton(const QString& objectName, QWidget* parent, QStyle::StandardPixmap icon, int fromRight)
{
    auto* button = named<QToolButton>(objectName, parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setGeometry(ClientSize.width() - 12 - 40 * fromRight, 12, 36, 36);
    return button;
}

QString linkText(const QUrl& url, const QString& caption)
{
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), caption.toHtmlEscaped());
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
    , L_Begin(named<QLabel>(QStringLiteral("L_Begin"), this))
    , L_Name_Conf(named<QLabel>(QStringLiteral("L_Name_Conf"), this))
    , L_Name_Conf_L2(named<QLabel>(QStringLiteral("L_Name_Conf_L2"), this))
    , Btn_Info(cornerButton(QStringLiteral("Btn_Info"), this, QStyle::SP_MessageBoxInformation, 3))
    , Btn_Opz(cornerButton(QStringLiteral("Btn_Opz"), this, QStyle::SP_FileDialogDetailedView, 2))
    , Btn_Close(cornerButton(QStringLiteral("Btn_Close"), this, QStyle::SP_DialogCloseButton, 1))
    , Btn_New(stepButton(QStringLiteral("Btn_New"), this, 1, 0))
    , Btn_Open(stepButton(QStringLiteral("Btn_Open"), this, 1, 1))
    , Btn_Prm_Gen(stepButton(QStringLiteral("Btn_Prm_Gen"), this, 2, 0))
    , Btn_SNMP_Manager_Access(stepButton(QStringLiteral("Btn_SNMP_Manager_Access"), this, 3, 0))
    , Btn_CAN_Rec_Frame(stepButton(QStringLiteral("Btn_CAN_Rec_Frame"), this, 4, 0))
    , Btn_CAN_Send_Frame(stepButton(QStringLiteral("Btn_CAN_Send_Frame"), this, 5, 0))
    , Btn_CreateBin(stepButton(QStringLiteral("Btn_CreateBin"), this, 6, 0))
    , L_Velmor(named<QLabel>(QStringLiteral("L_Velmor"), this))
    , LL_Update(named<QLabel>(QStringLiteral("LL_Update"), this))
{
    setObjectName(QStringLiteral("TFKalidoreFirmWare"));
    setWindowTitle(m_state.Window_Title);
    m_titlePanel->setDescription(m_state.SW_Desc);
    m_titlePanel->setGeometry(0, 0, ClientSize.width(), TitleHeight);
    Btn_Info->raise();
    Btn_Opz->raise();
    Btn_Close->raise();

    // The active configuration: two bold lines in a framed box.
    auto* configurationBox = named<QFrame>(QStringLiteral("P_Name_Conf"), this);
    configurationBox->setFrameShape(QFrame::StyledPanel);
    configurationBox->setGeometry(StepButtonLeft, 66, ClientSize.width() - StepButtonLeft - 16, 40);
    L_Begin->setGeometry(StepLabelLeft, 66, StepButtonLeft - StepLabelLeft - 8, 40);
    QFont bold = L_Name_Conf->font();
    bold.setBold(true);
    for (QLabel* line : {L_Name_Conf, L_Name_Conf_L2}) {
        line->setParent(configurationBox);
        line->setFont(bold);
    }
    L_Name_Conf->setGeometry(8, 2, configurationBox->width() - 16, 18);
    L_Name_Conf_L2->setGeometry(8, 20, configurationBox->width() - 16, 18);

    for (int step = 1; step <= 6; ++step) {
        auto* label = named<QLabel>(QStringLiteral("L_Step_%1").arg(step), this);
        label->setGeometry(StepLabelLeft, stepTop(step), StepButtonLeft - StepLabelLeft - 8, StepButton.height());
        QFont stepFont = label->font();
        stepFont.setBold(true);
        label->setFont(stepFont);
        L_Step.append(label);
    }

    const int linkTop = stepTop(6) + (StepButton.height() - 20) / 2;
    const int linkLeft = StepButtonLeft + StepButton.width() + ButtonGap;
    L_Velmor->setGeometry(linkLeft, linkTop, ClientSize.width() - 16 - linkLeft, 20);
    L_Velmor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Velmor->setText(linkText(makerHomePage(m_state.SW_Code), makerSite().host()));
    L_Velmor->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    L_Velmor->setCursor(Qt::PointingHandCursor);
    connect(L_Velmor, &QLabel::linkActivated, this, [this] { m_links.open(makerHomePage(m_state.SW_Code)); });

    auto* separator = named<QFrame>(QStringLiteral("Bevel_Step_6"), this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(StepLabelLeft, stepTop(6) + StepButton.height() + 12, ClientSize.width() - 2 * StepLabelLeft,
                           2);

    LL_Update->setGeometry(StepLabelLeft, stepTop(6) + StepButton.height() + 24, ClientSize.width() - 2 * StepLabelLeft,
                           20);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, [this] { m_links.open(makerDownloadPage()); });

    setTabOrder(Btn_New, Btn_Open);
    setTabOrder(Btn_Open, Btn_Prm_Gen);
    setTabOrder(Btn_Prm_Gen, Btn_SNMP_Manager_Access);
    setTabOrder(Btn_SNMP_Manager_Access, Btn_CAN_Rec_Frame);
    setTabOrder(Btn_CAN_Rec_Frame, Btn_CAN_Send_Frame);
    setTabOrder(Btn_CAN_Send_Frame, Btn_CreateBin);

    setFixedSize(ClientSize);
    showActiveConfiguration();
    Set_Lang();

    // The dialogs come after the main window, each once, in a fixed order; the windows with texts
    // follow the language in that order.
    m_languageWindows.append(this);
    auto* newProject = addDialog<TFNew_Project>();
    auto* openConf = addDialog<TFOpenConf>();
    auto* parGen = addDialog<TFParGen>();

    // What each button does, and whether it needs an open project.
    m_steps = {
        {Btn_New, false, [this, newProject] { Create_New_Project(*newProject); }},
        {Btn_Open, false, [this, openConf] { Open_Project(*openConf); }},
        {Btn_Close, false, [this] { close(); }},
        {Btn_Info, false, [this] { notInThisVersion(QStringLiteral("The Information window")); }},
        {Btn_Opz, false, [this] { notInThisVersion(QStringLiteral("The Software Options dialog")); }},
        {Btn_Prm_Gen, true, [parGen] { parGen->exec(); }},
        {Btn_SNMP_Manager_Access, true, [this] { notInThisVersion(QStringLiteral("The SNMP Manager rules dialog")); }},
        {Btn_CAN_Rec_Frame, true, [this] { notInThisVersion(QStringLiteral("The CAN receive frames dialog")); }},
        {Btn_CAN_Send_Frame, true, [this] { notInThisVersion(QStringLiteral("The CAN send frames dialog")); }},
        {Btn_CreateBin, true, [this] { Update_Device(); }},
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
    Btn_Info->setToolTip(t.text(12));
    Btn_Opz->setToolTip(t.text(13));
    Btn_Close->setToolTip(t.text(14));
    Btn_New->setText(t.text(15));
    Btn_Open->setText(t.text(16));
    Btn_CreateBin->setText(t.text(17));
    Btn_Prm_Gen->setText(t.text(20));
    Btn_SNMP_Manager_Access->setText(t.text(21));
    Btn_New->setToolTip(t.text(27));
    Btn_Open->setToolTip(t.text(28));
    Btn_Prm_Gen->setToolTip(t.text(29));
    Btn_SNMP_Manager_Access->setToolTip(t.text(30));
    Btn_CreateBin->setToolTip(t.text(31));
    Btn_CAN_Rec_Frame->setText(t.text(39));
    Btn_CAN_Rec_Frame->setToolTip(t.text(40));
    Btn_CAN_Send_Frame->setText(t.text(41));
    Btn_CAN_Send_Frame->setToolTip(t.text(42));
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

void TFKalidoreFirmWare::notInThisVersion(const QString& what)
{
    m_messageBoxes.information(this, QStringLiteral("%1 is not part of this version of Kalidor yet.").arg(what));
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

void TFKalidoreFirmWare::Update_Device()
{
    const QString bank = bankFilePath(m_state.Project_Folder);
    const Status status = m_compiler.compileAndWrite(ProjectFiles::inFolder(m_state.Project_Folder), bank);
    if (!status) {
        m_messageBoxes.error(this, status.error());
        return;
    }
    notInThisVersion(QStringLiteral("The configuration image was written to %1.\n\nThe Update Device dialog")
                         .arg(QDir::toNativeSeparators(bank)));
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
