// Try Rule in the SNMP rules dialog against a real snmpd and snmptrapd on loopback: the answer
// and a failure shown under the table, the questions before a Set and a trap, a Set value the rule
// could not hold refused, informs, version-3 traps from the kept engine ID, OID names from the
// MIBS folder (read in the background, a try going on by number meanwhile), and nothing saved by
// trying.
#include "project/ProgramState.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "snmpclient/NetSnmpMibs.h"
#include "tables/ui/RuleTableView.h"

#include "ProjectFixture.h"
#include "RuleRows.h"
#include "ScriptedMessageBoxes.h"
#include "SnmpAgents.h"
#include "SnmpDialogTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kalidor;

namespace {

// The engine ID the receiver was set up for (createUser -e).
const char* const TestEngineId = "80001F88804B414C49444F5232";

RuleRow rule(const QString& community, const QString& oid, const QString& mode = QStringLiteral("Get"))
{
    RuleRow row = validSnmpRule(QStringLiteral("127.0.0.1"), oid);
    cell(row, SnmpColumn::Community_String) = community;
    cell(row, SnmpColumn::Type) = QStringLiteral("String");
    cell(row, SnmpColumn::Number_Bytes) = QStringLiteral("32");
    cell(row, SnmpColumn::Mode) = mode;
    return row;
}

} // namespace

class TestSnmpTry : public SnmpDialogTest {
    Q_OBJECT

private:
    std::unique_ptr<SnmpAgents> m_agents;
    QTemporaryDir m_dataFolder;

    // Tries row `row` on the test's agent (or trap receiver) and waits for the end.
    QString tryRow(int row, bool trap = false)
    {
        m_dialog->findChild<QLineEdit*>("E_TryPort")
            ->setText(QString::number(trap ? m_agents->trapPort : m_agents->agentPort));
        m_dialog->table().setCurrentCell({row, SnmpColumn::OID});
        QSignalSpy finished(m_dialog.get(), &SnmpRulesDialog::tryFinished);
        QTest::keyClick(&m_dialog->table(), Qt::Key_T, Qt::ControlModifier);
        if (m_dialog->trying())
            [&] { QVERIFY(m_dialog->findChild<QProgressBar*>("PB_Try")->isVisible()); }();
        [&] { QVERIFY(finished.count() > 0 || finished.wait(15000)); }();
        return m_dialog->tryResult();
    }

    // A new dialog on the MIBS folder of `dataFolder`.
    void reopenWith(const QString& dataFolder)
    {
        m_dialog.reset();
        m_boxes = ScriptedMessageBoxes();
        m_state.programFolder = dataFolder;
        makeDialog();
        show();
    }
    QString status() const { return m_dialog->findChild<QLabel*>("L_Status")->text(); }
#ifdef Q_OS_UNIX // FIFOs
    // Lets the MIB loader waiting on the FIFO at `path` go on (it reads the FIFO's end).
    static void openGate(const QString& path)
    {
        for (int waited = 0; waited < 10000 && NetSnmpMibs::instance().loading(); waited += 50) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            QTest::qWait(50);
        }
    }
#endif

