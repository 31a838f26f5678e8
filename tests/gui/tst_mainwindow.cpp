/*
 * Checks the main window on a Program fixture whose setup function fills a temporary folder before
 * the window is built. The window's captions, focus, keyboard stops and layout measures are
 * checked, along with what each step button and menu entry does with and without an open project.
 * Also covered are the recent projects list across a restart, the language texts, and the saving
 * of the settings on close. Dialogs opened by a click are handled by whenModalShown callbacks
 * armed before the click. Message boxes are answered from the scripted answers, and what was shown
 * is read back from them.
 */
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "project/ProgramState.h"
#include "project/Projects.h"

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "ProjectFixture.h"
#include "ScriptedMessageBoxes.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

namespace {

// Creates PROJECTS/<name>/bin and a Kalidor.xml that names the project as the last one, so the
// program starts with it open.
void withProject(const QTemporaryDir& folder, const QString& name)
{
    QDir(folder.path()).mkpath(QStringLiteral("PROJECTS/%1/bin").arg(name));
    testfiles::write(folder.filePath(QStringLiteral("Kalidor.xml")),
                     QStringLiteral("<Conf_Settings><lastproj><projectname>%1</projectname></lastproj></Conf_Settings>")
                         .arg(name)
                         .toUtf8());
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // With no project open, the labels carry their default captions, the update label is hidden
    // and the focus starts on Btn_Prm_Gen.
    void showsTitleStepsAndNoProject()
    {
        Program program;
        program.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));

