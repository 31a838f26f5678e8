/*
 * Tests the new-project and open-project dialogs against a temporary PROJECTS folder. Before each
 * test, init gives it a fresh folder, a fresh ProgramState pointing at that folder and fresh
 * scripted message boxes, so no test sees files or answers left by another. The dialogs get the
 * state and the boxes, and the tests read results back from both: error texts from the boxes, the
 * open project and its name from the state. Refusals are table-driven, and each row must leave the
 * dialog open with no project open.
 */
#include "app/ui/NewProjectDialog.h"
#include "app/ui/OpenConfDialog.h"
#include "project/ProgramState.h"
#include "project/Projects.h"

#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

class TestProjectDialogs : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can replace it for each test; the QTemporaryDir it held before
    // removes its directory when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_folder;
    ProgramState m_state;
    ScriptedMessageBoxes m_boxes;

    // With no name this is the PROJECTS folder itself; with a name it is an entry inside it, such
    // as projects("Boiler room/bin").
    QString projects(const QString& name = {}) const { return m_folder->filePath("PROJECTS/" + name); }

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QDir().mkpath(projects());
        m_state = ProgramState();
        // The dialogs are given the path in the platform's own form, with backslashes on Windows,
        // and must still find the folder.
        m_state.projectsFolder = QDir::toNativeSeparators(projects());
        m_boxes = ScriptedMessageBoxes();
    }

    void newProjectRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Error! Name Project is not valid";
        QTest::newRow("exists") << "Existing"
                                << "Error! Name project is not valid because directory already exists";
        QTest::newRow("leaves PROJECTS") << "../outside"
                                         << "Error! Name project is not valid\nA project name may not hold \"/\" or "
                                            "\"\\\", and may not be \".\" or \"..\"";
    }
    void newProjectRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Made for every row, but only the "exists" row types this name; the other rows must fail
        // for their own reasons.
        QDir(projects()).mkdir("Existing");
        NewProjectDialog dialog(m_state, m_boxes);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* field = dialog.findChild<QLineEdit*>("E_New_Proj");
        // Typing needs no click first: the name field must already have focus when the dialog
        // appears.
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return); // Enter acts as OK
        // Exactly one error text, with the exact wording; a second box or a changed text fails the
        // row.
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error), QStringList{message});
        QVERIFY(dialog.isVisible());
        QVERIFY(!m_state.projectOpen());
    }

    void newProjectIsCreatedAndTheFieldEmptiedNextTime()
    {
        NewProjectDialog dialog(m_state, m_boxes);
        // Size and title are checked before show, so the constructor has set them.
        QCOMPARE(dialog.size(), QSize(331, 162));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create New Configuration"));
        dialog.show();
        QTest::keyClicks(dialog.findChild<QLineEdit*>("E_New_Proj"), "Boiler room");
        QTest::mouseClick(dialog.findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // A created project is a folder under PROJECTS named as typed, spaces included, with a bin
        // subfolder, and the state takes that name.
        QVERIFY(QFileInfo(projects("Boiler room/bin")).isDir());
        QCOMPARE(m_state.projectName, QStringLiteral("Boiler room"));

        dialog.show();
        // The same dialog object is shown again, and its name field must not keep the name typed
        // before.
        QCOMPARE(dialog.findChild<QLineEdit*>("E_New_Proj")->text(), QString());
    }

    void openListsProjectsAndPreselectsTheOpenOne()
    {
        for (const char* name : {"Alpha", "Plant A", ".hidden"})
            QDir(projects()).mkdir(name);
        // The list below counts 2, so neither the dot-named folder nor the plain file is offered
        // as a project.
        testfiles::write(projects("file.xml"), "x");
        // The open project's name differs in letter case from its folder.
        m_state.projectFolder = QDir::toNativeSeparators(projects("PLANT A"));
        OpenConfDialog dialog(m_state, m_boxes);
        dialog.show();
        auto* list = dialog.findChild<QListWidget*>("ListBox1");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Alpha"));
        // Preselection still finds "Plant A" although the open folder was given as "PLANT A".
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Plant A"));
        QCOMPARE(dialog.Name_Conf, QStringLiteral("Plant A"));

        // Up moves from "Plant A" to "Alpha" in row 0, and Name_Conf follows the current item.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(dialog.Name_Conf, QStringLiteral("Alpha"));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void openWithoutProjects()
    {
        OpenConfDialog dialog(m_state, m_boxes);
        // A value left from earlier must be cleared when the list comes up empty.
        dialog.Name_Conf = QStringLiteral("stale");
        dialog.show();
        QCOMPARE(dialog.findChild<QListWidget*>("ListBox1")->count(), 0);
        QCOMPARE(dialog.Name_Conf, QString());
    }

    void openDialogIsResizable()
    {
        OpenConfDialog dialog(m_state, m_boxes);
        dialog.show();
        QCOMPARE(dialog.size(), QSize(377, 351));
        auto* list = dialog.findChild<QListWidget*>("ListBox1");
        const int before = list->height();
        dialog.resize(377, 500);
        // QTRY_VERIFY waits, because the layout applies the new size through queued events rather
        // than at once.
        QTRY_VERIFY(list->height() > before);
    }
};

QTEST_MAIN(TestProjectDialogs)
#include "tst_projectdialogs.moc"
