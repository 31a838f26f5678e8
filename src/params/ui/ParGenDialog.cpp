/*
 * Builds the dialog for the communication parameters: an SNMP manager group with four byte fields
 * each for address, mask and gateway plus a station name, and a CAN group with the bit rate. Each
 * show reads the parameters file into the fields. OK checks them with validateCommParams and
 * writes them back, while Cancel and Escape ask before dropping edits, going by Is_Change. The
 * twelve byte fields also form one chain, address then mask then gateway, which both the "." key
 * and the focus after a failed check follow. Every expand or collapse reruns Move_GroupBoxs, which
 * places groups and buttons and fixes the dialog's size.
 */
#include "params/ui/ParGenDialog.h"

#include "common/TextRules.h"
#include "params/CanBitRates.h"
#include "params/CommValidation.h"
#include "project/ProgramState.h"
#include "ui/MessageBoxes.h"
#include "ui/TitlePanel.h"
#include "ui/TypingLimit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace kalidor {

namespace {

// The client area is 312 wide, so each group is 296 wide with an 8-pixel margin on either side.
constexpr int ClientWidth = 312;
constexpr int GroupLeft = 8;
constexpr int FirstGroupTop = 70;
constexpr int GroupWidth = ClientWidth - 2 * GroupLeft;
constexpr int CollapsedHeight = 26;
constexpr int GroupGap = 6;
constexpr int ButtonGap = 13;
constexpr int BottomMargin = 54; // from the bottom of the CAN group to the bottom of the dialog
constexpr int FieldHeight = 24;
constexpr int ByteFieldWidth = 46;
constexpr int ByteFieldStep = 62;
constexpr int StationNameTypingLimit = 15;

// A hint of only blanks shows no tooltip at all.
void setHint(QWidget* widget, const QString& hint)
{
    // Entries no window uses hold a single blank in the text table, which is the case the trimming
    // catches.
    widget->setToolTip(trimBlanks(hint).isEmpty() ? QString() : hint);
}

QToolButton* groupButton(const QString& name, Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The button sits at the right end of the group's title line, x 268 in a group 296 wide; both
    // buttons of a group share this spot, and only one is shown at a time.
    button->setGeometry(GroupWidth - 28, 0, 22, 20);
    return button;
}

QLabel* label(const QString& name, QWidget* parent, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(12, top, GroupWidth - 24, 18);
    return label;
}

} // namespace

