// The CAN receive and send frames dialogs: the same rule table with their own columns, bounds,
// load defaults and files (what they share with the SNMP dialog: tst_ruledialogs).
#include "can/CanFrameFiles.h"
#include "can/ui/ReceiveFramesDialog.h"
#include "can/ui/SendFramesDialog.h"
#include "project/ProgramState.h"
#include "tables/ui/RuleTableView.h"

#include "ProjectFixture.h"
#include "RuleRows.h"
#include "ScriptedMessageBoxes.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kalidor;

namespace {

// A valid frame of either table: 11-bit id, two bytes.
// A sent frame goes on change, not on a timer, so that its period is not checked.
RuleRow frame(bool send, const QString& cobId)
{
    // Starts from a valid frame of the chosen direction. A send row is moved from the timer to
    // on-change.
    RuleRow row = validCanFrame(send ? CanDirection::Send : CanDirection::Receive, cobId);
    if (send) {
        cell(row, SendColumn::OnChange) = QStringLiteral("Y");
        cell(row, SendColumn::OnTimer) = QStringLiteral("N");
        // Time is emptied because timerRowsNeedTheirTime shows an empty Time refused on a timer
        // row. The "Time unchecked without timer" case of boundsOfEachTable relies on this row
        // staying off the timer.
        cell(row, SendColumn::Time) = QString();
    }
    return row;
}

int byteColumn(bool send, int k)
{
    // Maps the 1-based byte number k to a model column counted from each table's own Byte1. For
    // example, k = 8 gives Byte1 + 7, the Byte8 column.
    return (send ? int(SendColumn::Byte1) : int(ReceiveColumn::Byte1)) + k - 1;
}

} // namespace

