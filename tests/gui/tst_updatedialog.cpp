// The Update Device dialog with a scripted echo: the fields from the stored address, the dot key,
// the test's outcomes, and the job written only after a device answered.
#include "deviceupdate/UpdateJob.h"
#include "deviceupdate/ui/UpdateDeviceDialog.h"
#include "project/ProgramState.h"

#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"
#include "TimedEcho.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

// Each test slot gets a fresh dialog from init(). The dialog holds references to m_state and
// m_boxes and owns the echo, so the slots drive it only through its widgets, its public calls and
// the objects it shares.
class TestUpdateDialog : public QObject {
    Q_OBJECT

private:
    // The folder lives as long as the test object, so files written by one slot outlast it. That
    // is why init() removes the job file before every slot.
    QTemporaryDir m_programFolder;
    ProgramState m_state;
    ScriptedMessageBoxes m_boxes;
    // A raw view of the echo that m_dialog owns. It is taken in init() before ownership moves, and
    // it stays valid only while that dialog exists.
    TimedEcho* m_echo = nullptr;
    // Declared after the state and boxes it refers to, so it is destroyed before them.
    std::unique_ptr<UpdateDeviceDialog> m_dialog;

    // Finds the address field by object name, E_IP1 to E_IP4. Callers pass 1 to 4 and rely on the
    // dialog having that field.
    QLineEdit* field(int i) const { return m_dialog->findChild<QLineEdit*>(QStringLiteral("E_IP%1").arg(i)); }
    // The four field texts in order, so a whole address can be compared in one step.
    QStringList fields() const { return {field(1)->text(), field(2)->text(), field(3)->text(), field(4)->text()}; }
    // Waits until the window is exposed so that focus checks and key clicks reach it. A failing
    // QVERIFY here returns only from this helper, not from the calling test.
    void open() const
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    // Expects at least four texts: entry i - 1 goes to field i.
    void setFields(const QStringList& texts) const
    {
        for (int i = 1; i <= 4; ++i)
            field(i)->setText(texts.at(i - 1));
    }
    QString jobFile() const { return jobFilePath(m_state.programFolder); }

private slots:
    // Runs before every test function. The state is reset and given its folders before the dialog
    // is built, because the new dialog takes m_state and m_boxes by reference.
    void init()
    {
        m_state = ProgramState();
        m_state.programFolder = QDir::toNativeSeparators(m_programFolder.path());
        m_state.masterFolder = QDir::toNativeSeparators(m_programFolder.filePath("MASTER"));
        m_state.projectFolder = QDir::toNativeSeparators(m_programFolder.filePath("PROJECTS/Plant"));
        // Clears any job file a previous slot left behind, so the job-file checks see only this
        // slot's work.
        QFile::remove(jobFile());
        m_boxes = ScriptedMessageBoxes();
        // The echo is made here so its address can be kept in m_echo before it is moved into the
        // dialog.
        auto echo = std::make_unique<TimedEcho>();
        m_echo = echo.get();
        m_dialog = std::make_unique<UpdateDeviceDialog>(m_state, m_boxes, std::move(echo));
    }

