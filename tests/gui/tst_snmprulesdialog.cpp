// The SNMP Manager rules dialog on the shared rule table: loading, the row tools with their
// questions, undo and redo, validation reaching the message box, saving, and closing.
#include "project/ProgramState.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "tables/ui/RuleTableView.h"

#include "ProjectFixture.h"
#include "RuleRows.h"
#include "ScriptedMessageBoxes.h"
#include "SnmpDialogTest.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace kalidor;

namespace {

// A used rule with its key (IP address) and OID; valid unless the test changes it.
// Not on a timer, so that ticking On_Timer is a change.
RuleRow rule(const QString& ip, const QString& oid)
{
    // The row is valid as validSnmpRule builds it; only On_Timer is set to "N".
    RuleRow row = validSnmpRule(ip, oid);
    cell(row, SnmpColumn::On_Timer) = QStringLiteral("N");
    return row;
}

// rules(n) numbers its rules from 1, so rule i has IP 10.0.0.i and OID 1.3.6.1.2.1.1.i.0; the
// tests tell which rule sits at a row by its IP.
QList<RuleRow> rules(int count)
{
    QList<RuleRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(rule(QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("1.3.6.1.2.1.1.%1.0").arg(i)));
    return rows;
}

} // namespace

class TestSnmpRulesDialog : public SnmpDialogTest {
    Q_OBJECT

private:
    // Reads back what OK wrote; value() assumes the file was read without error.
    QList<RuleRow> savedRules() const { return readRuleFile(file(), snmpRulesLayout()).value(); }
    void click(const char* button) const
    {
        // Buttons are found by object name, so renaming one in the dialog breaks these tests.
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    void open() const { show(); }
    // cellText counts rows from 1, as setCurrentCell does (row 512 is the last of 512), while
    // model().index counts from 0.
    QString ip(int row) const { return model().cellText(row, SnmpColumn::IP_Address); }

private slots:
    void init()
    {
        newProject();
        // Each test gets a new project and a new dialog, so files, clipboard and undo history
        // never carry over.
        makeDialog();
    }
    // Runs after every test: a test that leaves anything in unexpectedQuestions fails even if its
    // own checks passed.
    void cleanup() { QVERIFY(m_boxes.unexpectedQuestions.isEmpty()); }

    void opensWithItsTableAndTexts()
    {
        open();
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Set SNMP Manager Access"));
        QCOMPARE(table().objectName(), QStringLiteral("ACG_SNMP"));
        // The table always has 512 rows and 23 columns, even with no rules file.
        QCOMPARE(model().rowCount(), 512);
        QCOMPARE(model().columnCount(), 23);
        QCOMPARE(model().headerData(12, Qt::Horizontal).toString(), QStringLiteral("Position"));
        QCOMPARE(model().headerData(14, Qt::Horizontal).toString(), QStringLiteral("Conversion"));
        QCOMPARE(model().headerData(19, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Select the Security Level"));
        // Rows that are not in use still show Enable as "Y", down to the last row.
        QCOMPARE(model().cellText(512, SnmpColumn::Enable), QStringLiteral("Y"));
        auto* copy = m_dialog->findChild<QPushButton*>(QStringLiteral("Btn_CopyRow"));
        QCOMPARE(copy->text(), QStringLiteral("Copy Row"));
        QCOMPARE(copy->toolTip(), QStringLiteral("Copy all the fields of the selected row (Ctrl+Shift+C)"));
        QCOMPARE(table().currentCell(), (TableCell{1, 1}));
        QVERIFY(table().hasFocus());
        // Every column whole and twenty rows, as far as the screen allows.
        const QSize screen = m_dialog->screen()->availableSize() * 9 / 10;
        // Lower bounds take 90% of the free screen; with 1920 pixels that is 1728, so a fitted
        // width of 2000 needs at least 1648 pixels of viewport width.
        QVERIFY(table().viewport()->width() >= std::min(table().fittedWidth() - 40, screen.width() - 80));
        // Height must fit twenty default rows, or the screen height less 200 if that is smaller.
        QVERIFY(table().viewport()->height() >=
                std::min(20 * table().verticalHeader()->defaultSectionSize(), screen.height() - 200));
    }

    void roundTripLoadEditSaveReload()
    {
        writeRules(rules(3));
        open();
        QCOMPARE(ip(3), QStringLiteral("10.0.0.3"));
        // Type into a cell as a user does: the editor opens on the first key.
        table().setCurrentCell({2, SnmpColumn::Mnemonic});
        // No editor is opened first: the first typed key opens it on the current cell.
        typeIntoCell(QStringLiteral("Pump 2"));
        pressEnterInEditor();
        // The text reaches the model only once Enter commits the editor.
        QCOMPARE(model().cellText(2, SnmpColumn::Mnemonic), QStringLiteral("Pump 2"));
        click("Btn_OK");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        const QList<RuleRow> saved = savedRules();
        QCOMPARE(saved.size(), 3);
        // Table row 2 is index 1 in the saved list, because rules are saved in row order from row
        // 1.
        QCOMPARE(cell(saved.at(1), SnmpColumn::Mnemonic), QStringLiteral("Pump 2"));

        // Opening again reloads from the file, and the reload itself must not count as a change.
        open();
        QCOMPARE(model().cellText(2, SnmpColumn::Mnemonic), QStringLiteral("Pump 2"));
        QVERIFY(!m_dialog->changed());
    }

    void validationFailurePutsTheCursorOnItsRow()
    {
        QList<RuleRow> rows = rules(8);
        // rows[6] is table row 7, and an OID with ".." fails the check when OK is pressed.
        cell(rows[6], SnmpColumn::OID) = QStringLiteral("1..3");
        writeRules(rows);
        const QByteArray before = testfiles::read(file());
        open();
        click("Btn_OK");
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{"Error row 7!! OID string cannot contains two or more consecutive \".\""});
        // The cursor is moved onto the failing cell, and the file keeps its old bytes because the
        // check refuses before anything is written.
        QCOMPARE(table().currentCell(), (TableCell{7, SnmpColumn::OID}));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(testfiles::read(file()), before);
    }

    void insertOnAUsedTableMovesTheRowsDown()
    {
        writeRules(rules(10));
        open();
        table().setCurrentCell({5, 2});
        click("Btn_InsRow");
        // The new row is blank except Enable "Y", like a row that was never used.
        QCOMPARE(ip(5), QString());
        QCOMPARE(model().cellText(5, SnmpColumn::Enable), QStringLiteral("Y"));
        QCOMPARE(ip(6), QStringLiteral("10.0.0.5"));
        // Rules from row 5 on move down one row, so the tenth rule is now at row 11.
        QCOMPARE(ip(11), QStringLiteral("10.0.0.10"));
        QVERIFY(m_boxes.shown.isEmpty()); // the last row was free: no question
    }

    void insertWithAUsedLastRowAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No keeps the table") << false;
        QTest::newRow("Yes drops the last row") << true;
    }
    void insertWithAUsedLastRowAsks()
    {
        QFETCH(bool, answer);
        open();
        // Using row 512 means an insert would push a rule off the end, so the dialog asks first.
        model().setCellText(512, SnmpColumn::IP_Address, QStringLiteral("10.9.9.9"));
        // The cursor is still at its start, row 1, so the insert happens there.
        model().setCellText(1, SnmpColumn::IP_Address, QStringLiteral("10.0.0.1"));
        m_boxes.answers = {answer};
        click("Btn_InsRow");
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Question),
                 QStringList{"The last row is in use and will be lost. Insert a row anyway?"});
        // With Yes, row 1 is blank and the rule from row 512 is dropped; with No, nothing moves
        // and the dialog counts no change.
        QCOMPARE(ip(1), answer ? QString() : QStringLiteral("10.0.0.1"));
        QCOMPARE(ip(512), answer ? QString() : QStringLiteral("10.9.9.9"));
        QCOMPARE(m_dialog->changed(), answer);
    }

    void deleteAsksWithTheRowNumber_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void deleteAsksWithTheRowNumber()
    {
        QFETCH(bool, answer);
        writeRules(rules(5));
        open();
        // The question names the cursor's row, 3 here, whatever the column.
        table().setCurrentCell({3, 4});
        m_boxes.answers = {answer};
        click("Btn_DelRow");
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Question),
                 QStringList{"Do you really want to delete row 3?"});
        // Yes moves the rows below up one, so row 3 shows the fourth rule.
        QCOMPARE(ip(3), answer ? QStringLiteral("10.0.0.4") : QStringLiteral("10.0.0.3"));
        // After a delete the last row is wholly empty, Enable included, unlike a row added by
        // insert; No leaves it at "Y".
        QCOMPARE(model().cellText(512, SnmpColumn::Enable), answer ? QString() : QStringLiteral("Y"));
    }

    void pasteNeedsACopyOfThisOpening()
    {
        writeRules(rules(2));
        open();
        // Nothing has been copied in this opening yet, so paste refuses.
        click("Btn_PasteRow");
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{"Error!!! Copy a valid row before Paste it"});

        table().setCurrentCell({1, 3});
        click("Btn_CopyRow");
        // The copy goes into the program state's rowClipboard, which holds the whole row.
        QCOMPARE(m_state.rowClipboard, model().rowRange(1, 1).first());
        table().setCurrentCell({4, 3}); // a fresh row: only its Enable box is filled
        click("Btn_PasteRow");
        // Pasting into an unused row asks nothing and fills it at once.
        QCOMPARE(ip(4), QStringLiteral("10.0.0.1"));
        table().setCurrentCell({2, 3}); // a used row asks first
        m_boxes.answers = {false};
        click("Btn_PasteRow");
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Question),
                 QStringList{"Row Already used. Do you want to overwrite the values?"});
        // Answering No leaves the used row as it was.
        QCOMPARE(ip(2), QStringLiteral("10.0.0.2"));

        // The clipboard outlives the dialog, the copy does not.
        m_boxes.answers = {true};
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape); // a change was made: asks 469
        // With Yes scripted, Escape closes the edited dialog.
        QVERIFY(!m_dialog->isVisible());
        open();
        // Earlier texts are cleared, so the check below sees only the new paste.
        m_boxes.shown.clear();
        click("Btn_PasteRow");
        // The new opening refuses to paste although rowClipboard still holds the row, so this
        // opening's own copy is what paste needs.
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{"Error!!! Copy a valid row before Paste it"});
        QVERIFY(!m_state.rowClipboard.isEmpty());
    }

    void undoAndRedoEachOperation()
    {
        writeRules(rules(6));
        open();
        // Snapshot of the table as loaded, before any undoable step.
        const QList<RuleRow> loaded = model().rows();
        table().setCurrentCell({2, 2});
        click("Btn_InsRow");
        // The delete below asks, so its Yes is scripted first.
        m_boxes.answers = {true};
        table().setCurrentCell({4, 2});
        click("Btn_DelRow");
        click("Btn_CopyRow");
        table().setCurrentCell({9, 2});
        click("Btn_PasteRow");
        // Model index 0 is table row 1; each setData must be one undo step.
        QVERIFY(model().setData(model().index(0, SnmpColumn::OID), QStringLiteral("1.3.6")));
        // On_Timer was "N", so ticking it is a real change.
        QVERIFY(model().setData(model().index(0, SnmpColumn::On_Timer), Qt::Checked, Qt::CheckStateRole));
        const QList<RuleRow> edited = model().rows();
        // Six actions give five steps: insert, delete, paste and the two edits. Copy changes no
        // cell and adds none.
        QCOMPARE(m_dialog->undoStack().count(), 5);

        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model().rows(), loaded);
        QVERIFY(!m_dialog->changed());
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&table(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(model().rows(), edited);
    }

    // Each row operation from the keyboard, as its button, and undone by Ctrl+Z.
    void rowShortcuts_data()
    {
        QTest::addColumn<QKeyCombination>("keys");
        QTest::addColumn<QString>("ipAtRow3");
        QTest::addColumn<bool>("asks");
        // Insert leaves row 3 blank; delete asks and moves the fourth rule up to row 3.
        QTest::newRow("Ctrl+Insert inserts") << QKeyCombination(Qt::ControlModifier, Qt::Key_Insert) << "" << false;
        QTest::newRow("Ctrl+Delete deletes")
            << QKeyCombination(Qt::ControlModifier, Qt::Key_Delete) << "10.0.0.4" << true;
    }
    void rowShortcuts()
    {
        QFETCH(QKeyCombination, keys);
        QFETCH(QString, ipAtRow3);
        QFETCH(bool, asks);
        writeRules(rules(4));
        open();
        const QList<RuleRow> loaded = model().rows();
        table().setCurrentCell({3, 2});
        // Only delete asks, so only it gets an answer; an unused answer would be left over.
        if (asks)
            m_boxes.answers = {true};
        QTest::keyClick(&table(), keys.key(), keys.keyboardModifiers());
        QCOMPARE(ip(3), ipAtRow3);
        QTest::keyClick(&table(), Qt::Key_Z, Qt::ControlModifier);
        // One Ctrl+Z undoes the shortcut's whole operation.
        QCOMPARE(model().rows(), loaded);
    }

    void copyAndPasteRowShortcuts()
    {
        writeRules(rules(2));
        open();
        table().setCurrentCell({1, 2});
        QTest::keyClick(&table(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        table().setCurrentCell({5, 2});
        QTest::keyClick(&table(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        // Row 5 was unused, so pasting asks nothing and copies row 1 exactly.
        QCOMPARE(model().rowRange(5, 5), model().rowRange(1, 1));
    }

    // Tab walks the cells; Ctrl+Tab leaves the grid for Try Rule and its fields, the row buttons,
    // then OK and Cancel.
    void keyboardLeavesTheGrid()
    {
        open();
        table().setCurrentCell({1, 2});
        QTest::keyClick(&table(), Qt::Key_Tab);
        // Plain Tab moves one column within the row, and focus stays in the grid.
        QCOMPARE(table().currentCell(), (TableCell{1, 3}));
        QVERIFY(table().hasFocus());
        // Ctrl+Tab leaves the grid; each of the ten Tabs below records where focus goes next,
        // eleven names in all.
        QTest::keyClick(&table(), Qt::Key_Tab, Qt::ControlModifier);
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(order, (QStringList{"Btn_TryRule", "E_TryPort", "E_TryValue", "CB_TryInform", "Btn_InsRow",
                                     "Btn_DelRow", "Btn_CopyRow", "Btn_PasteRow", "Btn_Csv", "Btn_OK", "Btn_Cancel"}));
        table().setFocus();
        // Ctrl+Shift+Backtab leaves the grid backwards.
        QTest::keyClick(&table(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!table().hasFocus());
    }

    // Where the user leaves the dialog, it opens next time.
    void reopensWhereItWasLeft()
    {
        open();
        QRect moved = m_dialog->geometry().adjusted(10, 10, -40, -30);
        // Keeps the shrunken size at least the minimum size hint, so setGeometry applies it as
        // given and the exact comparisons hold.
        moved.setSize(moved.size().expandedTo(m_dialog->minimumSizeHint()));
        m_dialog->setGeometry(moved);
        m_dialog->close();
        // Closing stores the geometry in the program state under this key.
        QCOMPARE(m_state.windowGeometries.value(QStringLiteral("TFSNMPManagerAccess")), moved);
        open();
        // Opening again puts the dialog back at the stored geometry.
        QCOMPARE(m_dialog->geometry(), moved);
    }

    void escapeInAnEditorCancelsThatEditOnly()
    {
        writeRules(rules(2));
        open();
        table().setCurrentCell({1, SnmpColumn::Mnemonic});
        typeIntoCell(QStringLiteral("half typed"));
        // The editor is a line edit and has focus while the typing is unfinished.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(m_dialog->isVisible());
        // Escape in the editor drops the typed text and leaves the dialog open.
        QCOMPARE(model().cellText(1, SnmpColumn::Mnemonic), QString());
        QTest::keyClick(&table(), Qt::Key_Escape); // nothing changed: closes at once
        QVERIFY(!m_dialog->isVisible());
        // No question was asked, neither by the first Escape nor by the close.
        QVERIFY(m_boxes.shown.isEmpty());
    }

    void closingAfterAChangeAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No keeps the dialog open") << false;
        QTest::newRow("Yes drops the change") << true;
    }
    void closingAfterAChangeAsks()
    {
        QFETCH(bool, answer);
        writeRules(rules(2));
        const QByteArray before = testfiles::read(file());
        open();
        // Model row 0 is table row 1; the edit makes the dialog count a change.
        QVERIFY(model().setData(model().index(0, SnmpColumn::Mnemonic), QStringLiteral("edited")));
        m_boxes.answers = {answer};
        m_dialog->close(); // the window's close box
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Question),
                 QStringList{"Do you want to exit without saving changes?"});
        // No keeps the dialog open and Yes closes it; the file is never written either way.
        QCOMPARE(m_dialog->isVisible(), !answer);
        QCOMPARE(testfiles::read(file()), before);
    }

    void enterWalksWhenTheOptionIsSet()
    {
        m_state.enterJumpEnabled = true;
        open();
        // From the last row, Enter wraps to row 1, column 1.
        table().setCurrentCell({512, SnmpColumn::Mnemonic});
        QTest::keyClick(&table(), Qt::Key_Return);
        QCOMPARE(table().currentCell(), (TableCell{1, 1}));
        table().setCurrentCell({3, SnmpColumn::Time});
        typeIntoCell(QStringLiteral("500"));
        pressEnterInEditor(); // commits and walks on
        QCOMPARE(model().cellText(3, SnmpColumn::Time), QStringLiteral("500"));
        // Enter in an editor commits it and moves on, from Time to Position here.
        QCOMPARE(table().currentCell(), (TableCell{3, SnmpColumn::Position}));
    }

    void headerDoubleClickFitsOnlyWithTheOption()
    {
        QList<RuleRow> rows = rules(1);
        cell(rows[0], SnmpColumn::Mnemonic) = QStringLiteral("a very long description of this rule, wider than 80");
        writeRules(rows);
        open();
        const int width = table().columnWidth(SnmpColumn::Mnemonic);
        table().autoSizeColumn(SnmpColumn::Mnemonic);
        // Without the option, autoSizeColumn leaves the width as it was.
        QCOMPARE(table().columnWidth(SnmpColumn::Mnemonic), width);
        m_state.doubleClickAutoSize = true;
        table().autoSizeColumn(SnmpColumn::Mnemonic);
        // With doubleClickAutoSize set, the column grows to fit the long text.
        QVERIFY(table().columnWidth(SnmpColumn::Mnemonic) > width);
    }

    // A file the dialog could not read (or not whole) is kept beside the new one, and the message
    // says where: the rules it still held are not lost by OK.
    void okKeepsAnUnreadableFileAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated XML") << QByteArray("<SNMP_Agent_Access><row IP_Address=\"1.2.3.4\">");
        QByteArray rows;
        // 513 rows, one more than the table holds; row i gets IP 10.0.(i/256).(i%256), e.g. i =
        // 300 gives 10.0.1.44.
        for (int i = 0; i < 513; ++i)
            rows += rowXml({{"IP_Address", QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256)}});
        QTest::newRow("more rows than the table") << rulesXml("SNMP_Agent_Access", {rows});
    }
    void okKeepsAnUnreadableFileAside()
    {
        QFETCH(QByteArray, content);
        m_project->write("SNMP_Manager.xml", content);
        open();
        // Opening shows one error, and its text ends with the note about keeping the file aside.
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error).size(), 1);
        QVERIFY(m_boxes.texts(ScriptedMessageBoxes::Kind::Error)
                    .first()
                    .endsWith(QStringLiteral("OK keeps this file aside under a new name before it writes the table.")));
        // The table the user will save holds one rule.
        model().load(rules(1)); // the user's table: one rule
        // Cleared so that the notice counted below is only the one OK shows.
        m_boxes.shown.clear();
        click("Btn_OK");
        QVERIFY(!m_dialog->isVisible());

        const QStringList kept = QDir(m_project->path()).entryList({QStringLiteral("SNMP_Manager.xml.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        // The kept file has exactly the bytes that could not be read.
        QCOMPARE(testfiles::read(m_project->filePath(kept.first())), content);
        const QStringList notices = m_boxes.texts(ScriptedMessageBoxes::Kind::Information);
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().startsWith(QStringLiteral("The file that could not be read was kept as\n")) &&
                     notices.first().endsWith(kept.first()),
                 qPrintable(notices.first()));
        // The new file holds only the table's one rule.
        QCOMPARE(savedRules().size(), 1);

        // The next opening reads the new file: nothing more is kept aside.
        open();
        // A second OK finds a readable file, so the count of kept files stays at one.
        click("Btn_OK");
        QCOMPARE(QDir(m_project->path()).entryList({QStringLiteral("SNMP_Manager.xml.unreadable-*")}).size(), 1);
    }

    void longListEditorStaysShort()
    {
        open();
        table().setCurrentCell({1, SnmpColumn::Position});
        table().edit(table().currentIndex());
        // The Position editor is a combo box with focus.
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(list);
        QCOMPARE(list->count(), 2000);
        // 2000 items, but the drop-down shows at most 15 at a time.
        QVERIFY(list->maxVisibleItems() <= 15);
        QTest::keyClicks(list, QStringLiteral("17")); // typing picks an item
        QCOMPARE(list->currentText(), QStringLiteral("17"));
        // Escape closes the combo editor without committing the pick.
        QTest::keyClick(list, Qt::Key_Escape);
    }
};

// QTEST_MAIN supplies main, with the application object that these widgets need.
QTEST_MAIN(TestSnmpRulesDialog)
#include "tst_snmprulesdialog.moc"
