// Cells and CSV files in a rule dialog: a block copied as a spreadsheet copies it, a spreadsheet's
// block pasted through the editors' rules as one step, CSV export of the table as it stands, CSV
// import after the user agreed to its changes.
#include "project/ProgramState.h"
#include "ruletables/TableTransfer.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "tables/RuleCsv.h"
#include "tables/ui/RuleTableTransfer.h"
#include "tables/ui/RuleTableView.h"

#include "ProgramFixture.h"
#include "ProjectFixture.h"
#include "RuleRows.h"
#include "ScriptedMessageBoxes.h"
#include "SnmpDialogTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace kalidor;

namespace {

QList<RuleRow> rules(int count)
{
    QList<RuleRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(validSnmpRule(QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("1.3.6.1.2.1.1.%1.0").arg(i)));
    return rows;
}

// The CSV file of the SNMP table as a spreadsheet gets it, spelled out: a UTF-8 mark, the
// attribute names, then one line per row, each ending in CR LF.
const QByteArray SnmpCsvHeader = "\xEF\xBB\xBF"
                                 "Enable,IP_Address,Version,Community_String,OID,Type,Mode,On_Change,On_Command,"
                                 "On_Timer,Time,Position,Number_Bytes,ConvertFrom,Cancel,User,Auth_Pass,Priv_Pass,"
                                 "Security_Level,Auth_Mode,Priv_Mode,Mnemonic\r\n";

// The CSV line of rules(n)'s rule n.
QByteArray ruleCsvLine(int n)
{
    return "Y,10.0.0." + QByteArray::number(n) + ",2,public,1.3.6.1.2.1.1." + QByteArray::number(n) +
           ".0,Int,Get,,,Y,1000,0,2,None,,,,,,,,\r\n";
}

// The entry `entry` of the main window's submenu `submenu`.
QAction* menuEntry(const Program& program, const QString& submenu, const QString& entry)
{
    for (const QMenu* menu : program.window->findChild<QMenuBar*>(QStringLiteral("MB_Main"))->findChildren<QMenu*>()) {
        if (menu->title() != submenu)
            continue;
        for (QAction* action : menu->actions()) {
            if (action->text() == entry)
                return action;
        }
    }
    return nullptr;
}

// A program folder whose last project, Plant, is opened at start.
void plantProgram(const QTemporaryDir& folder)
{
    QDir().mkpath(folder.filePath(QStringLiteral("PROJECTS/Plant/bin")));
    testfiles::write(folder.filePath(QStringLiteral("Kalidor.xml")),
                     "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
}

} // namespace

class TestTableCells : public SnmpDialogTest {
    Q_OBJECT

private:
    void open(const QList<RuleRow>& saved)
    {
        writeRules(saved);
        show();
    }
    QStringList cells(int row, int first, int last) const
    {
        QStringList texts;
        for (int column = first; column <= last; ++column)
            texts.append(model().cellText(row, column));
        return texts;
    }
    void clickOk() const
    {
        auto* ok = m_dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    QString writeCsv(const QByteArray& content) const
    {
        const QString path = m_project->filePath("rules.csv");
        testfiles::write(path, content);
        return path;
    }

private slots:
    void init()
    {
        newProject();
        makeDialog();
    }
    void cleanup() { QVERIFY(m_boxes.unexpectedQuestions.isEmpty()); }

    void copyTakesTheSelectedBlock()
    {
        QList<RuleRow> saved = rules(3);
        cell(saved[2], SnmpColumn::Community_String) = QStringLiteral("say \"hi\"");
        open(saved);
        table().setCurrentCell({2, SnmpColumn::IP_Address});
        table().selectionModel()->select(
            QItemSelection(model().index(1, SnmpColumn::IP_Address), model().index(2, SnmpColumn::Community_String)),
            QItemSelectionModel::ClearAndSelect);
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(&table(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("10.0.0.2\t2\tpublic\n10.0.0.3\t2\t\"say \"\"hi\"\"\"\n"));
    }

    // A block typed in a spreadsheet: what the editors take goes in, the rest stays and is named;
    // one undo takes the whole paste back.
    void pasteGoesThroughTheEditorsAsOneStep()
    {
        open(rules(2));
        const QList<RuleRow> before = model().rowRange(1, 4);
        QGuiApplication::clipboard()->setText(QStringLiteral("10.0.1.1\t2\tplant, north\t1.3.6.1.2.1.1.3.0\n"
                                                             "10.0.1.2\t7\tsouth\t1.3.6.1.2.1.1.4.0\r\n"));
        table().setCurrentCell({2, SnmpColumn::IP_Address});
        QTest::keySequence(&table(), QKeySequence::Paste);

        QCOMPARE(cells(2, SnmpColumn::IP_Address, SnmpColumn::OID),
                 (QStringList{"10.0.1.1", "2", "plant, north", "1.3.6.1.2.1.1.3.0"}));
        // Version offers 1, 2 and 3 only: "7" is refused, the row's other cells are pasted.
        QCOMPARE(cells(3, SnmpColumn::IP_Address, SnmpColumn::OID),
                 (QStringList{"10.0.1.2", "", "south", "1.3.6.1.2.1.1.4.0"}));
        const QStringList warnings = m_boxes.texts(ScriptedMessageBoxes::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("Row 3, Version: \"7\": not one of the choices")),
                 qPrintable(warnings.first()));

        QCOMPARE(m_dialog->undoStack().count(), 1);
        m_dialog->undoStack().undo();
        QCOMPARE(model().rowRange(1, 4), before);
        m_dialog->undoStack().redo();
        QCOMPARE(model().cellText(3, SnmpColumn::Community_String), QStringLiteral("south"));
    }

    // A character no project file can keep would vanish on OK: the paste refuses the cell, naming
    // it with the character made visible, and keeps what the cell held.
    void pasteRefusesControlCharacters()
    {
        open(rules(2));
        QGuiApplication::clipboard()->setText(QStringLiteral("pub\u0001lic\tnorth\u001B\n"));
        table().setCurrentCell({2, SnmpColumn::Community_String});
        QTest::keySequence(&table(), QKeySequence::Paste);
        QCOMPARE(cells(2, SnmpColumn::Community_String, SnmpColumn::OID), (QStringList{"public", "1.3.6.1.2.1.1.2.0"}));
        const QStringList warnings = m_boxes.texts(ScriptedMessageBoxes::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("Row 2, Community Name: \"pub\\x01lic\": holds a character a "
                                                          "project file cannot keep")) &&
                     warnings.first().contains(QStringLiteral("Row 2, OID: \"north\\x1b\"")) &&
                     !warnings.first().contains(QChar(1)),
                 qPrintable(warnings.first()));
    }

