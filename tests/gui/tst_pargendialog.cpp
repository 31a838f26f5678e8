/*
 * Drives the communication-parameters dialog through its widgets, which it finds by object name,
 * against a new project folder for each test. init builds the fixture, takes its program state,
 * resets the scripted message boxes and constructs the dialog over them, so each test starts with
 * no ParGen.xml unless it writes one. Tests click and type with QTest, then check field texts,
 * focus, visibility and geometry. They also check the messages the boxes recorded by kind, and the
 * file that OK writes or leaves alone. Answers to question boxes are queued in m_boxes.answers
 * before the click that asks.
 */
#include "comm/ui/CommParamsDialog.h"
#include "common/ErrorWording.h"
#include "project/ProgramLanguage.h"
#include "project/ProgramState.h"

#include "ProjectFixture.h"
#include "ScriptedMessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace kalidor;

class TestParGenDialog : public QObject {
    Q_OBJECT

private:
    // Replaced in each init, so files one test writes never reach the next.
    std::unique_ptr<ProjectFixture> m_project;
    // Built from the fixture; the language test edits it and then rebuilds the dialog over it.
    ProgramState m_state;
    // Records each box the dialog shows, grouped by kind, and answers questions from the answers
    // list instead of opening windows.
    ScriptedMessageBoxes m_boxes;
    // The dialog under test; it is rebuilt in init and again wherever a test needs it built from
    // changed state.
    std::unique_ptr<CommParamsDialog> m_dialog;

