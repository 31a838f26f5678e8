/*
 * Implements the dialog that edits the communication parameters in ParGen.xml. The constructor
 * builds two collapsible groups: the twelve byte fields, gateway switch and station name, and the
 * CAN bit rate list. It also wires change tracking and fills the fields with defaults. Each time
 * the dialog is shown, loadOnShow reads the file into the fields through fill. OK reads them back
 * through params, checks them with validateCommParams and saves. Cancel asks before discarding
 * once m_changed is set.
 */
#include "comm/ui/CommParamsDialog.h"

#include "comm/CommValidation.h"
#include "common/TextRules.h"
#include "device/CanBitRates.h"
#include "device/DeviceDefaults.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "widgets/CollapsibleGroup.h"
#include "widgets/DotKeyChain.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainText.h"
#include "widgets/TitlePanel.h"
#include "widgets/TypingLimit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalidor {

namespace {

// The dialog's measures with the default font and the English texts.
constexpr int ClientWidth = 312;
constexpr int GroupGap = 6;
constexpr int FieldHeight = 24;
constexpr int ByteFieldWidth = 46;
constexpr int DotWidth = 16;
constexpr int BitRateWidth = 120;
constexpr QSize DialogButton(90, 28);
// The station name field accepts at most 15 typed characters; applyTexts shows this number in the
// field's hint.
constexpr int StationNameTypingLimit = 15;

// A hint of only blanks shows no tooltip at all.
void setHint(QWidget* widget, const QString& hint)
{
    setPlainToolTip(widget, trimBlanks(hint).isEmpty() ? QString() : hint);
}

QLabel* namedLabel(const QString& name, QWidget* parent)
{
    auto* label = plainLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

CommParamsDialog::CommParamsDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : KalidorDialog(QStringLiteral("TFParGen"), state, messageBoxes, parent)
    , GB_SNMP_Manager(new CollapsibleGroup(QStringLiteral("GB_SNMP_Manager"),
                                           QStringLiteral("Btn_SNMP_Manager_Collapse"),
                                           QStringLiteral("Btn_SNMP_Manager_Expande"), this))
    , GB_CAN(new CollapsibleGroup(QStringLiteral("GB_CAN"), QStringLiteral("Btn_CAN_Collapse"),
                                  QStringLiteral("Btn_CAN_Expande"), this))
    , Btn_OK(namedButton(QStringLiteral("Btn_OK")))
    , Btn_Cancel(namedButton(QStringLiteral("Btn_Cancel")))
{
    // The SNMP manager group: address, mask, gateway, station name.
    QWidget* snmp = GB_SNMP_Manager->body();
    L_SNMP_Manager_IP_Add = namedLabel(QStringLiteral("L_SNMP_Manager_IP_Add"), snmp);
    L_SNMP_Manager_SM_Add = namedLabel(QStringLiteral("L_SNMP_Manager_SM_Add"), snmp);
    CB_SNMP_Manager_En_GAT = new QCheckBox(snmp);
    CB_SNMP_Manager_En_GAT->setObjectName(QStringLiteral("CB_SNMP_Manager_En_GAT"));
    L_SNMP_Manager_Name_Station = namedLabel(QStringLiteral("L_SNMP_Manager_Name_Station"), snmp);
    // The %1 takes the byte's number 1..4, so the first address field is named E_IP1_SNMP_Manager.
    const QString prefixes[3] = {QStringLiteral("E_IP%1_SNMP_Manager"), QStringLiteral("E_SM%1_SNMP_Manager"),
                                 QStringLiteral("E_GAT%1_SNMP_Manager")};
    std::array<QLineEdit*, 4>* fieldRows[3] = {&E_IP, &E_SM, &E_GAT};
    QHBoxLayout* byteRows[3];
    for (int row = 0; row < 3; ++row) {
        byteRows[row] = new QHBoxLayout;
        byteRows[row]->setSpacing(0);
        for (int i = 0; i < 4; ++i) {
            QLineEdit* field = addressField(prefixes[row].arg(i + 1), snmp);
            field->setFixedSize(ByteFieldWidth, FieldHeight);
            (*fieldRows[row])[std::size_t(i)] = field;
            // m_dotChain holds the fields row by row: address 0..3, mask 4..7, gateway 8..11. This
            // matches the CommField numbers that validateInput uses to focus a failed field.
            m_dotChain[std::size_t(row * 4 + i)] = field;
            byteRows[row]->addWidget(field);
            // Dots go only between neighbouring fields, three per row.
            if (i < 3) {
                auto* dot = new QLabel(QStringLiteral("."), snmp);
                dot->setFixedWidth(DotWidth);
                dot->setAlignment(Qt::AlignCenter);
                byteRows[row]->addWidget(dot);
            }
        }
        // The stretch keeps the fixed-width fields at the left when the group is wider than the
        // row.
        byteRows[row]->addStretch(1);
    }
    E_SNMP_Manager_Name_Station = new QLineEdit(snmp);
    E_SNMP_Manager_Name_Station->setObjectName(QStringLiteral("E_SNMP_Manager_Name_Station"));
    E_SNMP_Manager_Name_Station->setFixedHeight(FieldHeight);
    // fill sets the station name through this TypingLimit rather than on the line edit directly.
    m_stationNameLimit = new TypingLimit(E_SNMP_Manager_Name_Station, StationNameTypingLimit);
    L_SNMP_Manager_IP_Add->setBuddy(E_IP[0]);
    L_SNMP_Manager_SM_Add->setBuddy(E_SM[0]);
    L_SNMP_Manager_Name_Station->setBuddy(E_SNMP_Manager_Name_Station);

    auto* snmpLayout = new QVBoxLayout(snmp);
    snmpLayout->setContentsMargins(12, 4, 12, 10);
    snmpLayout->setSpacing(2);
    snmpLayout->addWidget(L_SNMP_Manager_IP_Add);
    snmpLayout->addLayout(byteRows[0]);
    snmpLayout->addSpacing(6);
    snmpLayout->addWidget(L_SNMP_Manager_SM_Add);
    snmpLayout->addLayout(byteRows[1]);
    snmpLayout->addSpacing(6);
    // Only the box and its caption toggle the gateway, not the empty space beside them.
    snmpLayout->addWidget(CB_SNMP_Manager_En_GAT, 0, Qt::AlignLeft);
    snmpLayout->addLayout(byteRows[2]);
    snmpLayout->addSpacing(6);
    snmpLayout->addWidget(L_SNMP_Manager_Name_Station);
    snmpLayout->addWidget(E_SNMP_Manager_Name_Station);

    // The CAN group: the bit rate.
    QWidget* can = GB_CAN->body();
    L_CAN_Baud = namedLabel(QStringLiteral("L_CAN_Baud"), can);
    CAN_Baud = new QComboBox(can);
    CAN_Baud->setObjectName(QStringLiteral("CAN_Baud"));
    CAN_Baud->setMinimumWidth(BitRateWidth);
    for (const CanBitRate& rate : CanBitRates)
        CAN_Baud->addItem(QString::fromLatin1(rate.label));
    L_CAN_Baud->setBuddy(CAN_Baud);
    auto* canLayout = new QVBoxLayout(can);
    canLayout->setContentsMargins(12, 4, 12, 10);
    canLayout->setSpacing(2);
    canLayout->addWidget(L_CAN_Baud);
    canLayout->addWidget(CAN_Baud, 0, Qt::AlignLeft);

    for (QPushButton* button : {Btn_OK, Btn_Cancel})
        button->setMinimumSize(DialogButton);
    Btn_OK->setDefault(true);

    auto* content = new QVBoxLayout;
    content->setSpacing(GroupGap);
    content->addWidget(GB_SNMP_Manager);
    content->addWidget(GB_CAN);
    content->addSpacing(7);
    layOutWithButtons(content, {Btn_OK, Btn_Cancel});
    content->setContentsMargins(8, 8, 8, 12);
    // The dialog is as large as its content: it shrinks and grows with the groups, from its top
    // edge, and with a longer language.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The minimum is the client width less the content margins of 8 on each side: 312 - 16 = 296.
    GB_SNMP_Manager->setMinimumWidth(ClientWidth - 16);

    new DotKeyChain(QList<QLineEdit*>(m_dotChain.begin(), m_dotChain.end()), this);

    // Tab order: address, mask, the gateway switch, gateway, station name, then the rest.
    QList<QWidget*> order(E_IP.begin(), E_IP.end());
    order << QList<QWidget*>(E_SM.begin(), E_SM.end()) << CB_SNMP_Manager_En_GAT
          << QList<QWidget*>(E_GAT.begin(), E_GAT.end()) << E_SNMP_Manager_Name_Station << CAN_Baud << Btn_OK
          << Btn_Cancel;
    // Each pair links one widget to the next, so Tab walks the list in order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // fill's setText calls also emit textChanged, so loadOnShow clears the flag again after a
    // successful read.
    const auto changed = [this] { m_changed = true; };
    for (QLineEdit* field : m_dotChain)
        connect(field, &QLineEdit::textChanged, this, changed);
    connect(E_SNMP_Manager_Name_Station, &QLineEdit::textChanged, this, changed);
    // clicked, unlike toggled, is not emitted by setChecked, so fill does not mark the gateway
    // switch as changed.
    connect(CB_SNMP_Manager_En_GAT, &QCheckBox::clicked, this, changed);
    connect(CAN_Baud, &QComboBox::currentIndexChanged, this, changed);
    connect(GB_SNMP_Manager, &CollapsibleGroup::expandRequested, this, &CommParamsDialog::setSnmpGroupExpanded);
    connect(GB_CAN, &CollapsibleGroup::expandRequested, this, &CommParamsDialog::setCanGroupExpanded);
    connect(Btn_OK, &QPushButton::clicked, this, &CommParamsDialog::okClicked);
    connect(Btn_Cancel, &QPushButton::clicked, this, &CommParamsDialog::cancelClicked);

    // What the fields show until a file was read for the first time.
    CommParams initial;
    // Before any file is read, the fields show DialogAddress and the station name "0", not the
    // file defaults of CommParams.
    initial.address = octetTexts(DeviceDefaults::DialogAddress);
    initial.stationName = QStringLiteral("0");
    fill(initial);
    applyTexts();
}

QLineEdit* CommParamsDialog::addressField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

void CommParamsDialog::applyTexts()
{
    setCaptions(400, 401);
    // Group titles are shown trimmed: the stored texts keep blanks around them.
    GB_SNMP_Manager->setTitle(trimBlanks(text(TextId::SnmpManagerGroup)));
    L_SNMP_Manager_IP_Add->setText(text(TextId::AddressLabel));
    L_SNMP_Manager_SM_Add->setText(text(TextId::MaskLabel));
    CB_SNMP_Manager_En_GAT->setText(text(TextId::GatewayCheckBox));
    L_SNMP_Manager_Name_Station->setText(text(TextId::StationNameLabel));
    setHint(GB_SNMP_Manager->collapseButton(), text(TextId::CollapseHint));
    setHint(GB_SNMP_Manager->expandButton(), text(TextId::ExpandHint));
    for (int i = 0; i < 4; ++i) {
        setHint(E_IP[std::size_t(i)], text(TextId::AddressByteHint + i));
        setHint(E_SM[std::size_t(i)], text(TextId::MaskByteHint + i));
        setHint(E_GAT[std::size_t(i)], text(TextId::GatewayByteHint + i));
    }
    setHint(CB_SNMP_Manager_En_GAT, text(TextId::GatewayHint));
    // The limit text wraps the number in two language texts, e.g. before + "15" + after. The
    // station name's hint repeats it in parentheses.
    const QString limit =
        text(TextId::TypingLimitBefore) + QString::number(m_stationNameLimit->limit()) + text(TextId::TypingLimitAfter);
    m_stationNameLimit->setLimitText(limit);
    setHint(E_SNMP_Manager_Name_Station, text(TextId::StationNameHint) + QStringLiteral(" (") + limit + u')');
    GB_CAN->setTitle(trimBlanks(text(TextId::CanGroup)));
    L_CAN_Baud->setText(text(TextId::BitRateLabel));
    setHint(CAN_Baud, text(TextId::BitRateHint));
    Btn_OK->setText(text(TextId::CommunicationOk));
    Btn_Cancel->setText(text(TextId::CommunicationCancel));
    setHint(Btn_OK, text(TextId::CommunicationOkHint));
    setHint(Btn_Cancel, text(TextId::CommunicationCancelHint));
}

void CommParamsDialog::showEvent(QShowEvent* event)
{
    KalidorDialog::showEvent(event);
    // The file is reread on every showing, so edits left from an earlier showing are replaced by
    // the file's current content.
    loadOnShow();
    // A dialog taller than the space above it never hides its title bar off the screen.
    if (const QScreen* screen = this->screen(); screen && frameGeometry().top() < screen->availableGeometry().top())
        move(x(), screen->availableGeometry().top());
}

void CommParamsDialog::loadOnShow()
{
    forgetUnreadFile();
    const Result<CommParams> read = readCommParamsFile(state().parGenFile);
    if (!read) {
        // The dialog still opens, with what the fields held before; OK keeps the file aside.
        reportUnreadFile(read.error());
        return;
    }
    // The layout is applied again after fill, so the fixed-size dialog fits the new texts.
    fill(read.value());
    relayOutGroups();
    // Unreadable elements still fill their fields with the defaults. They are reported together:
    // the path, then a line with all of them separated by commas.
    if (!read.value().unreadableElements.isEmpty()) {
        reportUnreadFile(QDir::toNativeSeparators(state().parGenFile) + u'\n' + text(TextId::UnreadableElement) +
                         read.value().unreadableElements.join(QStringLiteral(", ")));
    }
    m_changed = false;
    // Selecting the first address byte lets typing replace it at once.
    E_IP[0]->setFocus();
    E_IP[0]->selectAll();
}

void CommParamsDialog::fill(const CommParams& params)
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

CommParams CommParamsDialog::params() const
{
    // Starting from a default record leaves unreadableElements empty. So validateInput never fails
    // on the file's unreadable elements once they are shown in the fields.
    CommParams params;
    for (std::size_t i = 0; i < 4; ++i) {
        params.address[i] = E_IP[i]->text();
        params.mask[i] = E_SM[i]->text();
        params.gateway[i] = E_GAT[i]->text();
    }
    params.gatewayEnabled = CB_SNMP_Manager_En_GAT->isChecked();
    params.stationName = E_SNMP_Manager_Name_Station->text();
    // currentIndex is -1 when nothing is selected, and that value is what gets saved.
    params.canBitRateIndex = CAN_Baud->currentIndex();
    return params;
}

bool CommParamsDialog::validateInput()
{
    const std::optional<ValidationFailure> failure = validateCommParams(params(), state().texts);
    if (!failure)
        return true;
    messageBoxes().error(this, failure->message);
    // The chain of byte fields is numbered as the validation numbers them.
    static_assert(std::tuple_size_v<decltype(m_dotChain)> == CommField::Count);
    // StationName equals Count (12), so it has to be handled before the range check below, which
    // would drop it.
    if (failure->field == CommField::StationName) {
        E_SNMP_Manager_Name_Station->setFocus();
        return false;
    }
    // Field -1, or any number outside the chain, gets the message but no focus.
    if (failure->field < 0 || failure->field >= CommField::Count)
        return false;
    // A field inside a collapsed group is hidden, so it is not focused.
    if (QLineEdit* field = m_dotChain[std::size_t(failure->field)]; field->isVisible()) {
        field->setFocus();
        field->selectAll();
    }
    return false;
}

void CommParamsDialog::okClicked()
{
    if (!validateInput())
        return;
    const QString& path = state().parGenFile;
    // The dialog closes only when saveDialogFile returns true; otherwise it stays open with the
    // entered values.
    if (saveDialogFile(path, [&] { return writeCommParamsFile(path, params()); }))
        accept();
}

void CommParamsDialog::cancelClicked()
{
    // An unchanged dialog closes without asking. With changes, answering no keeps the dialog open.
    if (m_changed && !messageBoxes().question(this, text(TextId::DiscardChanges)))
        return;
    done(QDialog::Rejected);
}

// QDialog calls reject on Escape, so Escape asks the same question as Cancel.
void CommParamsDialog::reject()
{
    cancelClicked();
}

void CommParamsDialog::closeEvent(QCloseEvent* event)
{
    // Closing the window closes the dialog at once, without the discard question that Cancel and
    // Escape ask.
    done(QDialog::Rejected);
    event->accept();
}

void CommParamsDialog::setSnmpGroupExpanded(bool expanded)
{
    GB_SNMP_Manager->setExpanded(expanded);
    // Re-laying out after each toggle resizes the dialog to the group's new height.
    relayOutGroups();
}

void CommParamsDialog::setCanGroupExpanded(bool expanded)
{
    GB_CAN->setExpanded(expanded);
    relayOutGroups();
}

// activate applies the fixed-size constraint right away, so the dialog's size follows the groups
// during this call.
void CommParamsDialog::relayOutGroups()
{
    // The layout places the groups one under the other and fits the dialog to them; the window
    // keeps its top edge and grows or shrinks at the bottom.
    layout()->activate();
}

} // namespace kalidor