private slots:
    void initTestCase()
    {
        m_agents = std::make_unique<SnmpAgents>(
            QStringLiteral("createUser -e 0x%1 %2 SHA %3 AES %4\n")
                .arg(QLatin1String(TestEngineId), QLatin1String(SnmpAgents::ShaUser),
                     QLatin1String(SnmpAgents::ShaAuthPass), QLatin1String(SnmpAgents::AesPrivPass)));
        if (!m_agents->running)
            QSKIP(qPrintable(QStringLiteral("no SNMP agent to try rules on: ") + m_agents->reason));
        QVERIFY(QDir(m_dataFolder.path()).mkdir("MIBS"));
        QVERIFY(QFile::copy(QStringLiteral(KALIDOR_TEST_DATA_DIR "/mibs/KALIDOR-TEST-MIB.txt"),
                            m_dataFolder.filePath("MIBS/KALIDOR-TEST-MIB.txt")));
    }
    void init()
    {
        newProject();
        m_state.programFolder = m_dataFolder.path();
        RuleRow unknownUser = rule(QString(), "1.3.6.1.2.1.1.5.0");
        cell(unknownUser, SnmpColumn::Version) = QStringLiteral("3");
        cell(unknownUser, SnmpColumn::User) = QStringLiteral("nobody");
        cell(unknownUser, SnmpColumn::Auth_Pass) = QStringLiteral("password1");
        cell(unknownUser, SnmpColumn::Security_Level) = QStringLiteral("Auth NoPriv");
        RuleRow wrongPass = rule(QString(), "1.3.6.1.2.1.1.5.0");
        cell(wrongPass, SnmpColumn::Version) = QStringLiteral("3");
        cell(wrongPass, SnmpColumn::User) = QLatin1String(SnmpAgents::ShaUser);
        cell(wrongPass, SnmpColumn::Auth_Pass) = QStringLiteral("wrongpassword");
        cell(wrongPass, SnmpColumn::Priv_Pass) = QLatin1String(SnmpAgents::AesPrivPass);
        cell(wrongPass, SnmpColumn::Security_Level) = QStringLiteral("Auth Priv");
        cell(wrongPass, SnmpColumn::Auth_Mode) = QStringLiteral("SHA");
        cell(wrongPass, SnmpColumn::Priv_Mode) = QStringLiteral("AES");
        RuleRow services = rule("public", "1.3.6.1.2.1.1.7.0");
        cell(services, SnmpColumn::Type) = QStringLiteral("Int");
        cell(services, SnmpColumn::Number_Bytes) = QStringLiteral("1");
        RuleRow setServices = services;
        cell(setServices, SnmpColumn::Mode) = QStringLiteral("Set");
        cell(setServices, SnmpColumn::Community_String) = QStringLiteral("private");
        RuleRow trap3 = wrongPass;
        cell(trap3, SnmpColumn::Auth_Pass) = QLatin1String(SnmpAgents::ShaAuthPass);
        cell(trap3, SnmpColumn::OID) = QStringLiteral("1.3.6.1.4.1.9999.1.0");
        cell(trap3, SnmpColumn::Mode) = QStringLiteral("Trap");
        writeRules({services, unknownUser, rule("private", "1.3.6.1.2.1.1.4.0", "Set"),
                    rule("public", "1.3.6.1.4.1.9999.1.0", "Trap"), wrongPass, setServices, trap3});
        QFile::remove(m_dataFolder.filePath("Kalidor.xml"));
        makeDialog();
        show();
        // As a user who wants the names waits for them: the MIB files are read meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(!NetSnmpMibs::instance().loading(), 20000);
    }
    void cleanup()
    {
        m_dialog.reset();
        QVERIFY(m_boxes.unexpectedQuestions.isEmpty());
    }

    // The answer with the object's name and type, and a failure in words; nothing saved.
    void answerAndFailureAreShown()
    {
        const QByteArray saved = testfiles::read(file());
        QCOMPARE(tryRow(1), QStringLiteral("Row 1:\nAnswer: KALIDOR-TEST-MIB::kalidorServices.0 (1.3.6.1.2.1.1.7.0) = "
                                           "INTEGER 72\nThe rule's Type and Number of bytes fit this object."));
        QCOMPARE(tryRow(2), QStringLiteral("Row 2:\nThe agent does not know the user (unknown user name)."));
        // The rule is tried as the table holds it, before OK.
        model().setData(model().index(0, SnmpColumn::Community_String), QStringLiteral("wrong"));
        QVERIFY(tryRow(1).contains(QStringLiteral("wrong community gives the same silence")));
        QVERIFY(m_dialog->findChild<QPushButton*>("Btn_TryRule")->isEnabled());
        QVERIFY(!m_dialog->findChild<QProgressBar*>("PB_Try")->isVisible());
        QCOMPARE(testfiles::read(file()), saved);
    }

    // An answer is not kept for the next opening, nor beside the texts of another language.
    void answerIsGoneAtTheNextOpeningAndAfterALanguageSwitch()
    {
        QVERIFY(!tryRow(1).isEmpty());
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        show();
        QCOMPARE(m_dialog->tryResult(), QString());

        QVERIFY(!tryRow(1).isEmpty());
        QEvent switched(QEvent::LanguageChange); // what the main window sends on a switch
        QCoreApplication::sendEvent(m_dialog.get(), &switched);
        QCOMPARE(m_dialog->tryResult(), QString());
    }

    // Each try is made with the row's own credentials: the right pass phrase works after a wrong one.
    void rightPassPhraseAfterAWrongOne()
    {
        QVERIFY(tryRow(5).endsWith(QStringLiteral("(wrong digest).")));
        model().setData(model().index(4, SnmpColumn::Auth_Pass), QLatin1String(SnmpAgents::ShaAuthPass));
        QVERIFY2(tryRow(5).endsWith(QStringLiteral("fit this object.")), qPrintable(m_dialog->tryResult()));
        model().setData(model().index(4, SnmpColumn::Auth_Pass), QStringLiteral("wrongpassword"));
        QVERIFY(tryRow(5).endsWith(QStringLiteral("(wrong digest).")));
    }

    // A Set reads the object, shows the value it would write and writes it only after Yes.
    void setAsksBeforeItWrites()
    {
        m_dialog->findChild<QLineEdit*>("E_TryValue")->setText(QStringLiteral("Desk test"));
        m_boxes.answers = {false};
        QVERIFY(tryRow(3).endsWith(QStringLiteral("Nothing written.")));
        QVERIFY(m_boxes.texts(ScriptedMessageBoxes::Kind::Question)
                    .value(0)
                    .endsWith(QStringLiteral("Write OCTET STRING \"Desk test\" to 1.3.6.1.2.1.1.4.0 (127.0.0.1:%1)")
                                  .arg(m_agents->agentPort)));
        m_boxes.answers = {true};
        QVERIFY2(tryRow(3).endsWith(QStringLiteral("The agent took the value.")), qPrintable(m_dialog->tryResult()));
        // Read back: the Set rule's own read now finds the new value.
        m_boxes.answers = {false};
        QVERIFY(tryRow(3).contains(QStringLiteral("= OCTET STRING \"Desk test\"")));
    }

    void trapIsSentOnlyAfterYes()
    {
        m_dialog->findChild<QLineEdit*>("E_TryValue")->setText(QStringLiteral("pump on"));
        m_boxes.answers = {false};
        QCOMPARE(tryRow(4, true), QStringLiteral("Row 4:\nNothing sent."));
        m_boxes.answers = {true};
        QVERIFY(tryRow(4, true).endsWith(QStringLiteral("Test trap sent (a trap gets no answer).")));
        const QString traps = m_agents->receivedTraps(QStringLiteral("pump on"));
        QVERIFY2(traps.contains(QStringLiteral("9999.1.0 = STRING: \"pump on\"")), qPrintable(traps));
    }

    // A value the rule could not hold is refused after the read, before any question: nothing is written.
    void setValueThatDoesNotFitIsRefused()
    {
        m_dialog->findChild<QLineEdit*>("E_TryValue")->setText(QStringLiteral("300"));
        QCOMPARE(tryRow(6), QStringLiteral("Row 6:\nAnswer: KALIDOR-TEST-MIB::kalidorServices.0 (1.3.6.1.2.1.1.7.0) = "
                                           "INTEGER 72\nThe rule's Type and Number of bytes fit this object.\nThe "
                                           "value does not fit the rule's Number of bytes: 300 (2 > 1)"));
        QVERIFY(m_boxes.texts(ScriptedMessageBoxes::Kind::Question).isEmpty());
    }

    // With Inform checked, a Trap rule's try is an inform, which the receiver confirms.
    void informIsConfirmedByTheReceiver()
    {
        m_dialog->findChild<QLineEdit*>("E_TryValue")->setText(QStringLiteral("inform me"));
        auto* inform = m_dialog->findChild<QCheckBox*>("CB_TryInform");
        QTest::mouseClick(inform, Qt::LeftButton, {}, inform->rect().center());
        QVERIFY(inform->isChecked());
        m_boxes.answers = {true};
        QVERIFY2(tryRow(4, true).endsWith(QStringLiteral("The receiver confirmed the inform.")),
                 qPrintable(m_dialog->tryResult()));
        QVERIFY(m_boxes.texts(ScriptedMessageBoxes::Kind::Question)
                    .value(0)
                    .startsWith(QStringLiteral("Send a test inform to the receiver?\nSend a test inform with OCTET "
                                               "STRING \"inform me\"")));
        const QString traps = m_agents->receivedTraps(QStringLiteral("inform me"));
        QVERIFY2(traps.contains(QStringLiteral("9999.1.0 = STRING: \"inform me\"")), qPrintable(traps));
    }

    // A version-3 trap goes out from the program's engine ID, which the answer names: a receiver
    // set up for it takes the trap.
    void version3TrapFromTheKeptEngineId()
    {
        m_state.snmpEngineId = QByteArray::fromHex(TestEngineId);
        m_dialog->findChild<QLineEdit*>("E_TryValue")->setText(QStringLiteral("from v3"));
        m_boxes.answers = {true};
        QVERIFY2(tryRow(7, true).endsWith(QStringLiteral("Test trap sent (a trap gets no answer).\nSent from "
                                                         "Kalidor's engine ID (a receiver's createUser -e takes "
                                                         "it): 0x") +
                                          QLatin1String(TestEngineId)),
                 qPrintable(m_dialog->tryResult()));
        const QString traps = m_agents->receivedTraps(QStringLiteral("from v3"));
        QVERIFY2(traps.contains(QStringLiteral("9999.1.0 = STRING: \"from v3\"")), qPrintable(traps));
    }

    // Without one, the first version-3 trap makes the engine ID and keeps it in Kalidor.xml at once.
    void engineIdIsMadeAndKept()
    {
        m_state.snmpEngineId.clear();
        m_boxes.answers = {true};
        const QString result = tryRow(7, true);
        QCOMPARE(m_state.snmpEngineId.size(), 13);
        const QString hex = QString::fromLatin1(m_state.snmpEngineId.toHex().toUpper());
        QVERIFY2(result.endsWith(QStringLiteral("): 0x") + hex), qPrintable(result));
        QVERIFY(testfiles::read(m_dataFolder.filePath("Kalidor.xml")).contains(("<engineid>" + hex).toLatin1()));
    }

    // The OID cell's hint names it; a name typed into the cell becomes its number, with a word.
    void oidNamesBothWays()
    {
        QCOMPARE(model().cellHint(1, SnmpColumn::OID), QStringLiteral("Name: KALIDOR-TEST-MIB::kalidorServices.0"));
        m_dialog->table().setCurrentCell({8, SnmpColumn::OID});
        typeIntoCell(QStringLiteral("kalidorContact.0"));
        pressEnterInEditor();
        QCOMPARE(model().cellText(8, SnmpColumn::OID), QStringLiteral("1.3.6.1.2.1.1.4.0"));
        QCOMPARE(m_dialog->findChild<QLabel*>("L_Status")->text(),
                 QStringLiteral("The name was turned into its number: kalidorContact.0 = 1.3.6.1.2.1.1.4.0"));
        m_dialog->undoStack().undo();
        QCOMPARE(model().cellText(8, SnmpColumn::OID), QString());
        // A name no MIB knows stays as typed (and is refused on OK, as any text that is no OID).
        model().setData(model().index(7, SnmpColumn::OID), QStringLiteral("kalidorNothing.0"));
        QCOMPARE(model().cellText(8, SnmpColumn::OID), QStringLiteral("kalidorNothing.0"));
    }