    // A well-formed address is split at the dots and each part trimmed, so " 10 . 1 .2 . 3" shows
    // as 10, 1, 2, 3. A fifth part, or a part such as 300 above 255, rejects the stored address as
    // a whole, and every field keeps "0".
    void showTakesTheStoredAddressAndOptions_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("splits") << "192.168.2.205" << QStringList{"192", "168", "2", "205"};
        QTest::newRow("trimmed parts") << " 10 . 1 .2 . 3" << QStringList{"10", "1", "2", "3"};
        QTest::newRow("five parts keep the fields") << "1.2.3.4.5" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("a part above 255 keeps the fields") << "1.2.3.300" << QStringList{"0", "0", "0", "0"};
    }
    void showTakesTheStoredAddressAndOptions()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        // State is set before open() because the dialog reads the address and options from it when
        // shown.
        m_state.lastDeviceAddress = stored;
        m_state.updateOption = UpdateOption::Configuration;
        m_state.readBack = true;
        open();
        QCOMPARE(fields(), shown);
        QCOMPARE(m_dialog->findChild<QComboBox*>("CB_Update_Options")->currentText(), QStringLiteral("Configuration"));
        QVERIFY(m_dialog->findChild<QCheckBox*>("CB_Update_Option_Read_Back")->isChecked());
        // The first address field has the focus once the dialog is shown.
        QCOMPARE(QApplication::focusWidget(), field(1));
    }

    // Typing "10.0.0.7." ends with 10, 0, 0, 7 in the fields: each dot moves focus to the next
    // field instead of being entered. The last dot, typed in field 4, has no field to move to, so
    // focus stays there.
    void dotMovesToTheNextField()
    {
        open();
        setFields({"", "", "", ""});
        field(1)->setFocus();
        // Keys go to whichever widget has focus, so the test follows the dialog's own focus moves.
        for (const QChar key : QStringLiteral("10.0.0.7."))
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QCOMPARE(fields(), (QStringList{"10", "0", "0", "7"}));
        QCOMPARE(QApplication::focusWidget(), field(4));
    }

    void aDeviceThatAnswersGetsItsJob()
    {
        open();
        setFields({"127", "0", "0", "1"});
        // The combo index is set from the enum value, so this relies on the combo's entries being
        // in UpdateOption order.
        m_dialog->findChild<QComboBox*>("CB_Update_Options")->setCurrentIndex(UpdateOption::Firmware);
        // Two scripted replies. The two recorded hosts below show that the dialog pings the device
        // twice before writing the job.
        m_echo->replies = {9, 9};
        QTest::mouseClick(m_dialog->findChild<QPushButton*>("Btn_Update"), Qt::LeftButton);
        // No updater in this program folder: said, naming where it was looked for.
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{QStringLiteral("The updater could not be started:\n") +
                             updaterProgramPath(m_state.programFolder)});
        // Both pings went to the address built from the four fields.
        QCOMPARE(m_echo->hosts, (QStringList{"127.0.0.1", "127.0.0.1"}));
        // The address and option are stored in the state only after the device answered.
        QCOMPARE(m_state.lastDeviceAddress, QStringLiteral("127.0.0.1"));
        QCOMPARE(m_state.updateOption, UpdateOption::Firmware);
        const QByteArray job = testfiles::read(jobFile());
        QVERIFY(job.contains("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"));
        // The job holds exactly one operation.
        QCOMPARE(job.count("<Operation>"), 1);
        QVERIFY(m_dialog->isVisible()); // an update does not close the dialog
    }

    // An address that cannot be resolved gives an error naming it. A host that never answers gives
    // a warning once its 5 s have run out.
    void aFailedTestChangesNothing_data()
    {
        QTest::addColumn<bool>("unresolvable");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("unresolvable") << true << int(ScriptedMessageBoxes::Kind::Error)
                                      << "Error!!! Check the Ip Address\nCannot resolve the address 10.0.0.x";
        QTest::newRow("silent for 5 s") << false << int(ScriptedMessageBoxes::Kind::Warning) << "Device Not Found!";
    }
    void aFailedTestChangesNothing()
    {
        QFETCH(bool, unresolvable);
        QFETCH(int, kind);
        QFETCH(QString, message);
        m_state.lastDeviceAddress = QStringLiteral("10.0.0.9");
        open();
        setFields({"10", "0", "0", "x"});
        m_echo->unresolvable = unresolvable;
        // Replies, when scripted, come at once; the waiting is timed by the test's clock below.
        m_echo->delayMs = 0;
        // The test's own clock: each wait step lets the events run and counts 10 ms, so the 5 s
        // of a silent device pass at once.
        qint64 now = 0;
        // The dialog takes two functions: one it calls for each wait step, and one that reads the
        // current time. The time here is counted in ms.
        m_dialog->setPingClock(
            [&now] {
                QCoreApplication::processEvents();
                now += 10;
            },
            [&now] { return now; });
        QTest::mouseClick(m_dialog->findChild<QPushButton*>("Btn_Update"), Qt::LeftButton);
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind(kind)), QStringList{message});
        // A failed test leaves the stored address as it was and writes no job.
        QCOMPARE(m_state.lastDeviceAddress, QStringLiteral("10.0.0.9"));
        QVERIFY(!QFileInfo::exists(jobFile()));
        if (unresolvable) {
            QCOMPARE(m_echo->hosts.size(), 1); // no further attempt
        } else {
            // At 10 ms per step, passing 5000 means more than 500 wait steps ran.
            QVERIFY2(now > 5000, qPrintable(QString::number(now))); // tried until the 5 s were up
            QVERIFY(m_echo->hosts.size() > 2);
        }
    }

    // After the updater ends, its report and how it ended are shown.
    void theUpdatersEndIsReported_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // On success the updater's standard output is shown in an information box. On failure its
        // exit status and standard error are shown as an error.
        QTest::newRow("success") << QByteArray("echo 'write configuration image done'; exit 0")
                                 << int(ScriptedMessageBoxes::Kind::Information)
                                 << "The updater has finished. Its report:\nwrite configuration image done";
        QTest::newRow("failure") << QByteArray("echo 'The job cannot be carried out.' >&2; exit 3")
                                 << int(ScriptedMessageBoxes::Kind::Error)
                                 << "The updater has failed, exit status 3\nThe job cannot be carried out.";
    }
    void theUpdatersEndIsReported()
    {
#ifndef Q_OS_UNIX
        QSKIP("the stand-in updater is a shell script");
#endif
        QFETCH(QByteArray, script);
        QFETCH(int, kind);
        QFETCH(QString, message);
        // The updater is looked for at a path derived from the program folder. A script written
        // there with a shell header, and executable by its owner, is what the dialog starts.
        const QString updater = updaterProgramPath(m_state.programFolder);
        testfiles::write(updater, "#!/bin/sh\n" + script + "\n");
        QVERIFY(QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        open();
        setFields({"127", "0", "0", "1"});
        m_echo->replies = {9, 9};
        QTest::mouseClick(m_dialog->findChild<QPushButton*>("Btn_Update"), Qt::LeftButton);
        // The boxes are compared right after the click returns, so the updater's end has already
        // been reported by then.
        QFile::remove(updater);
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind(kind)), QStringList{message});
    }

    // Each reply takes 50 ms, so the timer at 20 ms fires while the first ping is still waiting.
    // It fires inside the outer updateClicked(), whose waiting lets events run.
    void aSecondClickDuringTheTestIsIgnored()
    {
        open();
        setFields({"127", "0", "0", "1"});
        m_echo->replies = {9, 9};
        m_echo->delayMs = 50;
        QTimer::singleShot(20, this, [this] {
            QVERIFY(m_dialog->testRunning());
            // A second start during the test must add no pings; the check after it expects exactly
            // two hosts.
            m_dialog->updateClicked(); // the window still takes clicks while it waits
            m_dialog->reject();        // and Esc does not close it under the running test
        });
        // Called directly and not through a click, so the call returns only after the test and the
        // job writing are done.
        m_dialog->updateClicked();
        QCOMPARE(m_echo->hosts.size(), 2);
        QVERIFY(m_dialog->isVisible());
        // The first click still completed: its job file was written.
        QVERIFY(QFileInfo::exists(jobFile()));
    }
};

QTEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"