        QCOMPARE(program.window->windowTitle(), QStringLiteral("Velmor - Configurator TQ3804 - CAN / SNMP Manager "));
        QCOMPARE(program.labelText("L_SW_Code"), QStringLiteral("TQ3804"));
        QCOMPARE(program.labelText("L_SW_Desc"), QStringLiteral("CAN / SNMP Manager - Converter"));
        QCOMPARE(program.labelText("L_Begin"), QStringLiteral("Begin"));
        QCOMPARE(program.labelText("L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        QCOMPARE(program.labelText("L_Name_Conf_L2"), QStringLiteral("Use Step1 to open or create new configuration"));
        QCOMPARE(program.labelText("L_Step_6"), QStringLiteral("Step 6"));
        QCOMPARE(program.button("Btn_New")->text(), QStringLiteral("New Configuration"));
        QCOMPARE(program.button("Btn_Open")->toolTip(), QStringLiteral("Open an existing configuration"));
        QCOMPARE(program.button("Btn_CAN_Send_Frame")->text(), QStringLiteral("Send Frames"));
        QCOMPARE(program.button("Btn_CreateBin")->toolTip(),
                 QStringLiteral("Update the actual Firmware and/or Configuration in the device"));
        QVERIFY(!program.window->findChild<QLabel*>(QStringLiteral("LL_Update"))->isVisible());
        QCOMPARE(QApplication::focusWidget(), program.button("Btn_Prm_Gen"));
    }

    // Enter presses the focused button, as Space does; Tab walks visible stops only.
    void keyboard()
    {
        Program program;
        program.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
        QVERIFY(program.window->testAttribute(Qt::WA_KeyboardFocusChange)); // the focus mark shows
        QCOMPARE(QApplication::focusWidget(), program.button("Btn_Prm_Gen"));
        // Return on the focused Btn_Prm_Gen acts as a click; with no project this gives the error
        // of text 18. QTRY lets the box arrive after pending events.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(program.boxes.texts(ScriptedMessageBoxes::Kind::Error),
                     QStringList{program.state.texts.text(18)}); // no project is open

        QStringList stops;
        QWidget* first = QApplication::focusWidget();
        // Tab is pressed until the focus comes back to the first widget, capped at 30 stops so a
        // cycle that never closes still ends. The last stop must then be the first widget.
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused->isVisible(), qPrintable(focused->objectName()));
            stops.append(focused->objectName());
        } while (QApplication::focusWidget() != first && stops.size() < 30);
        QCOMPARE(stops.last(), first->objectName());
        for (const QString& stop : stops)
            QVERIFY2(stop.startsWith(QLatin1String("Btn_")) || stop == QLatin1String("L_Velmor"), qPrintable(stop));
    }

    // The menu's recent projects: newest first, kept across a restart; a gone one is said and dropped.
    void recentProjects()
    {
        QTemporaryDir folder;
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("PROJECTS/%1/bin").arg(QLatin1String(name))));
        {
            ProgramState state;
            startUp(state, folder.path());
            ScriptedMessageBoxes boxes;
            RecordingLinkOpener links;
            MainWindow window(state, boxes, links);
            for (const char* name : {"Alpha", "Beta", "Gamma"})
                openProject(state, QString::fromLatin1(name));
            window.close(); // saves the settings
        }
        ProgramState state;
        startUp(state, folder.path());
        ScriptedMessageBoxes boxes;
        RecordingLinkOpener links;
        MainWindow window(state, boxes, links);
        // After the restart, startUp reads the list back newest first: Gamma was opened last.
        QCOMPARE(state.recentProjects, (QStringList{"Gamma", "Beta", "Alpha"}));
        // The second menu found under the bar is taken, and its title confirms that it is the
        // recent list.
        auto* recent = window.findChild<QMenuBar*>(QStringLiteral("MB_Main"))->findChildren<QMenu*>().value(1);
        QVERIFY(recent);
        QCOMPARE(recent->title(), QStringLiteral("Open &Recent"));
        // Emitting aboutToShow builds the entries as opening the menu would.
        emit recent->aboutToShow();
        QStringList shown;
        for (const QAction* action : recent->actions())
            shown.append(action->text());
        QCOMPARE(shown, (QStringList{"Gamma", "Beta", "Alpha"}));
        // Entry 1 is Beta. Its fresh bin folder holds no image, so the status line ends with
        // bank.bin not written yet.
        recent->actions().at(1)->trigger();
        QCOMPARE(state.projectName, QStringLiteral("Beta"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("L_Name_Conf_L2"))->text(), QStringLiteral("Beta"));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("L_Status"))
                    ->text()
                    .endsWith(QStringLiteral("bank.bin not written yet")));

        // Once Alpha's folder is gone, the rebuilt list ends with Alpha. Opening Beta had moved it
        // to the front, so the list read Beta, Gamma, Alpha. Dropping Alpha leaves Beta, Gamma,
        // and Beta stays open.
        QVERIFY(QDir(folder.filePath("PROJECTS/Alpha")).removeRecursively());
        emit recent->aboutToShow();
        recent->actions().last()->trigger();
        QCOMPARE(boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{QStringLiteral("This configuration is no longer there: Alpha")});
        QCOMPARE(state.recentProjects, (QStringList{"Beta", "Gamma"}));
        QCOMPARE(state.projectName, QStringLiteral("Beta"));
    }

    void layoutKeepsItsMeasures()
    {
        Program program;
        program.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
        // The steps stand one under the other at equal distances, their buttons of one size, each
        // showing its whole caption, each beside its label.
        const char* steps[] = {"Btn_New",           "Btn_Prm_Gen",        "Btn_SNMP_Manager_Access",
                               "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_CreateBin"};
        // The step distance is taken from the first two buttons and must exceed a button's height,
        // so the steps never overlap.
        const int distance = program.button(steps[1])->y() - program.button(steps[0])->y();
        QVERIFY(distance > program.button(steps[0])->height());
        for (int i = 0; i < 6; ++i) {
            QPushButton* button = program.button(steps[i]);
            QCOMPARE(button->size(), program.button(steps[0])->size());
            // A sizeHint no wider than the button means the whole caption fits.
            QVERIFY2(button->sizeHint().width() <= button->width(), steps[i]);
            if (i > 0)
                QCOMPARE(button->y() - program.button(steps[i - 1])->y(), distance);
            const QLabel* label = program.window->findChild<QLabel*>(QStringLiteral("L_Step_%1").arg(i + 1));
            QVERIFY(label->geometry().right() < button->geometry().left());
            QCOMPARE(label->geometry().center().y(), button->geometry().center().y());
        }
        QCOMPARE(program.button("Btn_Open")->y(), program.button("Btn_New")->y());
        QVERIFY(program.button("Btn_Open")->geometry().left() > program.button("Btn_New")->geometry().right());
        // Only visible direct children of the window are checked, each lying wholly inside the
        // window's rect.
        for (QWidget* child : program.window->findChildren<QWidget*>()) {
            if (child->isVisibleTo(program.window.get()) && child->parentWidget() == program.window.get())
                QVERIFY2(program.window->rect().contains(child->geometry()), qPrintable(child->objectName()));
        }
    }

    void projectStepsNeedAProject_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name :
             {"Btn_Prm_Gen", "Btn_SNMP_Manager_Access", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_CreateBin"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Every step button that needs a project gives exactly one error and opens no modal window.
    void projectStepsNeedAProject()
    {
        QFETCH(QString, button);
        Program program;
        program.window->show();
        QTest::mouseClick(program.window->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(program.boxes.texts(ScriptedMessageBoxes::Kind::Error), QStringList{"Error! Project not Valid"});
        QCOMPARE(program.boxes.shown.size(), 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void newProjectBecomesTheOpenOne()
    {
        Program program;
        program.window->show();
        // The callback types a name containing a space into the new project dialog and confirms
        // with Return.
        whenModalShown([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TFNew_Project"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("E_New_Proj"));
            QTest::keyClicks(name, QStringLiteral("Line 7"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(program.button("Btn_New"), Qt::LeftButton);

        // The new project's bin folder is created, and the project becomes the open one.
        QVERIFY(QFileInfo(program.path("PROJECTS/Line 7/bin")).isDir());
        QCOMPARE(program.state.projectName, QStringLiteral("Line 7"));
        QCOMPARE(program.labelText("L_Name_Conf"), QStringLiteral("Opened Configuration of the Converter : "));
        QCOMPARE(program.labelText("L_Name_Conf_L2"), QStringLiteral("Line 7"));
    }

    void openedProjectIsShownAndNotSaved()
    {
        Program program([](const QTemporaryDir& folder) {
            QDir(folder.path()).mkpath(QStringLiteral("PROJECTS/Alpha"));
            QDir(folder.path()).mkpath(QStringLiteral("PROJECTS/Beta"));
        });
        program.window->show();
        whenModalShown([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"));
            // With no project open, the list preselects its first entry.
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Alpha")); // none open: the first
            list->setCurrentRow(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        });
        QTest::mouseClick(program.button("Btn_Open"), Qt::LeftButton);
        // The folder is compared in native separators, as the state stores it.
        QCOMPARE(program.state.projectFolder, QDir::toNativeSeparators(program.path("PROJECTS/Beta")));
        QCOMPARE(program.labelText("L_Name_Conf_L2"), QStringLiteral("Beta"));
        // Opening a project writes no settings file; the file is written on closing, as
        // closingSavesTheSettings shows.
        QVERIFY(!QFileInfo::exists(program.path("Kalidor.xml")));
    }

    void openWithNoProjectsLeavesNoneOpen()
    {
        Program program([](const QTemporaryDir& folder) { withProject(folder, QStringLiteral("Gone")); });
        // Gone is open at start; its folder is then removed, while the state still reports it
        // open.
        QVERIFY(QDir(program.path("PROJECTS/Gone")).removeRecursively());
        QVERIFY(program.state.projectOpen());
        program.window->show();
        whenModalShown([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        });
        // The Open dialog lists no projects, and its OK leaves none open.
        QTest::mouseClick(program.button("Btn_Open"), Qt::LeftButton);
        QVERIFY(!program.state.projectOpen());
        QCOMPARE(program.labelText("L_Name_Conf"), QStringLiteral("None Configuration Opened "));
    }

    void updateDeviceRewritesTheImageThenOpensItsDialog()
    {
        Program program([](const QTemporaryDir& folder) { withProject(folder, QStringLiteral("Plant")); });
        testfiles::write(program.path("PROJECTS/Plant/bin/bank.bin"), "old image");
        // With a ParGen.xml present, no default parameters warning appears, unlike in the next
        // case, and no box is shown at all.
        testfiles::write(program.path("PROJECTS/Plant/ParGen.xml"), parGenXml({{"SNMP_Manager_IP1", "10"}}));
        program.window->show();
        QString opened;
        whenModalShown([&opened](QWidget* dialog) {
            opened = dialog->objectName();
            dialog->close();
        });
        QTest::mouseClick(program.button("Btn_CreateBin"), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("TFBoot"));
        // The 9-byte old image is replaced by a full 96256-byte one, written before the TFBoot
        // dialog opens.
        QCOMPARE(testfiles::read(program.path("PROJECTS/Plant/bin/bank.bin")).size(), 96256);
        QVERIFY(program.boxes.shown.isEmpty());
    }

    // A project whose communication parameters were never confirmed would get the compiler's
    // defaults: the user is told and decides.
    void updateDeviceWarnsAboutDefaultParameters_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No: nothing compiled") << false;
        QTest::newRow("Yes: compiled with the defaults") << true;
    }
    void updateDeviceWarnsAboutDefaultParameters()
    {
        QFETCH(bool, answer);
        // This project has no ParGen.xml, so the compiler would use its defaults, and the warning
        // names the default address.
        Program program([](const QTemporaryDir& folder) { withProject(folder, QStringLiteral("Plant")); });
        testfiles::write(program.path("PROJECTS/Plant/bin/bank.bin"), "old image");
        program.window->show();
        program.boxes.answers = {answer};
        // Only Yes compiles and opens the device dialog, so the callback that closes it is armed
        // only then.
        if (answer)
            whenModalShown([](QWidget* dialog) { dialog->close(); });
        QTest::mouseClick(program.button("Btn_CreateBin"), Qt::LeftButton);
        const QStringList asked = program.boxes.texts(ScriptedMessageBoxes::Kind::WarningQuestion);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().contains(QStringLiteral("192.168.2.205")), qPrintable(asked.first()));
        const QByteArray image = testfiles::read(program.path("PROJECTS/Plant/bin/bank.bin"));
        // No keeps the old file at the 9 bytes of "old image"; Yes writes the full 96256-byte
        // image.
        QCOMPARE(image.size(), answer ? 96256 : int(qstrlen("old image")));
    }

    void setCommunicationOpensItsDialog()
    {
        Program program([](const QTemporaryDir& folder) { withProject(folder, QStringLiteral("Plant")); });
        program.window->show();
        QString opened;
        whenModalShown([&opened](QWidget* dialog) {
            opened = dialog->objectName();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        });
        QTest::mouseClick(program.button("Btn_Prm_Gen"), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("TFParGen"));
        // OK in the communication dialog writes ParGen.xml with a Par_Gen root.
        QVERIFY(testfiles::read(program.path("PROJECTS/Plant/ParGen.xml")).startsWith("<Par_Gen>"));
    }

    void makerLinkOpensTheHomePage()
    {
        Program program;
        auto* link = program.window->findChild<QLabel*>(QStringLiteral("L_Velmor"));
        QCOMPARE(link->text().contains(QStringLiteral("www.velmor.example")), true);
        // Activating the link goes to the fixture's link opener, which records exactly one URL
        // instead of opening a browser.
        emit link->linkActivated(QString());
        QCOMPARE(program.links.opened,
                 QList<QUrl>{QUrl(QStringLiteral("https://www.velmor.example/HOME/default.asp?frompg=TQ3804"))});
    }

    void languageFileChangesTheTexts()
    {
        Program program([](const QTemporaryDir& folder) {
            // The settings select Italiano, whose .lng lines set texts by number: STR0 reaches
            // L_Begin, STR9 reaches L_Name_Conf and STR15 reaches Btn_New.
            testfiles::write(folder.filePath("Kalidor.xml"),
                             "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
            testfiles::write(folder.filePath("LANGUAGE/Italiano.lng"),
                             "STR0 = Inizio\nSTR9 = Nessuna configurazione aperta\nSTR15 = Nuova\n");
        });
        QCOMPARE(program.labelText("L_Begin"), QStringLiteral("Inizio"));
        QCOMPARE(program.labelText("L_Name_Conf"), QStringLiteral("Nessuna configurazione aperta"));
        QCOMPARE(program.button("Btn_New")->text(), QStringLiteral("Nuova"));
    }

    // Captions follow a language switch at once, the open project's box too.
    void changeLanguageReachesEveryWindow()
    {
        Program program;
        program.state.texts.replace(15, QStringLiteral("Nuova"));
        program.state.texts.replace(9, QStringLiteral("Nessuna"));
        program.state.texts.replace(100, QStringLiteral("Nuova configurazione"));
        program.state.texts.replace(200, QStringLiteral("Apri configurazione"));
        program.state.texts.replace(400, QStringLiteral("Comunicazione"));
        // The dialogs already exist as children of the window, so they are found by name without
        // being opened, and their titles must follow texts 100, 200 and 400.
        program.window->changeLanguage();
        QCOMPARE(program.button("Btn_New")->text(), QStringLiteral("Nuova"));
        QCOMPARE(program.labelText("L_Name_Conf"), QStringLiteral("Nessuna"));
        QCOMPARE(program.window->findChild<QDialog*>(QStringLiteral("TFNew_Project"))->windowTitle(),
                 QStringLiteral("Nuova configurazione"));
        QCOMPARE(program.window->findChild<QDialog*>(QStringLiteral("TFOpenConf"))->windowTitle(),
                 QStringLiteral("Apri configurazione"));
        QCOMPARE(program.window->findChild<QDialog*>(QStringLiteral("TFParGen"))->windowTitle(),
                 QStringLiteral("Comunicazione"));
    }

    // The menu entries that do what a corner button does reach it, from the menu and by their keys,
    // with no project open: the About box, the options, the end of the program.
    void cornerEntriesOfTheMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QKeySequence>("keys");
        // A row with an empty menu and entry names a key sequence instead of a menu entry.
        QTest::addColumn<QString>("opens"); // the modal window's name; empty: the window closes
        QTest::newRow("Help > About") << "&Help"
                                      << "&About Kalidor" << QKeySequence() << "TFAbout";
        QTest::newRow("Tools > Software Options") << "&Tools"
                                                  << "Software &Options..." << QKeySequence() << "TFSoftOptions";
        QTest::newRow("Project > Quit") << "&Project"
                                        << "&Quit" << QKeySequence() << "";
        QTest::newRow("Ctrl+Q") << ""
                                << "" << QKeySequence(Qt::CTRL | Qt::Key_Q) << "";
    }
    void cornerEntriesOfTheMenus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, opens);
        Program program;
        program.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
        QString opened;
        if (!opens.isEmpty()) {
            whenModalShown([&opened](QWidget* dialog) {
                opened = dialog->objectName();
                if (auto* shown = qobject_cast<QDialog*>(dialog))
                    shown->reject();
            });
        }
        if (keys.isEmpty()) {
            QAction* action = nullptr;
            // The action search keeps the last matching entry across menus of that title; a
            // candidate that does not match keeps the previous one.
            for (QMenu* bar : program.window->findChild<QMenuBar*>(QStringLiteral("MB_Main"))->findChildren<QMenu*>()) {
                if (bar->title() != menu)
                    continue;
                for (QAction* candidate : bar->actions())
                    action = candidate->text() == entry ? candidate : action;
            }
            QVERIFY2(action && action->isEnabled(), qPrintable(menu + u' ' + entry));
            action->trigger();
        } else {
            QTest::keySequence(program.window.get(), keys);
        }
        if (opens.isEmpty()) {
            // When no dialog opens, the window must close within 3000 ms; QTRY waits because the
            // close may arrive through queued events.
            QTRY_VERIFY_WITH_TIMEOUT(!program.window->isVisible(), 3000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(opened, opens, 3000);
            QVERIFY(program.window->isVisible());
        }
    }

    // The Tools entries that work on the open project (the data array, the CSV export and import
    // of each table) are disabled, with the hint why, until one is open.
    void projectEntriesNeedAProject_data()
    {
        QTest::addColumn<bool>("projectOpen");
        QTest::newRow("no project") << false;
        QTest::newRow("a project open") << true;
    }
    void projectEntriesNeedAProject()
    {
        QFETCH(bool, projectOpen);
        Program program([projectOpen](const QTemporaryDir& folder) {
            if (projectOpen)
                withProject(folder, QStringLiteral("Plant"));
        });
        QMenu* tools = nullptr;
        for (QMenu* menu : program.window->findChild<QMenuBar*>(QStringLiteral("MB_Main"))->findChildren<QMenu*>())
            tools = menu->title() == QLatin1String("&Tools") ? menu : tools;
        QVERIFY(tools);
        QList<QAction*> entries;
        for (QAction* action : tools->actions()) {
            if (action->text() == QLatin1String("&Data Array..."))
                entries.append(action);
            if (action->menu())
                entries.append(action->menu()->actions());
        }
        // Seven entries: Data Array plus every entry of the Tools submenus.
        QCOMPARE(entries.size(), 7);
        for (QAction* entry : std::as_const(entries)) {
            QCOMPARE(entry->isEnabled(), projectOpen);
            // The status tip carries the hint only while no project is open, and is empty once one
            // is.
            QCOMPARE(entry->statusTip(),
                     projectOpen ? QString() : QStringLiteral("Open or create a configuration first (Step 1)"));
        }
    }

    void closingSavesTheSettings()
    {
        Program program([](const QTemporaryDir& folder) { withProject(folder, QStringLiteral("Line 4")); });
        QCOMPARE(program.labelText("L_Name_Conf_L2"), QStringLiteral("Line 4"));
        program.window->show();
        // The device address is set straight in the state, so the saved file must carry it from
        // there.
        program.state.lastDeviceAddress = QStringLiteral("10.1.2.3");
        QTest::mouseClick(program.window->findChild<QAbstractButton*>(QStringLiteral("Btn_Close")), Qt::LeftButton);
        QVERIFY(!program.window->isVisible());
        const QByteArray saved = testfiles::read(program.path("Kalidor.xml"));
        QVERIFY(saved.contains("<projectname>Line 4</projectname>"));
        QVERIFY(saved.contains("<ipaddress>10.1.2.3</ipaddress>"));
        QVERIFY(program.boxes.shown.isEmpty());
    }

    void failedSaveIsReportedAndTheWindowStillCloses()
    {
        Program program;
        // A folder in the way makes the settings file impossible to write, even for root.
        QVERIFY(QDir(program.folder.path()).mkdir("Kalidor.xml"));
        program.window->show();
        // close() still accepts although the settings cannot be written. Exactly one error is
        // shown, naming the settings file.
        QVERIFY(program.window->close());
        QVERIFY(!program.window->isVisible());
        const QStringList errors = program.boxes.texts(ScriptedMessageBoxes::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("Kalidor.xml"), qPrintable(errors.first()));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