    // Each name must match a QLineEdit child; findChild returns null otherwise, and the helpers
    // below use the result directly.
    QLineEdit* field(const QString& name) const { return m_dialog->findChild<QLineEdit*>(name); }
    QString text(const QString& name) const { return field(name)->text(); }
    void setText(const QString& name, const QString& value) const { field(name)->setText(value); }
    // Searches for QAbstractButton, so one helper reaches the push buttons, the collapse and
    // expand tool buttons and the gateway check box.
    void click(const char* name) const
    {
        QTest::mouseClick(m_dialog->findChild<QAbstractButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Types as a user does: each key goes to the field that has the focus at that moment.
    static void type(const QString& keys)
    {
        // Because each key goes to the widget focused at that moment, a '.' that moves focus sends
        // the digits after it to the next field.
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }
    // Showing is what makes the dialog read ParGen.xml, so tests write the file first, and close
    // then reopen to reload it. Waiting for exposure lets focus and geometry checks see real
    // values.
    void open()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    // The one file the dialog reads on show and writes on OK, inside the project folder.
    QString parGen() const { return m_project->filePath("ParGen.xml"); }

private slots:
    // The fixture comes first because openState depends on it; the dialog comes last because it is
    // built from the state and the boxes.
    void init()
    {
        m_project = std::make_unique<ProjectFixture>();
        m_state = m_project->openState();
        m_boxes = ScriptedMessageBoxes();
        m_dialog = std::make_unique<CommParamsDialog>(m_state, m_boxes);
    }

    void opensWithDefaultsWithoutFile()
    {
        open();
        const QStringList expected{"192", "168", "0", "10", "255", "255", "255", "0", "192", "168", "0", "1"};
        QStringList shown;
        // Builds the names E_IP1_SNMP_Manager through E_GAT4_SNMP_Manager in the same order as the
        // expected list.
        for (const char* group : {"IP", "SM", "GAT"}) {
            for (int i = 1; i <= 4; ++i)
                shown << text(QStringLiteral("E_%1%2_SNMP_Manager").arg(QLatin1String(group)).arg(i));
        }
        QCOMPARE(shown, expected);
        QVERIFY(!m_dialog->findChild<QCheckBox*>("CB_SNMP_Manager_En_GAT")->isChecked());
        QCOMPARE(text("E_SNMP_Manager_Name_Station"), QStringLiteral("devicename1"));
        QCOMPARE(m_dialog->findChild<QComboBox*>("CAN_Baud")->currentText(), QStringLiteral("1000K"));
        QCOMPARE(QApplication::focusWidget(), field("E_IP1_SNMP_Manager"));
        QVERIFY(!m_dialog->changed());
        QCOMPARE(m_dialog->width(), 312); // its width with the English texts
    }

    // Typing stops at the limit with a word why, and the field's hint names the limit.
    void theStationNameLimitIsShown()
    {
        open();
        QLineEdit* name = field("E_SNMP_Manager_Name_Station");
        name->clear();
        name->setFocus();
        // Seventeen letters are typed and fifteen are kept; the tooltip shows at the key that is
        // refused.
        QTest::keyClicks(name, QStringLiteral("abcdefghijklmnopq"));
        QCOMPARE(name->text(), QStringLiteral("abcdefghijklmno"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("At most 15 characters"));
        QVERIFY(name->toolTip().endsWith(QStringLiteral("(At most 15 characters)")));
    }

    // What the device cannot hold is refused on OK, with the cursor in the field; the file stays.
    void aStationNameTheDeviceCannotHoldIsRefused()
    {
        // Seventeen characters, one more than the 16 the device holds, so OK must refuse it; the
        // bytes saved here prove OK wrote nothing.
        m_project->write("ParGen.xml", parGenXml({{"SNMP_Name_of_Station", "seventeen letters"}}));
        const QByteArray before = testfiles::read(parGen());
        open();
        click("Btn_OK");
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error),
                 QStringList{QStringLiteral("Error SNMP Manager!! The Name of Station must have at most 16 characters, "
                                            "each one the device can store in one byte (up to U+00FF)")});
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(QApplication::focusWidget(), field("E_SNMP_Manager_Name_Station"));
        QCOMPARE(testfiles::read(parGen()), before);
    }

    // A file the dialog cannot read is not lost when OK writes the fields.
    void okKeepsAnUnreadableFileAside()
    {
        // Truncated XML: opening reports one error. OK then sets the old bytes aside under a new
        // name, writes a readable file and says so in one information box.
        m_project->write("ParGen.xml", "<Par_Gen><SNMP_Manager_IP1>10");
        open();
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error).size(), 1);
        click("Btn_OK");
        QVERIFY(!m_dialog->isVisible());
        // A wildcard, because the test does not fix the suffix after "unreadable-".
        const QStringList kept = QDir(m_project->path()).entryList({QStringLiteral("ParGen.xml.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testfiles::read(m_project->filePath(kept.first())), QByteArray("<Par_Gen><SNMP_Manager_IP1>10"));
        QVERIFY(readCommParamsFile(parGen()).ok());
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Information).size(), 1);
    }

    void okWritesTheTextsAsTyped()
    {
        // CAN_BAUDRATE 3 is shown as 62.5K in the combo and saved back as index 3.
        m_project->write("ParGen.xml", parGenXml({{"SNMP_Manager_IP1", "10"},
                                                  {"CAN_BAUDRATE", "3"},
                                                  {"SNMP_Name_of_Station", "sixteen letters!"}}));
        open();
        QCOMPARE(text("E_IP1_SNMP_Manager"), QStringLiteral("10"));
        // Longer than the 15 the field lets a user type, and still whole: it fills the device's field.
        QCOMPARE(text("E_SNMP_Manager_Name_Station"), QStringLiteral("sixteen letters!"));
        QCOMPARE(m_dialog->findChild<QComboBox*>("CAN_Baud")->currentText(), QStringLiteral("62.5K"));
        // A leading blank passes the range check and is saved as typed, while a trailing blank is
        // refused (see the mask row of the invalid-field data).
        setText("E_IP2_SNMP_Manager", " 12");
        setText("E_GAT1_SNMP_Manager", "999"); // the gateway is off: not checked
        click("Btn_OK");
        // No box of any kind was shown, neither an error nor a question.
        QVERIFY(m_boxes.shown.isEmpty());
        QVERIFY(!m_dialog->isVisible());
        const Result<CommParams> saved = readCommParamsFile(parGen());
        QCOMPARE(saved.value().address[0], QStringLiteral("10"));
        QCOMPARE(saved.value().address[1], QStringLiteral(" 12"));
        QCOMPARE(saved.value().gateway[0], QStringLiteral("999"));
        QCOMPARE(saved.value().stationName, QStringLiteral("sixteen letters!"));
        QCOMPARE(saved.value().canBitRateIndex, 3);
    }

