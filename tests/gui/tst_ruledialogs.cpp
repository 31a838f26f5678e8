// What the three rule dialogs (SNMP Manager, Receive Frames, Send Frames) do alike, as one table
// over them: a file that cannot be read, and a rule after an empty row. Each dialog's model runs
// under the item model tester meanwhile.
#include "can/CanFrameFiles.h"
#include "can/ui/ReceiveFramesDialog.h"
#include "can/ui/SendFramesDialog.h"
#include "project/ProgramState.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "tables/ui/RuleTableView.h"

#include "ProjectFixture.h"
#include "RuleRows.h"
#include "ScriptedMessageBoxes.h"

#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QTest>

using namespace kalidor;

namespace {

enum class Dialog { Snmp, Receive, Send };

// A valid, used row of the dialog's table, told apart by `n`. SNMP rules are not on a timer and
// sent frames go on change, so no period is checked.
RuleRow usedRow(Dialog dialog, int n)
{
    if (dialog == Dialog::Snmp) {
        RuleRow row = validSnmpRule(QStringLiteral("10.0.0.%1").arg(n), QStringLiteral("1.3.6.1.2.1.1.%1.0").arg(n));
        cell(row, SnmpColumn::On_Timer) = QStringLiteral("N");
        return row;
    }
    const bool send = dialog == Dialog::Send;
    RuleRow row = validCanFrame(send ? CanDirection::Send : CanDirection::Receive, QString::number(100 * n));
    if (send) {
        cell(row, SendColumn::OnChange) = QStringLiteral("Y");
        cell(row, SendColumn::OnTimer) = QStringLiteral("N");
        cell(row, SendColumn::Time) = QString();
    }
    return row;
}

const RuleFileLayout& layoutOf(Dialog dialog)
{
    switch (dialog) {
    case Dialog::Snmp:
        return snmpRulesLayout();
    case Dialog::Receive:
        return receiveFramesLayout();
    case Dialog::Send:
        break;
    }
    return sendFramesLayout();
}

} // namespace

class TestRuleDialogs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProjectFixture> m_project;
    ProgramState m_state;
    ScriptedMessageBoxes m_boxes;
    std::unique_ptr<RuleTableDialog> m_dialog;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    void create(Dialog dialog)
    {
        m_tester.reset();
        switch (dialog) {
        case Dialog::Snmp:
            m_dialog = std::make_unique<SnmpRulesDialog>(m_state, m_boxes);
            break;
        case Dialog::Receive:
            m_dialog = std::make_unique<ReceiveFramesDialog>(m_state, m_boxes);
            break;
        case Dialog::Send:
            m_dialog = std::make_unique<SendFramesDialog>(m_state, m_boxes);
            break;
        }
        m_tester = std::make_unique<QAbstractItemModelTester>(&m_dialog->model(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void open() const
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    QString file(Dialog dialog) const
    {
        switch (dialog) {
        case Dialog::Snmp:
            return m_state.snmpRulesFile;
        case Dialog::Receive:
            return m_state.receiveFramesFile;
        case Dialog::Send:
            break;
        }
        return m_state.sendFramesFile;
    }

private slots:
    void init()
    {
        m_tester.reset();
        m_dialog.reset();
        m_project = std::make_unique<ProjectFixture>();
        m_state = m_project->openState();
        m_boxes = ScriptedMessageBoxes();
    }

    void dialogs_data()
    {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("truncated"); // the file cut short within its first row
        QTest::addColumn<int>("keyColumn");
        QTest::addColumn<int>("laterRow"); // a used row after the empty row 3
        QTest::newRow("SNMP Manager") << Dialog::Snmp << "SNMP_Manager.xml"
                                      << QByteArray("<SNMP_Agent_Access><row IP_Address=\"1.2.3.4\">")
                                      << int(SnmpColumn::IP_Address) << 5;
        QTest::newRow("Receive Frames") << Dialog::Receive << "CAN_Rec_Frames.xml"
                                        << QByteArray("<Frames><row COBID=\"1\">") << int(CanColumn::COBID) << 4;
        QTest::newRow("Send Frames") << Dialog::Send << "CAN_Send_Frames.xml" << QByteArray("<Frames><row COBID=\"1\">")
                                     << int(CanColumn::COBID) << 4;
    }

    void unparsableFileIsReportedAndTheTableOpensFresh_data() { dialogs_data(); }
    void unparsableFileIsReportedAndTheTableOpensFresh()
    {
        QFETCH(Dialog, dialog);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, truncated);
        QFETCH(int, keyColumn);
        QCOMPARE(QFileInfo(file(dialog)).fileName(), fileName);
        m_project->write(fileName, truncated);
        create(dialog);
        open();
        const QStringList errors = m_boxes.texts(ScriptedMessageBoxes::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(fileName), qPrintable(errors.first()));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->model().cellText(1, keyColumn), QString());
        QCOMPARE(m_dialog->model().cellText(1, 1), QStringLiteral("Y")); // a fresh row is enabled
    }

    // The save stops at the first empty row: a rule after it would be lost, so OK refuses, keeps
    // the dialog open and the file as it was, and puts the cursor on the empty row.
    void aRuleAfterAnEmptyRowIsRefused_data() { dialogs_data(); }
    void aRuleAfterAnEmptyRowIsRefused()
    {
        QFETCH(Dialog, dialog);
        QFETCH(int, keyColumn);
        QFETCH(int, laterRow);
        QVERIFY(writeRuleFile(file(dialog), {usedRow(dialog, 1), usedRow(dialog, 2)}, layoutOf(dialog)));
        const QByteArray before = testfiles::read(file(dialog));
        create(dialog);
        open();
        m_dialog->model().setRowRange(laterRow, {usedRow(dialog, 3)});
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{QStringLiteral("Error row 3!! The row is empty, but row %1 after it is used: fill the "
                                            "empty row or delete it")
                                 .arg(laterRow)});
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->table().currentCell(), (TableCell{3, keyColumn}));
        QCOMPARE(testfiles::read(file(dialog)), before);
    }
};

QTEST_MAIN(TestRuleDialogs)
#include "tst_ruledialogs.moc"