#ifdef Q_OS_UNIX // FIFOs
    // A FIFO among the MIB files: the window opens, the names come, the FIFO is named once.
    void fifoAmongTheMibFiles()
    {
        const QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkdir("MIBS"));
        QVERIFY(QFile::copy(QStringLiteral(KALIDOR_TEST_DATA_DIR "/mibs/KALIDOR-TEST-MIB.txt"),
                            data.filePath("MIBS/KALIDOR-TEST-MIB.txt")));
        QCOMPARE(::mkfifo(QFile::encodeName(data.filePath("MIBS/PIPE-MIB.txt")).constData(), 0600), 0);
        reopenWith(data.path());
        QTRY_VERIFY_WITH_TIMEOUT(!m_boxes.texts(ScriptedMessageBoxes::Kind::Warning).isEmpty(), 20000);
        const QStringList warnings = m_boxes.texts(ScriptedMessageBoxes::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("PIPE-MIB.txt: it is not a regular file")),
                 qPrintable(warnings.first()));
        table().setCurrentCell({1, SnmpColumn::OID});
        QCOMPARE(status(), QStringLiteral("Name: KALIDOR-TEST-MIB::kalidorServices.0"));
    }

    // While the MIB files are read (here held by a FIFO in net-snmp's own folder until the test
    // lets it go) the hint says so and a try answers by number; the names come when it ends.
    void tryWhileTheMibFilesAreRead()
    {
        const QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(".snmp/mibs"));
        const QString gate = home.filePath(".snmp/mibs/gate");
        QCOMPARE(::mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
        const QByteArray oldHome = qgetenv("HOME");
        const auto release = qScopeGuard([&] {
            openGate(gate);
            qputenv("HOME", oldHome);
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        const QTemporaryDir data; // other MIBS folders: read anew
        QVERIFY(QDir(data.path()).mkdir("MIBS"));
        QVERIFY(QFile::copy(QStringLiteral(KALIDOR_TEST_DATA_DIR "/mibs/KALIDOR-TEST-MIB.txt"),
                            data.filePath("MIBS/KALIDOR-TEST-MIB.txt")));
        reopenWith(data.path());
        table().setCurrentCell({1, SnmpColumn::OID});
        QCOMPARE(status(), QStringLiteral("Reading the MIB files..."));
        const QString answer = tryRow(1);
        QVERIFY2(answer.contains(QStringLiteral("Answer: 1.3.6.1.2.1.1.7.0 = INTEGER 72")), qPrintable(answer));
        QVERIFY(NetSnmpMibs::instance().loading());
        openGate(gate);
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Name: KALIDOR-TEST-MIB::kalidorServices.0"), 20000);
        QVERIFY(m_boxes.texts(ScriptedMessageBoxes::Kind::Warning).isEmpty());
    }
#endif
};

QTEST_MAIN(TestSnmpTry)
#include "tst_snmptry.moc"