TFParGen::TFParGen(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : KalidorDialog(QStringLiteral("TFParGen"), state, messageBoxes, parent)
    , GB_SNMP_Manager(new QGroupBox(this))
    , GB_CAN(new QGroupBox(this))
    , Btn_OK(namedButton(QStringLiteral("Btn_OK")))
    , Btn_Cancel(namedButton(QStringLiteral("Btn_Cancel")))
{
    titlePanel()->setGeometry(0, 0, ClientWidth, 62);
    GB_SNMP_Manager->setObjectName(QStringLiteral("GB_SNMP_Manager"));
    GB_CAN->setObjectName(QStringLiteral("GB_CAN"));

    // The SNMP manager group: address, mask, gateway, station name.
    QWidget* snmp = GB_SNMP_Manager;
    L_SNMP_Manager_IP_Add = label(QStringLiteral("L_SNMP_Manager_IP_Add"), snmp, 26);
    L_SNMP_Manager_SM_Add = label(QStringLiteral("L_SNMP_Manager_SM_Add"), snmp, 76);
    CB_SNMP_Manager_En_GAT = new QCheckBox(snmp);
    CB_SNMP_Manager_En_GAT->setObjectName(QStringLiteral("CB_SNMP_Manager_En_GAT"));
    CB_SNMP_Manager_En_GAT->setGeometry(12, 124, GroupWidth - 24, 20);
    L_SNMP_Manager_Name_Station = label(QStringLiteral("L_SNMP_Manager_Name_Station"), snmp, 176);
    const int rowTops[3] = {44, 94, 146};
    const QString prefixes[3] = {QStringLiteral("E_IP%1_SNMP_Manager"), QStringLiteral("E_SM%1_SNMP_Manager"),
                                 QStringLiteral("E_GAT%1_SNMP_Manager")};
    std::array<QLineEdit*, 4>* rows[3] = {&E_IP, &E_SM, &E_GAT};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 4; ++i) {
            QLineEdit* field = addressField(prefixes[row].arg(i + 1), snmp);
            field->setGeometry(12 + i * ByteFieldStep, rowTops[row], ByteFieldWidth, FieldHeight);
            (*rows[row])[std::size_t(i)] = field;
            // The chain holds the byte fields in checking order (address 0..3, mask 4..7, gateway
            // 8..11), so row * 4 + i is the field number the validation reports.
            m_dotChain[std::size_t(row * 4 + i)] = field;
            if (i < 3) {
                // The dot fills the 16-pixel gap after a field (x 58 after the first) and joins
                // the group's content, so it hides when the group collapses.
                auto* dot = new QLabel(QStringLiteral("."), snmp);
                dot->setGeometry(12 + i * ByteFieldStep + ByteFieldWidth, rowTops[row], ByteFieldStep - ByteFieldWidth,
                                 FieldHeight);
                dot->setAlignment(Qt::AlignCenter);
                m_snmpContent.append(dot);
            }
        }
    }
    E_SNMP_Manager_Name_Station = new QLineEdit(snmp);
    E_SNMP_Manager_Name_Station->setObjectName(QStringLiteral("E_SNMP_Manager_Name_Station"));
    E_SNMP_Manager_Name_Station->setGeometry(12, 194, GroupWidth - 24, FieldHeight);
    m_stationNameLimit = new TypingLimit(E_SNMP_Manager_Name_Station, StationNameTypingLimit);
    Btn_SNMP_Manager_Collapse = groupButton(QStringLiteral("Btn_SNMP_Manager_Collapse"), Qt::UpArrow, snmp);
    Btn_SNMP_Manager_Expande = groupButton(QStringLiteral("Btn_SNMP_Manager_Expande"), Qt::DownArrow, snmp);
    // m_snmpContent is everything setSnmpGroupExpanded hides and shows; the group's two arrow
    // buttons stay out of it because they are toggled against each other.
    m_snmpContent << L_SNMP_Manager_IP_Add << L_SNMP_Manager_SM_Add << CB_SNMP_Manager_En_GAT
                  << L_SNMP_Manager_Name_Station << E_SNMP_Manager_Name_Station;
    for (QLineEdit* field : m_dotChain)
        m_snmpContent << field;

    // The CAN group: the bit rate.
    L_CAN_Baud = label(QStringLiteral("L_CAN_Baud"), GB_CAN, 26);
    CAN_Baud = new QComboBox(GB_CAN);
    CAN_Baud->setObjectName(QStringLiteral("CAN_Baud"));
    CAN_Baud->setGeometry(12, 44, 120, FieldHeight);
    for (const CanBitRate& rate : CanBitRates)
        CAN_Baud->addItem(QString::fromLatin1(rate.label));
    Btn_CAN_Collapse = groupButton(QStringLiteral("Btn_CAN_Collapse"), Qt::UpArrow, GB_CAN);
    Btn_CAN_Expande = groupButton(QStringLiteral("Btn_CAN_Expande"), Qt::DownArrow, GB_CAN);

    Btn_OK->setDefault(true);

    // Tab order: address, mask, the gateway switch, gateway, station name, then the rest.
    QList<QWidget*> order(E_IP.begin(), E_IP.end());
    order << QList<QWidget*>(E_SM.begin(), E_SM.end()) << CB_SNMP_Manager_En_GAT
          << QList<QWidget*>(E_GAT.begin(), E_GAT.end()) << E_SNMP_Manager_Name_Station << CAN_Baud << Btn_OK
          << Btn_Cancel;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // textChanged and currentIndexChanged also fire when fill sets values, which is why FormShow
    // clears the flag after filling. The checkbox is watched through clicked, which setChecked
    // does not send.
    const auto changed = [this] { Is_Change = true; };
    for (QLineEdit* field : m_dotChain)
        connect(field, &QLineEdit::textChanged, this, changed);
    connect(E_SNMP_Manager_Name_Station, &QLineEdit::textChanged, this, changed);
    connect(CB_SNMP_Manager_En_GAT, &QCheckBox::clicked, this, changed);
    connect(CAN_Baud, &QComboBox::currentIndexChanged, this, changed);
    connect(Btn_SNMP_Manager_Collapse, &QToolButton::clicked, this, [this] { setSnmpGroupExpanded(false); });
    connect(Btn_SNMP_Manager_Expande, &QToolButton::clicked, this, [this] { setSnmpGroupExpanded(true); });
    connect(Btn_CAN_Collapse, &QToolButton::clicked, this, [this] { setCanGroupExpanded(false); });
    connect(Btn_CAN_Expande, &QToolButton::clicked, this, [this] { setCanGroupExpanded(true); });
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);

    // What the fields show until a file was read for the first time.
    CommParams initial;
    initial.address = {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("5")};
    initial.stationName = QStringLiteral("0");
    fill(initial);
    // Each call also lays the dialog out, which needs the field geometry set above.
    setSnmpGroupExpanded(true);
    setCanGroupExpanded(true);
    Set_Lang();
}

