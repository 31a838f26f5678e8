#pragma once

#include "project/ProgramState.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "tables/ui/RuleTableView.h"

#include "ProjectFixture.h"
#include "ScriptedMessageBoxes.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>

#include <memory>

// The base of the tests of the SNMP rules dialog: a fresh project per test function, its program
// state, scripted message boxes, the dialog, and a user's ways into its table.
class SnmpDialogTest : public QObject {
protected:
    std::unique_ptr<ProjectFixture> m_project;
    kalidor::ProgramState m_state;
    ScriptedMessageBoxes m_boxes;
    std::unique_ptr<kalidor::SnmpRulesDialog> m_dialog;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // A new project with its state and fresh boxes; the dialog is made by makeDialog().
    void newProject()
    {
        m_tester.reset();
        m_dialog.reset();
        m_project = std::make_unique<ProjectFixture>();
        m_state = m_project->openState();
        m_boxes = ScriptedMessageBoxes();
    }
    // Its model runs under the item model tester for the dialog's whole life.
    void makeDialog()
    {
        m_tester.reset();
        m_dialog = std::make_unique<kalidor::SnmpRulesDialog>(m_state, m_boxes);
        m_tester = std::make_unique<QAbstractItemModelTester>(&m_dialog->model(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Shows the dialog and waits until it is on screen.
    void show() const
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    kalidor::RuleTableModel& model() const { return m_dialog->model(); }
    kalidor::RuleTableView& table() const { return m_dialog->table(); }
    QString file() const { return m_project->filePath("SNMP_Manager.xml"); }
    void writeRules(const QList<kalidor::RuleRow>& rows) const
    {
        QVERIFY(kalidor::writeRuleFile(file(), rows, kalidor::snmpRulesLayout()));
    }

    // Types into the current cell as a user does: the first key opens the editor, which then has
    // the focus for the rest.
    void typeIntoCell(const QString& text) const
    {
        QTest::keyClick(&table(), text.at(0).toLatin1());
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }
    // Enter in the editor: the delegate commits on the next turn of the event loop.
    static void pressEnterInEditor()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};
