/*
 * Lets the user enter a device address in four fields, choose what to update, and then runs the
 * update. updateClicked first runs sendPing, a ReachabilityTest over the echo facility with the
 * injected or default wait step and clock. Only when the device is reachable does it copy the
 * fields into the program state, write the job file with storeOptions, run the updater with
 * startProgram and report through reportUpdaterRun. m_testRunning is set while the test keeps the
 * event loop running, and it blocks a second click, Cancel, Escape and closing the window. Each
 * show applies the texts and reloads the fields from the state.
 */
#include "deviceupdate/ui/UpdateDeviceDialog.h"

#include "deviceupdate/UpdateJob.h"
#include "deviceupdate/ui/StartProgram.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "widgets/DotKeyChain.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainText.h"
#include "widgets/TitlePanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kalidor {

namespace {

constexpr int ClientWidth = 449;
constexpr int ByteFieldWidth = 46;
constexpr int WaitStepMs = 10;

} // namespace

UpdateDeviceDialog::UpdateDeviceDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : UpdateDeviceDialog(state, messageBoxes, makeSystemEcho(), parent)
{}

// `echo` must not be null: sendPing dereferences it.
UpdateDeviceDialog::UpdateDeviceDialog(ProgramState& state, MessageBoxes& messageBoxes, std::unique_ptr<IcmpEcho> echo,
                                       QWidget* parent)
    : KalidorDialog(QStringLiteral("TFBoot"), state, messageBoxes, parent)
    , m_echo(std::move(echo))
    , L_IP_Address(plainLabel(this))
    , L_Update_Option(plainLabel(this))
    , CB_Update_Options(new QComboBox(this))
    , CB_Update_Option_Read_Back(new QCheckBox(this))
    , Btn_Update(namedButton(QStringLiteral("Btn_Update")))
    , Btn_Cancel(namedButton(QStringLiteral("Btn_Cancel")))
{
    L_IP_Address->setObjectName(QStringLiteral("L_IP_Address"));
    L_Update_Option->setObjectName(QStringLiteral("L_Update_Option"));
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));

    auto* address = new QHBoxLayout;
    address->setSpacing(0);
    // Four fields named E_IP1 to E_IP4, each starting at "0", with a dot label after each of the
    // first three.
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(QStringLiteral("0"), this);
        field->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        field->setAlignment(Qt::AlignCenter);
        field->setFixedWidth(ByteFieldWidth);
        E_IP[std::size_t(i)] = field;
        address->addWidget(field);
        if (i < 3) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setFixedWidth(16);
            dot->setAlignment(Qt::AlignCenter);
            address->addWidget(dot);
        }
    }
    address->addStretch(1);
    L_IP_Address->setBuddy(E_IP[0]);
    new DotKeyChain(QList<QLineEdit*>(E_IP.begin(), E_IP.end()), this);
    L_Update_Option->setBuddy(CB_Update_Options);

    auto* body = new QVBoxLayout;
    body->addWidget(L_IP_Address);
    body->addLayout(address);
    body->addSpacing(10);
    body->addWidget(L_Update_Option);
    auto* options = new QHBoxLayout;
    options->addWidget(CB_Update_Options, 1);
    options->addSpacing(12);
    options->addWidget(CB_Update_Option_Read_Back);
    body->addLayout(options);
    body->addSpacing(10);
    Btn_Update->setDefault(true);
    layOutWithButtons(body, {Btn_Update, Btn_Cancel});
    // As wide as its measure with the English texts, wider when a language needs it.
    titlePanel()->setMinimumWidth(ClientWidth);
    // SetFixedSize keeps the dialog at its layout's size hint: the user cannot resize it, and
    // longer texts set by applyTexts make it grow.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QList<QWidget*> order{E_IP[0],    E_IP[1],   E_IP[2], E_IP[3], CB_Update_Options, CB_Update_Option_Read_Back,
                                Btn_Update, Btn_Cancel};
    // Links each widget to the next: eight widgets give seven calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(Btn_Update, &QPushButton::clicked, this, &UpdateDeviceDialog::updateClicked);
    connect(Btn_Cancel, &QPushButton::clicked, this, &UpdateDeviceDialog::reject);
    applyTexts();
}

