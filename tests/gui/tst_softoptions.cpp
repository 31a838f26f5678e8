// Software Options and the About box, in a program folder of the test's own.
#include "app/StartUp.h"
#include "app/ui/AboutBox.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SoftOptionsDialog.h"
#include "project/ProgramLanguage.h"
#include "project/ProgramState.h"

#include "GuiTestSupport.h"
#include "LocalHttpServer.h"
#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kalidor;

// Each test gets an emptied program folder holding only an empty LANGUAGE folder, a fresh
// ProgramState and fresh scripted boxes. start() then runs the start-up on that folder, builds the
// main window over them, and shows the Software Options dialog that the window holds as a child.
// cleanup destroys the window and fails the test if any question was asked that no answer was
// scripted for.
class TestSoftOptions : public QObject {
    Q_OBJECT

private:
    // The program folder of every test; init empties it, so files one test writes never reach the
    // next.
    QTemporaryDir m_folder;
    ProgramState m_state;
    ScriptedMessageBoxes m_boxes;
    RecordingLinkOpener m_links;
    std::unique_ptr<MainWindow> m_window;
    // Found as a child of m_window, so Qt owns it and it is gone once cleanup resets the window;
    // start() looks it up anew each time.
    SoftOptionsDialog* m_options = nullptr;

