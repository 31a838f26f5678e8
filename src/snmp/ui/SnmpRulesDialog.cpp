/*
 * Adds Try Rule to the SNMP rules table, together with hints and name-to-number conversion for OID
 * cells. tryRule builds an SnmpTryConversation from the current row. follow then asks the
 * conversation's questions in message boxes and hands each request to the runner. answered feeds
 * the reply back into follow until endTry writes the findings. MIB names come from the shared
 * NetSnmpMibs loader, which is started at each showing; mibsLoaded refreshes the hint and reports
 * the loader's problems. m_turned carries a converted name from the edit filter to the status
 * message shown after the edit.
 */
#include "snmp/ui/SnmpRulesDialog.h"

#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "project/SettingsFile.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpRulesTable.h"
#include "snmp/ui/SnmpExchangeRunner.h"
#include "snmpclient/NetSnmpClient.h"
#include "snmpclient/NetSnmpMibs.h"
#include "tables/ui/RuleTableView.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainText.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalidor {

namespace {

// The MIB problems shown at most, before the rest is only counted.
constexpr int ShownMibProblems = 12;

// One key sequence serves both the action's shortcut and the button's tooltip, so the two always
// agree.
const QKeySequence TryKeys(Qt::CTRL | Qt::Key_T);

} // namespace