void UpdateDeviceDialog::applyTexts()
{
    setCaptions(1002, 1003);
    L_IP_Address->setText(text(TextId::DeviceAddressLabel));
    L_Update_Option->setText(text(TextId::UpdateOptionsLabel));
    // clear() leaves the index at -1, so the choice is saved first; on the still empty combo at
    // construction, max turns -1 into 0.
    const int selected = std::max(0, CB_Update_Options->currentIndex());
    CB_Update_Options->clear();
    CB_Update_Options->addItems(
        {text(TextId::FirmwareAndConfiguration), text(TextId::FirmwareOnly), text(TextId::ConfigurationOnly)});
    CB_Update_Options->setCurrentIndex(selected);
    CB_Update_Option_Read_Back->setText(text(TextId::ReadBack));
    Btn_Cancel->setText(text(TextId::UpdateCancel));
    Btn_Update->setText(text(TextId::ExecuteUpdate));
    for (int i = 0; i < 4; ++i)
        setPlainToolTip(E_IP[std::size_t(i)], text(TextId::DeviceAddressByteHint + i));
    setPlainToolTip(CB_Update_Options, text(TextId::UpdateOptionsHint));
    setPlainToolTip(CB_Update_Option_Read_Back, text(TextId::ReadBackHint));
    setPlainToolTip(Btn_Cancel, text(TextId::UpdateCancelHint));
    setPlainToolTip(Btn_Update, text(TextId::ExecuteUpdateHint));
}

void UpdateDeviceDialog::showEvent(QShowEvent* event)
{
    KalidorDialog::showEvent(event);
    // Every show reloads from the state, so edits not stored by a successful update are discarded.
    loadOnShow();
}

void UpdateDeviceDialog::loadOnShow()
{
    applyTexts();
    // When the stored address does not split into four fields, the fields keep their current text.
    if (const std::optional<AddressFields> stored = splitDeviceAddress(state().lastDeviceAddress)) {
        for (std::size_t i = 0; i < 4; ++i)
            E_IP[i]->setText((*stored)[i]);
    }
    // A stored option out of range is clamped, e.g. 7 becomes 2 and -1 becomes 0.
    CB_Update_Options->setCurrentIndex(std::clamp(state().updateOption, 0, CB_Update_Options->count() - 1));
    CB_Update_Option_Read_Back->setChecked(state().readBack);
    E_IP[0]->setFocus();
    // Selecting the first field's text lets typing replace it.
    E_IP[0]->selectAll();
}

AddressFields UpdateDeviceDialog::fields() const
{
    return {E_IP[0]->text(), E_IP[1]->text(), E_IP[2]->text(), E_IP[3]->text()};
}

// Empty functions bring back the defaults, since sendPing tests each one for emptiness.
void UpdateDeviceDialog::setPingClock(std::function<void()> waitStep, std::function<qint64()> clockMs)
{
    m_pingWaitStep = std::move(waitStep);
    m_pingClockMs = std::move(clockMs);
}

PingOutcome UpdateDeviceDialog::sendPing()
{
    // The timer starts again for each test, so the default clock counts from zero.
    QElapsedTimer clock;
    clock.start();
    // Between the steps the window processes its events: it repaints and stays responsive.
    std::function<void()> waitStep = m_pingWaitStep;
    if (!waitStep)
        waitStep = [] { letEventsRunFor(WaitStepMs); };
    std::function<qint64()> clockMs = m_pingClockMs;
    if (!clockMs)
        clockMs = [&clock] { return clock.elapsed(); };
    ReachabilityTest test(*m_echo, std::move(waitStep), std::move(clockMs));
    return test.sendPing(joinDeviceAddress(fields()));
}