    // Each row gives the field to set, its value, whether to switch the gateway on first, and the
    // exact error expected.
    void invalidFieldsKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("gateway");
        QTest::addColumn<QString>("message");
        QTest::newRow("IP1 256") << "E_IP1_SNMP_Manager"
                                 << "256" << false << "Error SNMP Manager!! IP Address 1 must be between 0 and 255";
        QTest::newRow("mask 3 trailing blank")
            << "E_SM3_SNMP_Manager"
            << "255 " << false << "Error SNMP Manager!! SUBNET Mask 3 must be between 0 and 255";
        // The gateway fields are checked only while the gateway is on, so this row has to switch
        // it on to get the error.
        QTest::newRow("gateway 2 empty") << "E_GAT2_SNMP_Manager"
                                         << "" << true << "Error SNMP Manager!! GATEWAY IP 2 must be between 0 and 255";
    }
    void invalidFieldsKeepTheDialogOpen()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, value);
        QFETCH(bool, gateway);
        QFETCH(QString, message);
        open();
        setText(fieldName, value);
        // One click switches the check box on from its default unchecked state.
        if (gateway)
            click("CB_SNMP_Manager_En_GAT");
        click("Btn_OK");
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Error), QStringList{message});
        QVERIFY(m_dialog->isVisible());
        // The project starts without the file, and a refused OK creates none.
        QVERIFY(!QFileInfo::exists(parGen()));
        QCOMPARE(QApplication::focusWidget(), field(fieldName));
    }

    void dotMovesToTheNextField()
    {
        open();
        // Traced: 192, then '.' moves to IP2, 168, '.' to IP3, 0, '.' to IP4, then 1 stays there.
        type("192.168.0.1");
        QCOMPARE(text("E_IP1_SNMP_Manager"), QStringLiteral("192"));
        QCOMPARE(text("E_IP2_SNMP_Manager"), QStringLiteral("168"));
        QCOMPARE(text("E_IP3_SNMP_Manager"), QStringLiteral("0"));
        QCOMPARE(text("E_IP4_SNMP_Manager"), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), field("E_IP4_SNMP_Manager"));

        type(".");
        QCOMPARE(QApplication::focusWidget(), field("E_SM1_SNMP_Manager")); // on to the mask, gateway off or not
        // The last gateway byte has no next field, so its '.' is neither inserted nor moves the
        // focus.
        field("E_GAT4_SNMP_Manager")->setFocus();
        type(".");
        QCOMPARE(text("E_GAT4_SNMP_Manager"), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), field("E_GAT4_SNMP_Manager"));
    }

    // The first round has no edits, so Cancel closes without asking.
    void cancelAsksOnlyAfterAChange()
    {
        open();
        click("Btn_Cancel");
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(m_boxes.shown.isEmpty());

        open();
        // Typing and erasing leaves the text unchanged, yet it still counts as a change, so Cancel
        // asks.
        QTest::keyClicks(field("E_SNMP_Manager_Name_Station"), "x");
        QTest::keyClick(field("E_SNMP_Manager_Name_Station"), Qt::Key_Backspace);
        // The answer false keeps the dialog open; true, given next, lets Escape close it through
        // the same question without writing the file.
        m_boxes.answers = {false};
        click("Btn_Cancel");
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Question),
                 QStringList{"Do you want to exit without saving changes?"});
        QVERIFY(m_dialog->isVisible());
        m_boxes.answers = {true};
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(!QFileInfo::exists(parGen()));
    }

    void closeBoxClosesWithoutAsking()
    {
        open();
        setText("E_IP1_SNMP_Manager", "1");
        // close() returns true, so the close is accepted without a question and without saving,
        // even after an edit.
        QVERIFY(m_dialog->close());
        QVERIFY(m_boxes.shown.isEmpty());
        QVERIFY(!QFileInfo::exists(parGen()));
    }

    void stationNameTypingStopsAtFifteen()
    {
        open();
        QLineEdit* name = field("E_SNMP_Manager_Name_Station");
        // Selecting all first makes the typed keys replace the default name.
        name->selectAll();
        QTest::keyClicks(name, "0123456789ABCDEFGH");
        QCOMPARE(name->text(), QStringLiteral("0123456789ABCDE"));

        // A longer name from a file stays whole: it can be shortened, not lengthened.
        m_project->write("ParGen.xml", parGenXml({{"SNMP_Name_of_Station", "a name of twenty chrs"}}));
        m_dialog->close();
        open();
        QCOMPARE(name->text(), QStringLiteral("a name of twenty chrs"));
        // Moves the cursor to the end without selecting, so an accepted key would be appended.
        name->end(false);
        QTest::keyClicks(name, "x");
        QCOMPARE(name->text(), QStringLiteral("a name of twenty chrs"));
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), QStringLiteral("a name of twenty chr"));
    }

    void collapsedGroupStaysCollapsed()
    {
        open();
        // Saved before collapsing so the height and top edge can be compared afterwards.
        const QRect expanded = m_dialog->geometry();
        auto* snmp = m_dialog->findChild<QGroupBox*>("GB_SNMP_Manager");
        auto* can = m_dialog->findChild<QGroupBox*>("GB_CAN");
        auto* ok = m_dialog->findChild<QPushButton*>("Btn_OK");
        const int snmpHeight = snmp->height();
        click("Btn_SNMP_Manager_Collapse");
        QVERIFY(!field("E_IP1_SNMP_Manager")->isVisible());
        // Collapsed, the group is its title line: the title's height, give or take the arrow.
        QVERIFY2(snmp->height() <= snmp->fontMetrics().height() + 12, qPrintable(QString::number(snmp->height())));
        QVERIFY(m_dialog->findChild<QToolButton*>("Btn_SNMP_Manager_Expande")->isVisible());
        // What follows moves up, the dialog shrinks by as much and keeps its top edge.
        QVERIFY(can->y() > snmp->geometry().bottom());
        QVERIFY(can->y() - snmp->geometry().bottom() < 12);
        // The dialog loses exactly the height the group lost, e.g. a 200-pixel group that
        // collapses to 24 takes 176 off the dialog.
        QCOMPARE(m_dialog->height(), expanded.height() - (snmpHeight - snmp->height()));
        QCOMPARE(m_dialog->geometry().top(), expanded.top());
        QVERIFY(m_dialog->rect().contains(ok->geometry()));

        // Reopening with a new file reloads the fields but keeps the group collapsed.
        m_dialog->close();
        m_project->write("ParGen.xml", parGenXml({{"SNMP_Name_of_Station", "reloaded"}}));
        open();
        QVERIFY(!field("E_IP1_SNMP_Manager")->isVisible());
        QCOMPARE(text("E_SNMP_Manager_Name_Station"), QStringLiteral("reloaded"));
        QVERIFY(m_dialog->findChild<QToolButton*>("Btn_SNMP_Manager_Expande")->isVisible());
        click("Btn_SNMP_Manager_Expande");
        QCOMPARE(snmp->height(), snmpHeight);
        QVERIFY(field("E_IP1_SNMP_Manager")->isVisible());
    }

    void unreadableFileIsReportedAndTheDialogStillOpens()
    {
        // The tags do not match, so reading fails; the error names the file.
        m_project->write("ParGen.xml", "<Par_Gen><SNMP_Manager_IP1>10</Par_Gen>");
        open();
        const QStringList errors = m_boxes.texts(ScriptedMessageBoxes::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("ParGen.xml")), qPrintable(errors.first()));
        QVERIFY(m_dialog->isVisible());
        // Unlike the case with no file, no defaults are filled in, and the fields keep the form's
        // initial values.
        QCOMPARE(text("E_IP4_SNMP_Manager"), QStringLiteral("5")); // the form's own first values
        QCOMPARE(text("E_SNMP_Manager_Name_Station"), QStringLiteral("0"));
    }

    void unreadableFileIsReportedInTheProgramsLanguage_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder in its place") << true << QByteArray() << QStringLiteral(": \u00E8 una cartella");
        QTest::newRow("broken XML") << false << QByteArray("<Par_Gen>\n<SNMP_Manager_IP1>10</Par_Gen>")
                                    << QStringLiteral(": riga 2, colonna ");
    }
    // With the shipped Italian language an Italian user reads why the file cannot be read.
    void unreadableFileIsReportedInTheProgramsLanguage()
    {
        QFETCH(bool, folder);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // Resets the error texts when the test returns, including after a failed check, so later
        // tests see the default wording.
        const auto english = qScopeGuard([] { setErrorTexts({}); });
        // The language folder beside the test binary; the comparison after the load shows that
        // Italiano was found and kept.
        m_state.shippedLanguageFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/LANGUAGE");
        m_state.languageName = QStringLiteral("Italiano");
        loadProgramLanguage(m_state);
        QCOMPARE(m_state.languageName, QStringLiteral("Italiano"));
        if (folder)
            QVERIFY(QDir(m_project->path()).mkdir("ParGen.xml"));
        else
            m_project->write("ParGen.xml", content);
        // Rebuilt after the load so the dialog works from the Italian state.
        m_dialog = std::make_unique<CommParamsDialog>(m_state, m_boxes);
        open();
        const QStringList errors = m_boxes.texts(ScriptedMessageBoxes::Kind::Error);
        QCOMPARE(errors.size(), 1);
        // The folder case starts with the Italian "cannot read" wording; both cases use the native
        // path and a reason that stops before the column number, which is not fixed.
        const QString expected =
            (folder ? QStringLiteral("Impossibile leggere ") : QString()) + QDir::toNativeSeparators(parGen()) + reason;
        QVERIFY2(errors.first().contains(expected), qPrintable(errors.first()));
        // Checks that no English wording leaks into the Italian message.
        QVERIFY2(!errors.first().contains(QStringLiteral("Cannot")) && !errors.first().contains(QStringLiteral("line")),
                 qPrintable(errors.first()));
    }

    void failedSaveKeepsTheDialogOpen()
    {
        open();
        // The folder is made after open, so opening saw no file and only the write on OK fails.
        QVERIFY(QDir(m_project->path()).mkdir("ParGen.xml"));
        click("Btn_OK");
        const QStringList errors = m_boxes.texts(ScriptedMessageBoxes::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains(QStringLiteral("ParGen.xml")));
        QVERIFY(m_dialog->isVisible());
    }

    void textsFollowTheLanguage()
    {
        // Needs no open(): the texts are in place once the dialog is built.
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Set Communication"));
        QCOMPARE(field("E_IP3_SNMP_Manager")->toolTip(),
                 QStringLiteral("Insert here the third byte of IP Address for SNMP Manager Connection"));
        QCOMPARE(m_dialog->findChild<QComboBox*>("CAN_Baud")->toolTip(), QString()); // entry 594 is a blank
        // Entry 592 is the CAN group's title. The dialog sees this edit to m_state.texts, and
        // applyTexts puts the entries back onto the widgets.
        m_state.texts.replace(592, QStringLiteral("CAN"));
        m_dialog->applyTexts();
        QCOMPARE(m_dialog->findChild<QGroupBox*>("GB_CAN")->title(), QStringLiteral("CAN"));
    }
};

// Creates the application that widgets need and runs each private slot, with init before each one
// and before each data row.
QTEST_MAIN(TestParGenDialog)
#include "tst_pargendialog.moc"