QLineEdit* TFParGen::addressField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    field->installEventFilter(this);
    return field;
}

void TFParGen::Set_Lang()
{
    // Every other number here is the entry TextId names for the widget, such as 404 for the SNMP
    // manager group.
    setCaptions(400, 401);
    GB_SNMP_Manager->setTitle(text(404));
    L_SNMP_Manager_IP_Add->setText(text(405));
    L_SNMP_Manager_SM_Add->setText(text(406));
    CB_SNMP_Manager_En_GAT->setText(text(407));
    CB_SNMP_Manager_En_GAT->adjustSize(); // only the box and its caption toggle it
    L_SNMP_Manager_Name_Station->setText(text(408));
    setHint(Btn_SNMP_Manager_Collapse, text(414));
    setHint(Btn_SNMP_Manager_Expande, text(415));
    // Hints run four per row: address 416..419, mask 420..423, gateway 425..428; entry 424 between
    // them goes to the gateway switch.
    for (int i = 0; i < 4; ++i) {
        setHint(E_IP[std::size_t(i)], text(416 + i));
        setHint(E_SM[std::size_t(i)], text(420 + i));
        setHint(E_GAT[std::size_t(i)], text(425 + i));
    }
    setHint(CB_SNMP_Manager_En_GAT, text(424));
    setHint(E_SNMP_Manager_Name_Station, text(429));
    GB_CAN->setTitle(text(592));
    L_CAN_Baud->setText(text(593));
    setHint(CAN_Baud, text(594));
    Btn_OK->setText(text(402));
    Btn_Cancel->setText(text(403));
    setHint(Btn_OK, text(480));
    setHint(Btn_Cancel, text(481));
}

void TFParGen::showEvent(QShowEvent* event)
{
    KalidorDialog::showEvent(event);
    // FormShow runs on every show, so the fields are reread from the file each time rather than
    // kept from the last time.
    FormShow();
    // A dialog taller than the space above it never hides its title bar off the screen.
    if (const QScreen* screen = this->screen(); screen && frameGeometry().top() < screen->availableGeometry().top())
        move(x(), screen->availableGeometry().top());
}

void TFParGen::FormShow()
{
    const Result<CommParams> read = readCommParamsFile(state().ParGen_File);
    if (!read) {
        // The dialog still opens, with what the fields held before.
        messageBoxes().error(this, read.error());
        return;
    }
    fill(read.value());
    Move_GroupBoxs();
    // fill has just raised textChanged on every field; clearing the flag here makes only the
    // user's later edits count as changes.
    Is_Change = false;
    E_IP[0]->setFocus();
    E_IP[0]->selectAll();
}

void TFParGen::fill(const CommParams& params)
{
    for (std::size_t i = 0; i < 4; ++i) {
        E_IP[i]->setText(params.address[i]);
        E_SM[i]->setText(params.mask[i]);
        E_GAT[i]->setText(params.gateway[i]);
    }
    CB_SNMP_Manager_En_GAT->setChecked(params.gatewayEnabled);
    m_stationNameLimit->setText(E_SNMP_Manager_Name_Station, params.stationName);
    // An index outside the list (only a hand-edited file holds one) selects nothing.
    CAN_Baud->setCurrentIndex(
        params.canBitRateIndex >= 0 && params.canBitRateIndex < CAN_Baud->count() ? params.canBitRateIndex : -1);
}

CommParams TFParGen::params() const
{
    CommParams params;
    for (std::size_t i = 0; i < 4; ++i) {
        params.address[i] = E_IP[i]->text();
        params.mask[i] = E_SM[i]->text();
        params.gateway[i] = E_GAT[i]->text();
    }
    params.gatewayEnabled = CB_SNMP_Manager_En_GAT->isChecked();
    params.stationName = E_SNMP_Manager_Name_Station->text();
    // -1 when nothing is selected, which is what fill leaves after an index outside the list.
    params.canBitRateIndex = CAN_Baud->currentIndex();
    return params;
}

