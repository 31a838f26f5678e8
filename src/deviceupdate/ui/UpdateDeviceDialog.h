#pragma once

#include "deviceupdate/DeviceAddress.h"
#include "deviceupdate/ExternalProgram.h"
#include "deviceupdate/IcmpEcho.h"
#include "deviceupdate/ReachabilityTest.h"
#include "widgets/KalidorDialog.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalidor {

// Step 6, Update Device, after the image was written: the device's address and what to update.
// Execute tests that the device answers ICMP echo, then writes the updater's job file and starts
// the updater. The dialog stays open after an update.
class UpdateDeviceDialog : public KalidorDialog {
    Q_OBJECT

public:
    UpdateDeviceDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);
    // With its own echo facility (tests use a scripted one).
    UpdateDeviceDialog(ProgramState& state, MessageBoxes& messageBoxes, std::unique_ptr<IcmpEcho> echo,
                       QWidget* parent = nullptr);

    void applyTexts() override;

    // The reachability test of the address in the fields.
    PingOutcome sendPing();
    // The test's wait step and millisecond clock; by default the event loop for 10 ms and the
    // real time. A test gives its own, so a silent device takes no real 5 s.
    void setPingClock(std::function<void()> waitStep, std::function<qint64()> clockMs);
    // Writes the updater's job file from the fields and the program state.
    Status storeOptions();
    void updateClicked();

    bool testRunning() const { return m_testRunning; }

public slots:
    // Not while a test runs: the test ends first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Tells how the updater's run ended, with what it reported.
    void reportUpdaterRun(const QString& updater, const ProgramRun& run);
    void loadOnShow();
    AddressFields fields() const;

    std::unique_ptr<IcmpEcho> m_echo;
    std::function<void()> m_pingWaitStep;
    std::function<qint64()> m_pingClockMs;
    bool m_testRunning = false;

    QLabel* L_IP_Address;
    std::array<QLineEdit*, 4> E_IP{};
    QLabel* L_Update_Option;
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QPushButton* Btn_Update;
    QPushButton* Btn_Cancel;
};

} // namespace kalidor