// The combo's index is taken as the UpdateOption value, because applyTexts adds the items in the
// order 0, 1, 2.
Status UpdateDeviceDialog::storeOptions()
{
    UpdateJob job;
    job.deviceAddress = joinDeviceAddress(fields());
    job.updateOption = CB_Update_Options->currentIndex();
    job.readBack = CB_Update_Option_Read_Back->isChecked();
    job.masterFolder = state().masterFolder;
    job.projectFolder = state().projectFolder;
    return writeJobFile(jobFilePath(state().programFolder), job);
}

void UpdateDeviceDialog::updateClicked()
{
    // A second click while the test runs does nothing: the window keeps processing events then.
    if (m_testRunning)
        return;
    // Busy state for the test: both buttons are off and the cursor is busy, and all of it is
    // undone in reverse once sendPing returns.
    m_testRunning = true;
    Btn_Update->setEnabled(false);
    Btn_Cancel->setEnabled(false);
    setCursor(Qt::BusyCursor);
    const PingOutcome outcome = sendPing();
    unsetCursor();
    Btn_Update->setEnabled(true);
    Btn_Cancel->setEnabled(true);
    m_testRunning = false;

    // A time-out on the last attempt (ping_res 2) gives a warning. Anything else, e.g. a send
    // failure on the first attempt with ping_res still 0, gives an error that adds the echo
    // facility's message on a new line when there is one.
    if (!outcome.reachable) {
        // The state stays as it was, and no file is written.
        if (outcome.ping_res == 2) {
            messageBoxes().warning(this, text(TextId::DeviceNotFound));
        } else {
            const QString detail = outcome.error.isEmpty() ? QString() : QStringLiteral("\n") + outcome.error;
            messageBoxes().error(this, text(TextId::CheckTheAddress) + detail);
        }
        return;
    }
    // The state takes the new values before the file is written, so it keeps them even when
    // writing fails.
    state().lastDeviceAddress = joinDeviceAddress(fields());
    state().updateOption = CB_Update_Options->currentIndex();
    state().readBack = CB_Update_Option_Read_Back->isChecked();
    const Status written = storeOptions();
    if (!written) {
        messageBoxes().error(this, written.error());
        return;
    }
    // The updater is installed beside the programs; it finds the job in the program's data folder.
    const QString programs = state().executableFolder.isEmpty() ? state().programFolder : state().executableFolder;
    const QString updater = updaterProgramPath(programs);
    // false: the updater's window is not hidden, and the default time limit applies.
    const ProgramRun run = startProgram(this, updater, QString(), false);
    reportUpdaterRun(updater, run);
}

void UpdateDeviceDialog::reportUpdaterRun(const QString& updater, const ProgramRun& run)
{
    // The updater's trimmed output on a new line, or nothing when it printed only blanks.
    const QString report = run.output.trimmed().isEmpty() ? QString() : u'\n' + run.output.trimmed();
    // NotStarted and StillRunning end here; Ended goes on to the exit status.
    switch (run.outcome) {
    case ProgramRun::Outcome::NotStarted:
        messageBoxes().error(this, text(TextId::UpdaterNotStarted) + u'\n' + updater);
        return;
    case ProgramRun::Outcome::StillRunning:
        messageBoxes().information(this, text(TextId::UpdaterStillRunning) + report);
        return;
    case ProgramRun::Outcome::Ended:
        break;
    }
    // Success needs exit code 0 and no crash.
    if (run.exitCode == 0 && !run.crashed) {
        messageBoxes().information(this, text(TextId::UpdaterEnded) + report);
        return;
    }
    // A crash is named as such; otherwise the exit code follows the text, e.g. exit code 3 gives
    // the exit-status text then "3".
    const QString status =
        run.crashed ? text(TextId::UpdaterCrashed) : text(TextId::UpdaterExitStatus) + QString::number(run.exitCode);
    messageBoxes().error(this, text(TextId::UpdaterFailed) + status + report);
}

void UpdateDeviceDialog::reject()
{
    if (!m_testRunning)
        KalidorDialog::reject();
}

void UpdateDeviceDialog::closeEvent(QCloseEvent* event)
{
    // Closing the window is refused while the test runs, just as reject is.
    if (m_testRunning) {
        event->ignore();
        return;
    }
    KalidorDialog::closeEvent(event);
}

} // namespace kalidor