    // One that got into a cell all the same is refused on OK, with the cursor on its cell, and
    // nothing is written.
    void okRefusesAControlCharacter()
    {
        open(rules(2));
        const QByteArray saved = testfiles::read(file());
        model().setData(model().index(1, SnmpColumn::Mnemonic), QStringLiteral("boiler\u001B[2J"));
        clickOk();
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{"Error row 2!! The character U+001B cannot be kept in a project file (of the control "
                             "characters, only tab and line breaks)"});
        QCOMPARE(table().currentCell(), (TableCell{2, SnmpColumn::Mnemonic}));
        QCOMPARE(testfiles::read(file()), saved);
    }

    // OK moves a file it could not read aside, and puts it back when the new file cannot be
    // written (a full disk; here a limit on the size of the files this process may write).
    void okPutsTheUnreadableFileBackWhenTheWriteFails()
    {
        const QByteArray broken = "<SNMP_Agent_Access><row IP_Address=\"10.0.0.9\"";
        m_project->write("SNMP_Manager.xml", broken);
        show();
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error).size(), 1);
        model().load(rules(3));
        m_boxes.shown.clear();

        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit full{256, limit.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &full), 0);
        clickOk();
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previous);

        QVERIFY(m_dialog->isVisible());
        const QStringList errors = m_boxes.texts(ScriptedMessageBoxes::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("File too large")) &&
                     errors.first().endsWith(QStringLiteral("\nThe file that could not be read is back in its place; "
                                                            "nothing was written.")),
                 qPrintable(errors.first()));
        QCOMPARE(testfiles::read(file()), broken);
        QCOMPARE(QDir(m_project->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SNMP_Manager.xml"});

        // With room again, the next OK keeps it aside and writes the table.
        m_boxes.shown.clear();
        clickOk();
        QVERIFY(!m_dialog->isVisible());
        const QStringList kept = QDir(m_project->path()).entryList({QStringLiteral("SNMP_Manager.xml.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testfiles::read(m_project->filePath(kept.first())), broken);
        QCOMPARE(readRuleFile(file(), snmpRulesLayout()).value(), rules(3));
    }

    void exportWritesTheTableAsItStands()
    {
        open(rules(2));
        model().setData(model().index(2, SnmpColumn::IP_Address), QStringLiteral("10.0.0.3"));
        const QString path = m_project->filePath("out.csv");
        m_boxes.chosenFiles = {path};
        m_dialog->transfer().exportCsv();
        QCOMPARE(m_boxes.suggestedFiles, QStringList{m_project->filePath("SNMP_Manager.csv")});
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Row 3 was empty: enabled, as a fresh row is, with the address typed.
        QCOMPARE(written.readAll(),
                 SnmpCsvHeader + ruleCsvLine(1) + ruleCsvLine(2) + "Y,10.0.0.3,,,,,,,,,,,,,,,,,,,,\r\n");
        QVERIFY(m_boxes.texts(ScriptedMessageBoxes::Kind::Information).value(0).startsWith("Rows written: 3"));
    }

    // The import shows what it changes and changes nothing until the user agrees; one undo takes
    // it back, OK saves it.
    void importAsksThenReplacesAsOneStep()
    {
        open(rules(3));
        const QList<RuleRow> before = model().rows();
        const QString path = writeCsv("OID,IP_Address,Mode,Position,Number_Bytes,Enable\n"
                                      "1.3.6.1.2.1.1.1.0,10.0.0.1,Get,0,2,Y\n"
                                      "1.3.6.1.2.1.1.2.0,10.0.0.2,Set,4,2,Y\n");
        m_boxes.chosenFiles = {path, path};
        m_boxes.answers = {false, true};
        m_dialog->transfer().importCsv();
        QCOMPARE(model().rows(), before);
        m_dialog->transfer().importCsv();
        const QStringList questions = m_boxes.texts(ScriptedMessageBoxes::Kind::Question);
        QCOMPARE(questions.size(), 2);
        QVERIFY2(questions.last().endsWith(QStringLiteral("Rows changed: 2 (1..2)\nRows removed: 1 (3)")),
                 qPrintable(questions.last()));
        QCOMPARE(model().cellText(2, SnmpColumn::Mode), QStringLiteral("Set"));
        QCOMPARE(model().cellText(2, SnmpColumn::Community_String), QString());
        QCOMPARE(model().cellText(3, SnmpColumn::IP_Address), QString());

        QCOMPARE(m_dialog->undoStack().count(), 1);
        m_dialog->undoStack().undo();
        QCOMPARE(model().rows(), before);
        m_dialog->undoStack().redo();
        QVERIFY(m_dialog->saveIfValid());
        QCOMPARE(readRuleFile(file(), snmpRulesLayout()).value(), model().rowRange(1, 2));
    }

    void importOfABrokenFileChangesNothing()
    {
        open(rules(2));
        const QList<RuleRow> before = model().rows();
        const QString path = writeCsv("IP_Address,OID\n10.0.0.9,1.3.6.1\n10.0.0.8,\"1.3.6\n");
        m_boxes.chosenFiles = {path};
        m_dialog->transfer().importCsv();
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{QDir::toNativeSeparators(path) + "\nLine 3: a quoted value is not closed"});
        QCOMPARE(model().rows(), before);
        QVERIFY(!m_dialog->changed());
    }

    // The Tools menu does what kalidor-cli export and import do, on the saved files.
    void mainWindowMenuExportsAndImportsSavedTables()
    {
        Program program(plantProgram);
        const ProjectFiles files = ProjectFiles::inFolder(program.state.projectFolder);
        QVERIFY(writeRuleFile(files.snmpManager, rules(1), snmpRulesLayout()));
        QAction* exportSnmp = menuEntry(program, "&Export Table as CSV", "SNMP Manager");
        QAction* importSnmp = menuEntry(program, "&Import Table from CSV", "SNMP Manager");
        QVERIFY(exportSnmp && importSnmp);

        const QString csv = program.path("rules.csv");
        program.boxes.chosenFiles = {csv};
        exportSnmp->trigger();
        QCOMPARE(testfiles::read(csv), SnmpCsvHeader + ruleCsvLine(1));
        QCOMPARE(testfiles::read(csv), exportTableFile(files, RuleTable::Snmp).value().csv); // as kalidor-cli export

        // Two more rules in the spreadsheet, then one the dialog would refuse.
        testfiles::write(csv, ruleCsvContent(rules(3), snmpRulesLayout()));
        program.boxes.chosenFiles = {csv};
        program.boxes.answers = {true};
        importSnmp->trigger();
        QVERIFY2(program.boxes.texts(ScriptedMessageBoxes::Kind::Question).value(0).endsWith("Rows added: 2 (2..3)"),
                 qPrintable(program.boxes.texts(ScriptedMessageBoxes::Kind::Question).value(0)));
        QCOMPARE(readRuleFile(files.snmpManager, snmpRulesLayout()).value(), rules(3));

        const QByteArray saved = testfiles::read(files.snmpManager);
        QList<RuleRow> refused = rules(3);
        cell(refused[1], SnmpColumn::Position) = QStringLiteral("2000");
        testfiles::write(csv, ruleCsvContent(refused, snmpRulesLayout()));
        program.boxes.chosenFiles = {csv};
        importSnmp->trigger();
        QVERIFY2(program.boxes.texts(ScriptedMessageBoxes::Kind::Error)
                     .value(0)
                     .endsWith("rules.csv: Line 3, column Position: Error row 2!! Position must be between 0 and 1999"),
                 qPrintable(program.boxes.texts(ScriptedMessageBoxes::Kind::Error).value(0)));
        QCOMPARE(testfiles::read(files.snmpManager), saved);
    }

    // Over a project file it cannot read, the Tools menu's import says so before it asks, keeps
    // the file aside, and tells where it went.
    void mainWindowImportKeepsAnUnreadableFileAside()
    {
        Program program(plantProgram);
        const ProjectFiles files = ProjectFiles::inFolder(program.state.projectFolder);
        const QByteArray broken = "<SNMP_Agent_Access><row IP_Address=\"10.0.0.9\"";
        testfiles::write(files.snmpManager, broken);
        const QString csv = program.path("rules.csv");
        testfiles::write(csv, ruleCsvContent(rules(2), snmpRulesLayout()));
        program.boxes.chosenFiles = {csv};
        program.boxes.answers = {true};
        menuEntry(program, "&Import Table from CSV", "SNMP Manager")->trigger();

        const QStringList questions = program.boxes.texts(ScriptedMessageBoxes::Kind::Question);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.first().contains(QStringLiteral("Rows added: 2 (1..2)\n\n")) &&
                     questions.first().endsWith(
                         QStringLiteral("\nOK keeps this file aside under a new name before it writes the table.")),
                 qPrintable(questions.first()));
        const QStringList kept =
            QDir(program.state.projectFolder).entryList({QStringLiteral("SNMP_Manager.xml.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testfiles::read(QDir(program.state.projectFolder).filePath(kept.first())), broken);
        QCOMPARE(readRuleFile(files.snmpManager, snmpRulesLayout()).value(), rules(2));
        const QStringList notices = program.boxes.texts(ScriptedMessageBoxes::Kind::Information);
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().startsWith(QStringLiteral("Rows written: 2\n")) &&
                     notices.first().endsWith(
                         QStringLiteral("\n\nThe file that could not be read was kept as\n") +
                         QDir::toNativeSeparators(QDir(program.state.projectFolder).filePath(kept.first()))),
                 qPrintable(notices.first()));
    }
};

QTEST_MAIN(TestTableCells)
#include "tst_tablecells.moc"