bool TFParGen::Controllo_Dati()
{
    // The check reads the fields as they stand now, against the current language's texts.
    const std::optional<ValidationFailure> failure = validateCommParams(params(), state().Text_Table);
    if (!failure)
        return true;
    messageBoxes().error(this, failure->message);
    // The chain of byte fields is numbered as the validation numbers them.
    static_assert(std::tuple_size_v<decltype(m_dotChain)> == CommField::Count);
    // A field number outside the chain only shows the message.
    if (failure->field < 0 || failure->field >= CommField::Count)
        return false;
    // A field in a collapsed group is hidden and cannot take focus, so it is left alone; the
    // message was already shown.
    if (QLineEdit* field = m_dotChain[std::size_t(failure->field)]; field->isVisible()) {
        field->setFocus();
        field->selectAll();
    }
    return false;
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    // Only checked fields are written; a failed write keeps the dialog open with the user's edits.
    const Status saved = writeCommParamsFile(state().ParGen_File, params());
    if (!saved) {
        messageBoxes().error(this, saved.error());
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick()
{
    // Without edits the dialog closes at once; with edits entry 469 asks, and a refusal keeps it
    // open.
    if (Is_Change && !messageBoxes().question(this, text(469)))
        return;
    // done is called directly because reject() calls back into this method.
    done(QDialog::Rejected);
}

void TFParGen::reject()
{
    // QDialog calls reject on Escape, so Escape asks the same discard question as Cancel.
    Btn_CancelClick();
}

void TFParGen::closeEvent(QCloseEvent* event)
{
    // Closing the window from its title bar rejects straight away, without the discard question.
    done(QDialog::Rejected);
    event->accept();
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event)
{
    // Any other event, and any key that does not type a ".", goes on to the dialog's usual
    // filtering.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != QLatin1String("."))
        return KalidorDialog::eventFilter(watched, event);
    // "." never enters a byte field: it moves on to the next one (and does nothing in the last).
    const auto at = std::find(m_dotChain.begin(), m_dotChain.end(), watched);
    // The chain crosses rows: after the fourth address byte "." goes to the first mask byte, and
    // after the fourth mask byte to the first gateway byte.
    if (at != m_dotChain.end() && at + 1 != m_dotChain.end()) {
        QLineEdit* next = *(at + 1);
        // A next field that is hidden or disabled takes no focus, yet the key is still swallowed.
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            next->selectAll();
        }
    }
    return true;
}

void TFParGen::setSnmpGroupExpanded(bool expanded)
{
    GB_SNMP_Manager_Visible = expanded;
    // A collapsed group keeps none of its fields reachable: what cannot be seen takes no focus.
    for (QWidget* widget : m_snmpContent)
        widget->setVisible(expanded);
    Btn_SNMP_Manager_Collapse->setVisible(expanded);
    Btn_SNMP_Manager_Expande->setVisible(!expanded);
    GB_SNMP_Manager->setFlat(!expanded); // a collapsed group is its title line alone
    // The group's height changes, so everything below it and the dialog's own size are recomputed.
    Move_GroupBoxs();
}

void TFParGen::setCanGroupExpanded(bool expanded)
{
    GB_CAN_Visible = expanded;
    L_CAN_Baud->setVisible(expanded);
    CAN_Baud->setVisible(expanded);
    Btn_CAN_Collapse->setVisible(expanded);
    Btn_CAN_Expande->setVisible(!expanded);
    GB_CAN->setFlat(!expanded);
    Move_GroupBoxs();
}

void TFParGen::Move_GroupBoxs()
{
    // An open group ends 15 below its station name field: bottom() is top + height - 1, so 194 +
    // 24 - 1 + 1 + 15 gives 233.
    const int snmpHeight =
        GB_SNMP_Manager_Visible ? E_SNMP_Manager_Name_Station->geometry().bottom() + 1 + 15 : CollapsedHeight;
    GB_SNMP_Manager->setGeometry(GroupLeft, FirstGroupTop, GroupWidth, snmpHeight);
    // With both groups open the CAN group starts at 70 + 233 + 6 = 309; with the SNMP group
    // collapsed, at 102.
    const int canTop = FirstGroupTop + snmpHeight + GroupGap;
    // Open, the CAN group ends 15 below its combo box: 44 + 24 + 15 = 83.
    const int canHeight = GB_CAN_Visible ? CAN_Baud->geometry().bottom() + 1 + 15 : CollapsedHeight;
    GB_CAN->setGeometry(GroupLeft, canTop, GroupWidth, canHeight);
    const int canBottom = canTop + canHeight;
    constexpr int buttonWidth = 90;
    constexpr int buttonHeight = 28;
    // Cancel sits at the right margin (x 214) and OK 6 to its left (x 118), both 13 below the CAN
    // group.
    Btn_Cancel->setGeometry(ClientWidth - GroupLeft - buttonWidth, canBottom + ButtonGap, buttonWidth, buttonHeight);
    Btn_OK->setGeometry(ClientWidth - GroupLeft - 2 * buttonWidth - 6, canBottom + ButtonGap, buttonWidth,
                        buttonHeight);
    // The height is 392 + 54 = 446 with both groups open and 128 + 54 = 182 with both collapsed;
    // the user cannot resize it.
    setFixedSize(ClientWidth, canBottom + BottomMargin);
}

} // namespace kalidor