    // Language files Lang1 .. LangN, each with its own version and its own text 302 (the language
    // page's tab) and 305 ("Page ").
    void languages(int count) const
    {
        // For i = 3 this writes LANGUAGE/Lang3.lng with a byte order mark, "//VERSION 3.3" and
        // text 302 "Lingua 3", so each file can be told apart by version and tab text.
        for (int i = 1; i <= count; ++i)
            testfiles::write(
                m_folder.filePath(QStringLiteral("LANGUAGE/Lang%1.lng").arg(i)),
                QStringLiteral("\uFEFF//VERSION 3.%1\nSTR302 = Lingua %1\nSTR305 = ¶Pagina%1 ¶\n").arg(i).toUtf8());
    }
    // Looks the widget up by object name anywhere under the options dialog; findChild gives
    // nullptr when no widget has that name.
    template <typename W> W* child(const char* name) const
    {
        return m_options->findChild<W*>(QString::fromLatin1(name));
    }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    // startUp is handed the folder, so a test writes the language files or Kalidor.xml it wants
    // read before calling this.
    void start()
    {
        startUp(m_state, m_folder.path());
        m_window = std::make_unique<MainWindow>(m_state, m_boxes, m_links);
        m_options = m_window->findChild<SoftOptionsDialog*>();
        m_options->show();
        // A QVERIFY failing here returns only from start(), not from the calling test slot.
        QVERIFY(QTest::qWaitForWindowExposed(m_options));
    }

private slots:
    void init()
    {
        // Removing the folder itself and remaking it with LANGUAGE clears every file left by the
        // previous test.
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.filePath("LANGUAGE"));
        m_state = ProgramState();
        m_boxes = ScriptedMessageBoxes();
        m_links.opened.clear();
    }
    void cleanup()
    {
        m_window.reset();
        QVERIFY(m_boxes.unexpectedQuestions.isEmpty());
    }

    // Page 1 shows L_L1 to L_L6 and page 2 only Lang7 on L_L1, so a page holds six languages:
    // seven files make 6 + 1, two pages.
    void sevenLanguagesMakeTwoPages()
    {
        languages(7);
        start();
        QCOMPARE(label("L_Page_Lang"), QStringLiteral("Page 1 / 2"));
        QVERIFY(!child<QPushButton>("Btn_Prev")->isVisible());
        QVERIFY(child<QPushButton>("Btn_Next")->isVisible());
        QVERIFY(child<QToolButton>("L_L6")->isVisible());
        QTest::mouseClick(child<QPushButton>("Btn_Next"), Qt::LeftButton);
        QCOMPARE(label("L_Page_Lang"), QStringLiteral("Page 2 / 2"));
        QCOMPARE(child<QToolButton>("L_L1")->text(), QStringLiteral("Lang7"));
        QVERIFY(!child<QToolButton>("L_L2")->isVisible());
        QVERIFY(child<QPushButton>("Btn_Prev")->isVisible());
        QVERIFY(!child<QPushButton>("Btn_Next")->isVisible());
    }

    // With no language file the count of pages is zero, yet the label still says page 1, and Next
    // cannot move past it.
    void noLanguageFileReadsPageOneOfZero()
    {
        start();
        QCOMPARE(label("L_Page_Lang"), QStringLiteral("Page 1 / 0"));
        QVERIFY(!child<QToolButton>("L_L1")->isVisible());
        QTest::mouseClick(child<QPushButton>("Btn_Next"), Qt::LeftButton);
        QCOMPARE(label("L_Page_Lang"), QStringLiteral("Page 1 / 0"));
    }

    void switchOnPageTwoKeepsPageTwoInTheNewLanguage()
    {
        languages(7);
        start();
        QTest::mouseClick(child<QPushButton>("Btn_Next"), Qt::LeftButton);
        m_boxes.answers = {true};
        // On page 2 the first button is Lang7, so clicking L_L1 asks to switch to Lang7, answered
        // Yes.
        QTest::mouseClick(child<QToolButton>("L_L1"), Qt::LeftButton);
        QCOMPARE(m_boxes.texts(ScriptedMessageBoxes::Kind::Question),
                 QStringList{"Do you want to change the Language from English to Lang7?"});
        QCOMPARE(label("L_Page_Lang"), QStringLiteral("Pagina7 2 / 2"));
        QCOMPARE(label("L_Sel_Lang"), QStringLiteral("Selected Language : Lang7"));
        QCOMPARE(m_options->m_languageInUse, QStringLiteral("Lang7"));
        QCOMPARE(m_state.languageName, QStringLiteral("English")); // stored only on OK
        // The version from Lang7.lng's VERSION line is already in the state before OK, while the
        // name waits for OK.
        QCOMPARE(m_state.languageVersion, QStringLiteral("3.7"));
        QTest::mouseClick(child<QPushButton>("Btn_OK"), Qt::LeftButton);
        QCOMPARE(m_state.languageName, QStringLiteral("Lang7"));
    }

    // The labels keep the language in use and the page once every announcement of the switch has
    // been handled (Qt announces its own translations later), there and back, with the shipped
    // language files.
    void labelsKeepTheLanguageAfterASwitchBothWays()
    {
        // English.lng and Italiano.lng are taken from the LANGUAGE folder beside the test binary;
        // the loop expects Italiano on L_L2 and English on L_L1.
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/LANGUAGE/");
        for (const char* name : {"English", "Italiano"})
            QVERIFY(QFile::copy(shipped + QLatin1String(name) + QStringLiteral(".lng"),
                                m_folder.filePath(QStringLiteral("LANGUAGE/%1.lng").arg(QLatin1String(name)))));
        start();
        const QList<std::pair<const char*, QString>> switches{{"L_L2", QStringLiteral("Lingua scelta : Italiano")},
                                                              {"L_L1", QStringLiteral("Selected Language : English")}};
        for (const auto& [slot, shown] : switches) {
            m_boxes.answers = {true};
            QTest::mouseClick(child<QToolButton>(slot), Qt::LeftButton);
            // Delivering the posted events and waiting a little lets the later announcements of
            // the switch reach the dialog before the label is read.
            QCoreApplication::sendPostedEvents();
            QTest::qWait(50);
            QCOMPARE(label("L_Sel_Lang"), shown);
        }
    }

    void okFromTheMainWindowSavesTheSettingsAndSetsTheTimer()
    {
        start();
        m_options->hide();
        m_window->show();
        // Set up before the click: the click on Btn_Opz returns only once this callback has ticked
        // the three boxes and pressed OK.
        whenModalShown([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_En_Con"))->setChecked(true);
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_Update"))->setChecked(true);
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_Soft_Set_Jump_Table"))->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        });
        QTest::mouseClick(m_window->findChild<QToolButton*>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        // OK stores all three settings, writes enable_internet into Kalidor.xml and starts the
        // update timer, because Internet is now enabled.
        QVERIFY(m_state.internetEnabled && m_state.updateCheckAllowed && m_state.enterJumpEnabled);
        QVERIFY(testfiles::read(m_folder.filePath("Kalidor.xml")).contains("<enable_internet>1</enable_internet>"));
        QVERIFY(m_window->findChild<QTimer*>("Timer_Update")->isActive());
    }

    void answeringNoKeepsTheLanguage()
    {
        languages(2);
        start();
        // No is the only scripted answer, so the language stays English and the version stays "NO
        // VER.", as before any language file was loaded.
        m_boxes.answers = {false};
        QTest::mouseClick(child<QToolButton>("L_L2"), Qt::LeftButton);
        QCOMPARE(m_options->m_languageInUse, QStringLiteral("English"));
        QCOMPARE(m_state.languageVersion, QStringLiteral("NO VER."));
    }

    void checkBoxesFollowEachOther()
    {
        start();
        auto* internet = child<QCheckBox>("CB_En_Con");
        auto* update = child<QCheckBox>("CB_Update");
        auto* check = child<QPushButton>("Btn_Check_Update");
        // The update box and the check button are enabled only while the Internet box is checked;
        // the update box keeps its tick while disabled.
        internet->setChecked(false);
        update->setChecked(true);
        QVERIFY(!update->isEnabled());
        QVERIFY(!check->isEnabled());
        internet->setChecked(true);
        QVERIFY(update->isEnabled());
        QVERIFY(check->isEnabled());
        internet->setChecked(false);
        QTest::mouseClick(child<QPushButton>("Btn_OK"), Qt::LeftButton);
        QVERIFY(!m_state.internetEnabled);
        QVERIFY(m_state.updateCheckAllowed); // kept although the box was disabled
        // Internet off on OK leaves the update timer stopped, although the update check stays
        // allowed.
        QVERIFY(!m_window->findChild<QTimer*>("Timer_Update")->isActive());
    }

    void checkAvailableUpdateShowsTheLink()
    {
        start();
        LocalHttpServer server;
        // The local server answers with a version above the program's, so the check reports a new
        // version; the label texts below are only searched for the two pieces.
        server.answer("VER. 1.500");
        m_options->updateCheck().setUrl(server.site());
        child<QCheckBox>("CB_En_Con")->setChecked(true);
        child<QCheckBox>("CB_Update")->setChecked(true);
        QTest::mouseClick(child<QPushButton>("Btn_Check_Update"), Qt::LeftButton);
        QTRY_VERIFY(!child<QLabel>("LL_Check_Update")->isHidden()); // on its page, which is not shown
        QVERIFY(label("LL_Check_Update").contains(QStringLiteral("New Version Available")));
        QVERIFY(label("LL_Check_Update").contains(QStringLiteral("#TQ3804")));
    }

    void timerShowsTheMainWindowsLink()
    {
        // A Kalidor.xml with Internet and updates enabled makes start() run the update timer at
        // 60000 ms.
        testfiles::write(m_folder.filePath("Kalidor.xml"),
                         "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                         "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
        start();
        auto* timer = m_window->findChild<QTimer*>("Timer_Update");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 60000);
        LocalHttpServer server;
        server.answer("VER. 1.001");
        m_window->updateCheck().setUrl(server.site());
        // Restarting the timer at 1 ms makes it fire at once; afterwards it must be running again
        // at its long interval, after exactly one request to the server.
        timer->start(1); // the minute has passed
        auto* link = m_window->findChild<QLabel*>(QStringLiteral("LL_Update"));
        QTRY_VERIFY(link->isVisibleTo(m_window.get()));
        QVERIFY(link->text().contains(QStringLiteral("New Version Available")));
        QCOMPARE(timer->interval(), 7200000); // then every two hours
        QVERIFY(timer->isActive());
        QCOMPARE(server.requests.size(), 1);
    }

    void aboutShowsTheLoadedLanguageVersion()
    {
        languages(1);
        startUp(m_state, m_folder.path());
        // Label7 shows the loaded language's version, "NO VER." while no language file is loaded.
        // Loading Lang1 and showing the box again changes it to "3.1", so the box reads the
        // version when it is shown.
        AboutBox about(m_state, m_links);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* version = about.findChild<QLabel*>(QStringLiteral("Label7"));
        QCOMPARE(version->text(), QStringLiteral("NO VER."));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label10"))->text(), QStringLiteral("1.000"));
        about.hide();
        m_state.languageName = QStringLiteral("Lang1");
        loadProgramLanguage(m_state);
        about.show();
        QCOMPARE(version->text(), QStringLiteral("3.1"));
    }
};

// QTEST_MAIN builds a QApplication, which the widgets here need.
QTEST_MAIN(TestSoftOptions)
#include "tst_softoptions.moc"