// init() gives every case a fresh project. A case writes the frames file it needs, create() builds
// the dialog and open() shows it. Results are read from the scripted message boxes, from whether
// the dialog stays visible, and from the file on disk.
class TestCanFramesDialogs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProjectFixture> m_project;
    ProgramState m_state;
    ScriptedMessageBoxes m_boxes;
    std::unique_ptr<RuleTableDialog> m_dialog;
    std::unique_ptr<QAbstractItemModelTester> m_tester; // on the dialog's model, for its whole life

    void create(bool send)
    {
        // The tester is dropped before m_dialog is replaced, because replacing it destroys the old
        // dialog and the model the tester points to.
        m_tester.reset();
        if (send)
            m_dialog = std::make_unique<SendFramesDialog>(m_state, m_boxes);
        else
            m_dialog = std::make_unique<ReceiveFramesDialog>(m_state, m_boxes);
        // In QtTest mode, a model that breaks item model rules fails the running test function.
        m_tester = std::make_unique<QAbstractItemModelTester>(&m_dialog->model(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    QString file(bool send) const { return send ? m_state.sendFramesFile : m_state.receiveFramesFile; }
    const RuleFileLayout& layout(bool send) const { return send ? sendFramesLayout() : receiveFramesLayout(); }
    // QVERIFY inside this helper returns only from the helper: a failed write marks the test
    // failed, but the caller goes on.
    void writeFrames(bool send, const QList<RuleRow>& rows) const
    {
        QVERIFY(writeRuleFile(file(send), rows, layout(send)));
    }
    void open() const
    {
        m_dialog->show();
        // Waiting for exposure makes the later mouse clicks and key presses reach a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void clickOk() const
    {
        // The outcome of OK shows in whether the dialog stays visible: it closes on a save and
        // stays open on an error or a No answer.
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
    }

private slots:
    // QtTest runs init() before every test function and every data row, so each row starts with a
    // new project folder and state. The message boxes also start with no answers and nothing
    // shown.
    void init()
    {
        m_project = std::make_unique<ProjectFixture>();
        m_state = m_project->openState();
        m_boxes = ScriptedMessageBoxes();
    }

    void tablesHaveTheirColumns_data()
    {
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("byteItems");
        // A byte item list holds None plus every position: 0..1999 gives 2001 for receive, and
        // 0..1399 gives 1401 for send.
        QTest::newRow("receive") << false << "ACG_CAN_Receive" << 15 << 2001;
        QTest::newRow("send") << true << "ACG_CAN_Transmit" << 18 << 1401;
    }
    void tablesHaveTheirColumns()
    {
        QFETCH(bool, send);
        QFETCH(QString, table);
        QFETCH(int, columns);
        QFETCH(int, byteItems);
        create(send);
        open();
        QCOMPARE(m_dialog->table().objectName(), table);
        // The model always holds 448 rows, although this case writes no frames.
        QCOMPARE(m_dialog->model().rowCount(), 448);
        QCOMPARE(m_dialog->model().columnCount(), columns);
        // Byte8 is the last byte column; its item list must begin with None.
        const RuleColumn& byte8 = m_dialog->model().column(byteColumn(send, 8));
        QCOMPARE(byte8.items.size(), byteItems);
        QCOMPARE(byte8.items.first(), QStringLiteral("None"));
        QCOMPARE(m_dialog->model().headerData(byteColumn(send, 8), Qt::Horizontal).toString(), QStringLiteral("Byte8"));
        if (send) {
            QCOMPARE(m_dialog->model().headerData(SendColumn::OnCMD, Qt::Horizontal).toString(),
                     QStringLiteral("OnCMD"));
            QCOMPARE(m_dialog->model().headerData(SendColumn::OnCMD, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QStringLiteral("Enable or Disable the possibility to send the CAN Frame by Command"));
        }
    }

    void boundsOfEachTable_data()
    {
        QTest::addColumn<bool>("send");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: saved
        // Each row puts one text into one cell of an otherwise valid row. The positions test the
        // edges of the item lists above: 1399 and 1999 are saved, 1400 and 2000 refused.
        QTest::newRow("send: position 1399") << true << byteColumn(true, 2) << "1399"
                                             << "";
        QTest::newRow("send: position 1400") << true << byteColumn(true, 2) << "1400"
                                             << "Error row 1!! Byte2 must be between 0 and 1399 or None";
        QTest::newRow("receive: position 1999") << false << byteColumn(false, 2) << "1999"
                                                << "";
        // Position 2000 goes into Byte1 here, and the error names the column that holds it.
        QTest::newRow("receive: position 2000") << false << byteColumn(false, 1) << "2000"
                                                << "Error row 1!! Byte1 must be between 0 and 1999 or None";
        QTest::newRow("receive: an empty time-out")
            << false << int(ReceiveColumn::TimeOut) << ""
            << "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds";
        // Time is not checked on a send row whose OnTimer is N, so even a non-number is saved.
        QTest::newRow("send: Time unchecked without timer") << true << int(SendColumn::Time) << "abc"
                                                            << "";
        // 0x7FF is 2047, the highest 11-bit id, and is accepted in hexadecimal. Decimal 2048 is
        // one past it and is refused.
        QTest::newRow("11-bit id 0x7FF") << true << int(CanColumn::COBID) << "0x7FF"
                                         << "";
        QTest::newRow("11-bit id 2048") << false << int(CanColumn::COBID) << "2048"
                                        << "Error row 1!! CobID must be between 0 and 2047";
    }
    void boundsOfEachTable()
    {
        QFETCH(bool, send);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // The row is written to the file as its first row, so every error names row 1.
        RuleRow row = frame(send, QStringLiteral("100"));
        cell(row, column) = text;
        writeFrames(send, {row});
        create(send);
        open();
        clickOk();
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(m_dialog->isVisible(), !error.isEmpty());
        if (!error.isEmpty())
            QCOMPARE(m_dialog->table().currentCell(), (TableCell{1, column}));
    }

    void timerRowsNeedTheirTime_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("saved");
        // Time must lie within 0..100000000 on a timer row: 0 is saved, and empty or one past the
        // top is refused.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("100000001") << "100000001" << false;
    }
    void timerRowsNeedTheirTime()
    {
        QFETCH(QString, time);
        QFETCH(bool, saved);
        RuleRow row = frame(true, QStringLiteral("100"));
        cell(row, SendColumn::OnTimer) = QStringLiteral("Y");
        cell(row, SendColumn::Time) = time;
        writeFrames(true, {row});
        create(true);
        open();
        clickOk();
        QCOMPARE(!m_dialog->isVisible(), saved);
        if (!saved)
            QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                     QStringList{"Error row 1!! Time must be between 0 and 100000000 milliseconds"});
    }

    void sendFileDefaultsOnLoad()
    {
        // The file gives each row only some cells: row 1 has an id and Dim, and row 2 has an id
        // and OnTimer Y. On load, the missing cells take the defaults checked below.
        m_project->write("CAN_Send_Frames.xml",
                         rulesXml("Transmit_Frames", {rowXml({{"COBID", "$181"}, {"Dim", "2"}}),
                                                      rowXml({{"COBID", "$182"}, {"OnTimer", "Y"}})}));
        create(true);
        open();
        const RuleTableModel& model = m_dialog->model();
        QCOMPARE(model.cellText(1, CanColumn::Enable), QStringLiteral("Y"));
        QCOMPARE(model.cellText(1, CanColumn::CAN_Type), CanType11Bit);
        QCOMPARE(model.cellText(1, SendColumn::OnChange), QStringLiteral("Y"));
        QCOMPARE(model.cellText(1, SendColumn::OnCMD), QStringLiteral("N"));
        QCOMPARE(model.cellText(1, SendColumn::OnTimer), QStringLiteral("N"));
        QCOMPARE(model.cellText(1, SendColumn::Time), QString());
        // Row 2 is on a timer but gives no Time, so its Time is set to 0.
        QCOMPARE(model.cellText(2, SendColumn::Time), QStringLiteral("0")); // a timed frame without period
    }

    // Shared by the cases that run once per direction; their own _data functions call it.
    void directions_data()
    {
        QTest::addColumn<bool>("send");
        QTest::newRow("receive") << false;
        QTest::newRow("send") << true;
    }

    // Two enabled frames with one identifier and type: the user is asked; No keeps the dialog open
    // and the file as it was, Yes saves. Another type makes another frame.
    void duplicateFramesAsk_data() { directions_data(); }
    void duplicateFramesAsk()
    {
        QFETCH(bool, send);
        // The file starts with one frame whose COB-ID is 100.
        writeFrames(send, {frame(send, QStringLiteral("100"))});
        const QByteArray before = testfiles::read(file(send));
        create(send);
        open();
        // 0x64 is 100 written in hexadecimal, so the twin has the same identifier and type in
        // another notation.
        RuleRow twin = frame(send, QStringLiteral("0x64"));
        // setRowRange(2, …) puts frame 200 at row 2 and the twin at row 3, so rows 1 and 3
        // collide, as the question says.
        m_dialog->model().setRowRange(2, {frame(send, QStringLiteral("200")), twin});
        m_boxes.answers = {false};
        clickOk();
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Question),
                 QStringList{QStringLiteral("Rows 1 and 3 hold the same frame (the same COB-ID and type): the device "
                                            "takes both. Save anyway?")});
        QVERIFY(m_dialog->isVisible());
        // No keeps the file unchanged, byte for byte.
        QCOMPARE(testfiles::read(file(send)), before);

        m_boxes.answers = {true};
        clickOk();
        QVERIFY(!m_dialog->isVisible());
        // Yes saves all three rows, the duplicate included.
        QCOMPARE(readRuleFile(file(send), layout(send)).value().size(), 3);

        // The twin now has the 29-bit type, so it no longer collides with frame 100, and reopening
        // and pressing OK asks nothing.
        cell(twin, CanColumn::CAN_Type) = CanType29Bit;
        writeFrames(send, {frame(send, QStringLiteral("100")), twin});
        open();
        // The earlier boxes are cleared, so the check below counts only what this OK shows.
        m_boxes.shown.clear();
        clickOk();
        QVERIFY(m_boxes.shown.isEmpty());
    }

    void roundTrip_data() { directions_data(); }
    void roundTrip()
    {
        QFETCH(bool, send);
        create(send);
        open();
        RuleTableModel& model = m_dialog->model();
        // The typed values go into model row 0, which is table row 1. 0x18FF50E5 needs 29 bits,
        // hence the 29-bit type. Dim 3 with Byte2 set to None checks that None is kept too.
        QList<std::pair<int, QString>> typed = {{CanColumn::COBID, QStringLiteral("0x18FF50E5")},
                                                {CanColumn::CAN_Type, CanType29Bit},
                                                {CanColumn::Dim, QStringLiteral("3")},
                                                {byteColumn(send, 1), QStringLiteral("7")},
                                                {byteColumn(send, 2), QStringLiteral("None")},
                                                {byteColumn(send, 3), QStringLiteral("12")},
                                                {model.lastColumn(), QStringLiteral("Engine speed")}};
        // A send row on a timer needs its Time, so both are typed. A receive row gets an in-range
        // TimeOut, since an empty one is refused.
        typed.append(send ? std::pair{int(SendColumn::OnTimer), QStringLiteral("Y")}
                          : std::pair{int(ReceiveColumn::TimeOut), QStringLiteral("250")});
        typed.append(send ? std::pair{int(SendColumn::Time), QStringLiteral("100")}
                          : std::pair{int(ReceiveColumn::Mnemonic), QStringLiteral("Engine speed")});
        for (const auto& [column, text] : typed)
            QVERIFY(model.setData(model.index(0, column), text));
        clickOk();
        QVERIFY(!m_dialog->isVisible());
        // The expected row is taken from the model after saving, so the check is that what was
        // written reads back the same in a new dialog.
        const QList<RuleRow> expected = model.rowRange(1, 1);

        create(send);
        open();
        QCOMPARE(m_dialog->model().rowRange(1, 1), expected);
        // Only the typed row is saved; row 2 reads back with an empty COB-ID.
        QCOMPARE(m_dialog->model().cellText(2, CanColumn::COBID), QString());
    }

    void cobIdIsShownInBothBases()
    {
        writeFrames(false, {frame(false, QStringLiteral("$181")), frame(false, QStringLiteral("0x18FF50E5"))});
        create(false);
        open();
        auto* status = m_dialog->findChild<QLabel*>(QStringLiteral("L_Status"));
        QVERIFY(status && status->isVisible());
        m_dialog->table().setCurrentCell({1, CanColumn::COBID});
        // $181 is 0x181, which is 385 and fits 11 bits. 0x18FF50E5 is 419385573 and needs 29 bits.
        QCOMPARE(status->text(), QStringLiteral("COB-ID 385 = 0x181: fits 11 bits (2.0A)"));
        m_dialog->table().setCurrentCell({2, CanColumn::COBID});
        QCOMPARE(status->text(), QStringLiteral("COB-ID 419385573 = 0x18FF50E5: needs 29 bits (2.0B)"));
        QCOMPARE(m_dialog->model().data(m_dialog->model().index(1, CanColumn::COBID), Qt::ToolTipRole).toString(),
                 status->text());
        QCOMPARE(m_dialog->model().cellText(1, CanColumn::COBID), QStringLiteral("$181")); // stored as typed

        // While the cell is typed into, the line follows the keys.
        m_dialog->table().setCurrentCell({1, CanColumn::COBID});
        m_dialog->table().setFocus();
        // The key 0 starts editing the cell with that text. The rest is typed into the editor that
        // then has the focus, making 0x800, which is 2048, one past the 11-bit top.
        QTest::keyClick(&m_dialog->table(), Qt::Key_0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x800"));
        QCOMPARE(status->text(), QStringLiteral("COB-ID 2048 = 0x800: needs 29 bits (2.0B)"));
    }
};

QTEST_MAIN(TestCanFramesDialogs)
#include "tst_canframesdialogs.moc"