// A client given here takes the place of a new NetSnmpClient; the runner keeps the pointer.
SnmpRulesDialog::SnmpRulesDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent,
                                 std::shared_ptr<SnmpClient> client)
    : RuleTableDialog(snmpRulesTable(), state, messageBoxes, parent)
    , m_runner(std::make_unique<SnmpExchangeRunner>(client ? std::move(client) : std::make_shared<NetSnmpClient>()))
    , Btn_TryRule(new QPushButton(this))
    , L_TryPort(plainLabel(this))
    , E_TryPort(new QLineEdit(this))
    , L_TryValue(plainLabel(this))
    , E_TryValue(new QLineEdit(this))
    , CB_TryInform(new QCheckBox(this))
    , PB_Try(new QProgressBar(this))
    , L_TryResult(new QLabel(this))
{
    // Object names make the widgets findable by name, in the same way that this constructor finds
    // the base dialog's Btn_InsRow.
    Btn_TryRule->setObjectName(QStringLiteral("Btn_TryRule"));
    L_TryPort->setObjectName(QStringLiteral("L_TryPort"));
    L_TryValue->setObjectName(QStringLiteral("L_TryValue"));
    E_TryPort->setObjectName(QStringLiteral("E_TryPort"));
    E_TryValue->setObjectName(QStringLiteral("E_TryValue"));
    CB_TryInform->setObjectName(QStringLiteral("CB_TryInform"));
    PB_Try->setObjectName(QStringLiteral("PB_Try"));
    L_TryResult->setObjectName(QStringLiteral("L_TryResult"));
    // The button never becomes the default button when it takes focus, so Enter elsewhere in the
    // dialog does not try a rule.
    Btn_TryRule->setAutoDefault(false);
    // The validator accepts an empty field while it is being edited; tryRule then reads such a
    // field as 0 through toUInt.
    E_TryPort->setValidator(new QIntValidator(1, 65535, E_TryPort));
    E_TryPort->setPlaceholderText(QStringLiteral("161"));
    // The width fits six digit widths plus a 16-pixel margin, which is room for any port up to
    // 65535.
    E_TryPort->setMaximumWidth(E_TryPort->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    L_TryPort->setBuddy(E_TryPort);
    L_TryValue->setBuddy(E_TryValue);
    PB_Try->setRange(0, 0); // busy: the time of an answer is not known
    PB_Try->setTextVisible(false);
    PB_Try->setMaximumWidth(120);
    // The bar stays hidden until follow starts an exchange.
    PB_Try->hide();
    L_TryResult->setTextFormat(Qt::PlainText);
    L_TryResult->setWordWrap(true);
    // Room for an answer and its verdict from the start, so the table does not jump.
    L_TryResult->setMinimumHeight(L_TryResult->fontMetrics().lineSpacing() * 3);
    // The answer can be selected, so the user can copy it.
    L_TryResult->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* tools = new QHBoxLayout;
    tools->addWidget(Btn_TryRule);
    tools->addWidget(L_TryPort);
    tools->addWidget(E_TryPort);
    tools->addWidget(L_TryValue);
    tools->addWidget(E_TryValue, 1);
    tools->addWidget(CB_TryInform);
    tools->addWidget(PB_Try);
    addUnderTable(tools);
    addUnderTable(L_TryResult);

    // In the tab order where they stand: after the table, before the row buttons.
    const QList<QWidget*> chain{&table(),   Btn_TryRule,  E_TryPort,
                                E_TryValue, CB_TryInform, findChild<QPushButton*>(QStringLiteral("Btn_InsRow"))};
    // Each widget is linked to the next one: table, button, port, value, Inform, then the base
    // dialog's insert-row button.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));

    connect(Btn_TryRule, &QPushButton::clicked, this, &SnmpRulesDialog::tryRule);
    // Enter in the port or value field tries, as the button next to them.
    for (QLineEdit* field : {E_TryPort, E_TryValue})
        connect(field, &QLineEdit::returnPressed, Btn_TryRule, &QPushButton::click);
    // The action belongs to the dialog with WidgetWithChildrenShortcut, so Ctrl+T works wherever
    // the focus is inside this window. Going through click() means that a disabled button, as
    // during a try, ignores the shortcut as it ignores Enter.
    auto* tryAction = new QAction(this);
    tryAction->setShortcut(TryKeys);
    tryAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(tryAction, &QAction::triggered, Btn_TryRule, &QPushButton::click);
    addAction(tryAction);
    // The runner emits on this thread, so answered may touch the widgets directly.
    connect(m_runner.get(), &SnmpExchangeRunner::answered, this, &SnmpRulesDialog::answered);
    connect(&NetSnmpMibs::instance(), &NetSnmpMibs::loadFinished, this, &SnmpRulesDialog::mibsLoaded);

    // The table asks for the hint of any cell; only OID cells get one.
    setCellHint([this](const RuleRow& row, int column, const TextTable& texts) { return oidHint(row, column, texts); });
    // Every typed cell text passes through the filter before it is stored, so a MIB name can be
    // replaced by its number.
    model().setEditFilter([this](int, int column, const QString& text) { return turnNameIntoNumber(column, text); });
    // After the edit is stored (and can be undone), the user is told what became of the name.
    connect(&model(), &RuleTableModel::cellEdited, this, [this] {
        // std::exchange empties m_turned, so one conversion is reported once and never again after
        // a later edit.
        if (!m_turned.isEmpty())
            showStatus(text(TextId::OidNameTurned) + std::exchange(m_turned, QString()));
    });
    applyTexts();
}

SnmpRulesDialog::~SnmpRulesDialog() = default;

void SnmpRulesDialog::applyTexts()
{
    // The base texts come first; the Try widgets follow.
    RuleTableDialog::applyTexts();
    Btn_TryRule->setText(text(TextId::TryRule));
    setPlainToolTip(Btn_TryRule, text(TextId::TryRuleHint) +
                                     QStringLiteral(" (%1)").arg(TryKeys.toString(QKeySequence::NativeText)));
    L_TryPort->setText(text(TextId::TryPort));
    setPlainToolTip(E_TryPort, text(TextId::TryPortHint));
    L_TryValue->setText(text(TextId::TryValue));
    setPlainToolTip(E_TryValue, text(TextId::TryValueHint));
    CB_TryInform->setText(text(TextId::TryInform));
    setPlainToolTip(CB_TryInform, text(TextId::TryInformHint));
    // An answer in the former language is not left beside the new texts.
    clearTryResult();
}

void SnmpRulesDialog::clearTryResult()
{
    // A running try keeps its busy line, so that its answer is not wiped while it is awaited.
    if (!trying())
        L_TryResult->clear();
}

void SnmpRulesDialog::showEvent(QShowEvent* event)
{
    RuleTableDialog::showEvent(event);
    // Each opening starts without the answer of an earlier one: the table may have changed since.
    clearTryResult();
    // MIB files added since the last opening are read now, on the loader thread: the names come
    // when it ends (mibsLoaded), the window is usable meanwhile.
    NetSnmpMibs::instance().startLoad(state().mibFolders(), state().texts);
    // While the load runs, the OID hint says the MIBs are being read.
    showOidHint();
}

void SnmpRulesDialog::mibsLoaded()
{
    // Problems of a load that ends after the window closed are told at the next opening.
    if (!isVisible() || NetSnmpMibs::instance().loading())
        return;
    // Nothing is shown while loading() still holds, because the hint would then only say that the
    // MIBs are being read.
    showOidHint();
    const QStringList problems = NetSnmpMibs::instance().takeProblems();
    if (problems.isEmpty())
        return;
    // With 15 problems, the first 12 are listed and a last line "... (3)" counts the rest.
    QStringList shown = problems.mid(0, ShownMibProblems);
    if (problems.size() > ShownMibProblems)
        shown.append(QStringLiteral("... (%1)").arg(problems.size() - ShownMibProblems));
    messageBoxes().warning(this, text(TextId::MibProblems) + u'\n' + shown.join(u'\n'));
}

void SnmpRulesDialog::showOidHint()
{
    const TableCell current = table().currentCell();
    // Only an OID cell has a hint to show again.
    if (current.column == SnmpColumn::OID)
        showStatus(model().cellHint(current.row, current.column));
}

bool SnmpRulesDialog::trying() const
{
    return m_runner->running();
}

QString SnmpRulesDialog::tryResult() const
{
    return L_TryResult->text();
}

QString SnmpRulesDialog::oidHint(const RuleRow& row, int column, const TextTable& texts) const
{
    if (column != SnmpColumn::OID)
        return QString();
    const QString& oid = cell(row, column);
    NetSnmpMibs& mibs = NetSnmpMibs::instance();
    // While the MIBs are read, no lookup is tried and the hint says so.
    if (mibs.loading())
        return texts.text(TextId::MibsReading);
    // A numeric OID is named from the MIBs; any other text is taken as a name and shown with the
    // number it stands for. When neither lookup finds anything, the hint is empty.
    if (!oidNumbers(oid).isEmpty()) {
        const QString name = mibs.nameOf(oid);
        return name.isEmpty() ? QString() : texts.text(TextId::OidNameHint) + name;
    }
    const std::optional<QString> numeric = mibs.numericOf(oid);
    return numeric ? texts.text(TextId::OidNameHint) + oid.trimmed() + QStringLiteral(" = ") + *numeric : QString();
}

QString SnmpRulesDialog::turnNameIntoNumber(int column, const QString& typed)
{
    // Other columns, numeric OIDs and unknown names are all stored exactly as typed.
    if (column != SnmpColumn::OID || !oidNumbers(typed).isEmpty())
        return typed;
    const std::optional<QString> numeric = NetSnmpMibs::instance().numericOf(typed);
    if (!numeric)
        return typed;
    // The name and its number are kept for the status message shown after cellEdited.
    m_turned = typed.trimmed() + QStringLiteral(" = ") + *numeric;
    return *numeric;
}

void SnmpRulesDialog::tryRule()
{
    // A second try is refused while one waits for its agent; the button is disabled too, but
    // tryRule is public.
    if (trying())
        return;
    const int row = table().currentCell().row;
    // The port text goes through toUInt, so an empty field passes 0, and the validator keeps the
    // value within std::uint16_t.
    const Result<RuleTry> tried =
        ruleTryOf(model().rowRange(row, row).first(), std::uint16_t(E_TryPort->text().toUInt()), state().texts);
    if (!tried) {
        // A row that cannot be tried shows its error beside its number and leaves the last
        // conversation and m_row as they were.
        L_TryResult->setText(text(TextId::TableRow) + QString::number(row) + QStringLiteral(": ") + tried.error());
        return;
    }
    m_row = row;
    // The engine ID is fetched through a lambda, so state is read only when the conversation asks
    // for it.
    SnmpTryConversation::Options options{CB_TryInform->isChecked(), E_TryValue->text(),
                                         [this] { return keptSnmpEngineId(state()); }};
    // The new conversation replaces the previous one, whose lines triedLines no longer shows.
    m_conversation = std::make_unique<SnmpTryConversation>(tried.value(), std::move(options), state().texts,
                                                           NetSnmpMibs::instance());
    follow(m_conversation->start());
}

void SnmpRulesDialog::follow(SnmpTryConversation::Next next)
{
    // A conversation may ask several questions in turn; each reply gives the next step.
    while (next == SnmpTryConversation::Next::Ask) {
        // Before the first request there are no findings to show, so the result area keeps what it
        // had.
        if (m_conversation->sentAnything()) {
            // A window closed while the agent was waited for asks nothing more.
            if (!isVisible()) {
                endTry();
                return;
            }
            L_TryResult->setText(triedLines().join(u'\n'));
            PB_Try->hide(); // nothing runs while the user is asked
        }
        // The question is modal, and the reply decides whether the conversation goes on, ends or
        // is declined.
        next = m_conversation->replied(messageBoxes().question(this, m_conversation->question()));
    }
    // Done ends the try. Any other step sends the conversation's next request.
    if (next == SnmpTryConversation::Next::Done) {
        endTry();
        return;
    }
    // A disabled button also mutes Enter in the fields and Ctrl+T until endTry enables it again.
    Btn_TryRule->setEnabled(false);
    PB_Try->show();
    L_TryResult->setText(text(TextId::TryBusy) + QString::number(m_row) + QStringLiteral("..."));
    // The runner is idle at this point, because it clears its thread before emitting answered.
    m_runner->start(m_conversation->request());
}

void SnmpRulesDialog::answered(const SnmpAnswer& answer)
{
    // The answer may arrive after the window was closed; follow checks visibility only before it
    // asks a question.
    follow(m_conversation->answered(answer));
}

QStringList SnmpRulesDialog::triedLines() const
{
    // The findings follow a heading such as "Row 3:", which carries the row the try started on.
    return QStringList{text(TextId::TableRow) + QString::number(m_row) + u':'} + m_conversation->lines();
}

void SnmpRulesDialog::endTry()
{
    QStringList lines = triedLines();
    // None adds nothing. Declined adds "not sent" for a trap and "not written" otherwise. Any
    // other stop adds the conversation's own message.
    switch (m_conversation->stop()) {
    case SnmpTryConversation::Stop::None:
        break;
    case SnmpTryConversation::Stop::Declined:
        lines.append(
            text(m_conversation->current().mode == SnmpOperation::Trap ? TextId::TryNotSent : TextId::TryNotWritten));
        break;
    default:
        lines.append(m_conversation->stopMessage());
        break;
    }
    PB_Try->hide();
    Btn_TryRule->setEnabled(true);
    L_TryResult->setText(lines.join(u'\n'));
    // The signal comes only after the findings stand in the result area.
    emit tryFinished();
}

} // namespace kalidor
