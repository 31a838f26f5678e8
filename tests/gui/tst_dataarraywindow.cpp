/*
 * Drives the data array window the way a user reaches it, through the main window's menu of a
 * Program fixture. One case checks that the entry stays disabled and inert without a project. The
 * other builds a project whose rules meet at positions 10, 11 and 20, then triggers the entry.
 * Inside the window's modal loop it hovers the conflict, double-clicks it, walks the findings and
 * opens rules. Nested whenModalShown and whenMenuShown callbacks are armed before the action that
 * shows each window or menu. The callbacks copy what they saw into locals, which are compared only
 * after trigger() returns, once the window has been rejected.
 */
#include "can/CanFrameFiles.h"
#include "datamap/ui/DataArrayGrid.h"
#include "datamap/ui/DataArrayWindow.h"
#include "project/ProjectFiles.h"
#include "tables/ui/RuleTableDialog.h"
#include "tables/ui/RuleTableView.h"

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "ProjectFixture.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QMenuBar>
#include <QTest>
#include <QToolTip>

using namespace kalidor;

namespace {

// Project "Plant": position 11 written by two received frames (a conflict), 10 written by a frame
// and read by a Set rule, 20 read by a sent frame and written by nobody.
void withMeetingRules(const QTemporaryDir& folder)
{
    const QString project = folder.filePath(QStringLiteral("PROJECTS/Plant"));
    QDir().mkpath(project + QStringLiteral("/bin"));
    // Naming Plant as the last project makes the Program open it at start, so the Data Array entry
    // is enabled.
    testfiles::write(folder.filePath(QStringLiteral("Kalidor.xml")),
                     "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
    const ProjectFiles files = ProjectFiles::inFolder(project);
    // The trace for the meeting rules: row 1 writes positions 10 and 11 through Byte1 and Byte2,
    // and row 2 writes 11 again through Byte1. That makes 11 a conflict with two writers.
    testfiles::write(
        files.canReceive,
        rulesXml("Receive_Frames",
                 {rowXml({{"COBID", "0x181"}, {"Dim", "2"}, {"Byte1", "10"}, {"Byte2", "11"}, {"Mnemonic", "boiler"}}),
                  rowXml({{"COBID", "0x182"}, {"Dim", "1"}, {"Byte1", "11"}})}));
    // The Set rule reads position 10, which row 1 of the receive table feeds, so 10 meets without
    // a finding.
    testfiles::write(files.snmpManager, rulesXml("SNMP_Agent_Access", {rowXml({{"IP_Address", "192.168.1.125"},
                                                                               {"OID", "1.3.6.1.2.1.1.5.0"},
                                                                               {"Mode", "Set"},
                                                                               {"Position", "10"},
                                                                               {"Number_Bytes", "1"},
                                                                               {"Mnemonic", "pump"}})}));
    // The sent frame reads position 20, which no rule writes, so 20 becomes the second finding.
    testfiles::write(files.canSend,
                     rulesXml("Transmit_Frames", {rowXml({{"COBID", "0x201"}, {"Dim", "1"}, {"Byte1", "20"}})}));
}

QAction* menuAction(const Program& program, const QString& text)
{
    // findChildren searches recursively, so entries of submenus are matched too. The first action
    // whose text matches, mnemonic ampersand included, is returned, and nullptr when none does.
    for (QAction* action : program.window->findChild<QMenuBar*>(QStringLiteral("MB_Main"))->findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Where the rules dialog put its cursor: row and column from 1, as the tables count.
QPoint cursorOf(QWidget* dialog)
{
    // The +1 turns the model's 0-based row into the table's 1-based count; the column stays the
    // model's index. For example, receive row 2 at Byte1 gives QPoint(2, Byte1).
    const QModelIndex current = static_cast<RuleTableDialog*>(dialog)->table().currentIndex();
    return {current.row() + 1, current.column()};
}

} // namespace

class TestDataArrayWindow : public QObject {
    Q_OBJECT

private slots:
    // Without a project the entry is disabled, with the hint why: nothing opens, nothing to refuse.
    void needsAnOpenProject()
    {
        Program program;
        QAction* open = menuAction(program, QStringLiteral("&Data Array..."));
        QVERIFY(open);
        QVERIFY(!open->isEnabled());
        QCOMPARE(open->toolTip(), QStringLiteral("Open or create a configuration first (Step 1)"));
        // Triggering the disabled entry must lead to neither a message box nor a modal window.
        open->trigger();
        QVERIFY(program.boxes.shown.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Hovering the conflict names both writers; a double click offers them and opens the chosen
    // one's dialog on its row and byte; a finding marks its position and opens its rule.
    void conflictShowsBothWritersAndOpensTheChosenRule()
    {
        Program program(withMeetingRules);
        QAction* open = menuAction(program, QStringLiteral("&Data Array..."));
        QVERIFY(open);
        QString hint;
        QStringList offered;
        QString openedDialog;
        QPoint openedAt;
        QString findingDialog;
        QPoint findingAt;
        int markedPosition = -1;
        int movedTo = -1;
        whenModalShown([&](QWidget* modal) {
            auto* window = qobject_cast<DataArrayWindow*>(modal);
            QVERIFY(window);
            // The findings list's model is checked on every change while the window is used.
            const QAbstractItemModelTester tester(window->findings().model(),
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(window->map().state(11), DataArrayMap::State::Conflict);
            DataArrayGrid& grid = window->grid();
            // The tooltip event is sent straight to the grid at the centre of cell 11, so no real
            // mouse hover or tooltip delay is needed.
            const QPoint conflict = grid.cellRect(11).center();
            QHelpEvent hover(QEvent::ToolTip, conflict, grid.mapToGlobal(conflict));
            QApplication::sendEvent(&grid, &hover);
            hint = QToolTip::text();

            // Armed before the double click: the callback records every offered entry, arms the
            // expected rules dialog, then picks entry index 1, the row 2 writer, with Return.
            whenMenuShown([&](QMenu* menu) {
                for (const QAction* action : menu->actions())
                    offered.append(action->text());
                whenModalShown(
                    [&](QWidget* rules) {
                        openedDialog = rules->objectName();
                        openedAt = cursorOf(rules);
                        static_cast<QDialog*>(rules)->reject();
                    },
                    3000, QStringLiteral("TFReceiveCAN"));
                menu->setActiveAction(menu->actions().value(1));
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QTest::mouseDClick(&grid, Qt::LeftButton, {}, conflict);

            // The findings: the conflict at 11, then the unfed read at 20.
            QListView& findings = window->findings();
            QCOMPARE(findings.model()->rowCount(), 2);
            // Index 1 is the unfed read at 20; selecting it must move the grid's current cell to
            // 20.
            findings.setCurrentIndex(findings.model()->index(1, 0));
            markedPosition = grid.current();
            // The keys move the grid's own cursor from there. Traced: 20 - 1 = 19, then 19 + 50 =
            // 69.
            QTest::keyClick(&grid, Qt::Key_Left);
            QTest::keyClick(&grid, Qt::Key_Down);
            movedTo = grid.current();
            whenModalShown(
                [&](QWidget* rules) {
                    findingDialog = rules->objectName();
                    findingAt = cursorOf(rules);
                    static_cast<QDialog*>(rules)->reject();
                },
                3000, QStringLiteral("TFTransmitCAN"));
            // Return on the selected finding opens the rule behind it: the sent frame reading 20,
            // on row 1 at Byte1.
            QTest::keyClick(&findings, Qt::Key_Return);
            // Rejecting the window ends its modal loop, so trigger() below returns and the locals
            // can be checked.
            window->reject();
        });
        open->trigger();

        // The hint must name the receive table and both writers; only row 1 has a mnemonic, so
        // only it shows one in brackets.
        QVERIFY2(hint.contains(QStringLiteral("Receive")) && hint.contains(QStringLiteral("row 1: Byte2 (boiler)")) &&
                     hint.contains(QStringLiteral("row 2: Byte1")),
                 qPrintable(hint));
        QCOMPARE(offered.size(), 2);
        QVERIFY2(offered.at(1).contains(QStringLiteral("row 2")), qPrintable(offered.join(u'|')));
        QCOMPARE(openedDialog, QStringLiteral("TFReceiveCAN"));
        QCOMPARE(openedAt, QPoint(2, int(ReceiveColumn::Byte1)));
        QCOMPARE(markedPosition, 20);
        QCOMPARE(movedTo, 69); // a cell left, a row of 50 down
        QCOMPARE(findingDialog, QStringLiteral("TFTransmitCAN"));
        QCOMPARE(findingAt, QPoint(1, int(SendColumn::Byte1)));
    }
};

QTEST_MAIN(TestDataArrayWindow)
#include "tst_dataarraywindow.moc"
