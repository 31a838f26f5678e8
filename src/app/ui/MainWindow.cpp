#include "app/ui/MainWindow.h"

#include "app/ProgramState.h"
#include "app/SettingsFile.h"
#include "app/StartUp.h"
#include "app/ui/MessageBoxes.h"
#include "app/ui/TitlePanel.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kalidor {

namespace {

constexpr QSize ClientSize(694, 484);

QLabel* namedLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

TFKalidoreFirmWare::TFKalidoreFirmWare(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_messageBoxes(messageBoxes)
    , m_titlePanel(new TitlePanel(state.SW_Code, this))
    , L_Begin(namedLabel(QStringLiteral("L_Begin"), this))
    , L_Name_Conf(namedLabel(QStringLiteral("L_Name_Conf"), this))
    , L_Name_Conf_L2(namedLabel(QStringLiteral("L_Name_Conf_L2"), this))
{
    setObjectName(QStringLiteral("TFKalidoreFirmWare"));
    setWindowTitle(m_state.Window_Title);
    m_titlePanel->setDescription(m_state.SW_Desc);

    auto* configurationBox = new QFrame(this);
    configurationBox->setObjectName(QStringLiteral("P_Name_Conf"));
    configurationBox->setFrameShape(QFrame::StyledPanel);
    auto* boxLayout = new QVBoxLayout(configurationBox);
    QFont boxFont = L_Name_Conf->font();
    boxFont.setBold(true);
    L_Name_Conf->setFont(boxFont);
    L_Name_Conf_L2->setFont(boxFont);
    boxLayout->addWidget(L_Name_Conf);
    boxLayout->addWidget(L_Name_Conf_L2);

    auto* beginRow = new QHBoxLayout;
    beginRow->addWidget(L_Begin, 0, Qt::AlignVCenter);
    beginRow->addWidget(configurationBox, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titlePanel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addLayout(beginRow);
    body->addStretch(1);
    layout->addLayout(body, 1);

    setFixedSize(ClientSize);
    showActiveConfiguration();
    Set_Lang();
}

void TFKalidoreFirmWare::Set_Lang()
{
    L_Begin->setText(m_state.Text_Table.text(0));
}

void TFKalidoreFirmWare::showActiveConfiguration()
{
    const ActiveConfigurationText lines = activeConfigurationText(m_state);
    L_Name_Conf->setText(lines.firstLine);
    L_Name_Conf_L2->setText(lines.secondLine);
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
