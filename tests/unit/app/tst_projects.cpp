/*
 * Tests the project functions against a PROJECTS folder inside one temporary directory: creating a
 * project by name, listing the project folders, finding a name in a list without regard to letter
 * case, and opening or closing a project on the shared ProgramState. init runs before every test,
 * so each test starts with an empty PROJECTS folder and a default state whose projectsFolder
 * points there. createProject is table-driven: each row gives a name and the number of the
 * expected error text, with 0 for success.
 */
#include "project/ProgramState.h"
#include "project/Projects.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

class TestProjects : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves the whole test object; init empties and refills it instead of
    // making a new one for each test.
    QTemporaryDir m_folder;
    ProgramState m_state;

private slots:
    void init()
    {
        // removeRecursively removes the temporary root as well as its contents, so the mkpath on
        // the next line makes both the root and PROJECTS again.
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.filePath("PROJECTS"));
        // A fresh state drops any project that the previous test left open.
        m_state = ProgramState();
        // The folder is stored with native separators because the folder comparisons in the tests
        // below expect that form.
        m_state.projectsFolder = QDir::toNativeSeparators(m_folder.filePath("PROJECTS"));
    }

    void createProject_data()
    {
        QTest::addColumn<QString>("name");
        // An error value is a text number: on failure the message must equal
        // m_state.texts.text(error). The rows show which check refuses a name: 107 for empty or
        // blank-only names, 106 for a name already taken by a folder or a file, and 105 for a name
        // that holds a separator or climbs out of PROJECTS.
        QTest::addColumn<int>("error");
        QTest::newRow("good name") << "Line 7" << 0;
        // Outer blanks are kept and not trimmed, because projectName is later compared with the
        // name exactly as given.
        QTest::newRow("blanks kept") << " spaced " << 0;
        QTest::newRow("empty") << "" << 107;
        QTest::newRow("blanks only") << "   " << 107;
        QTest::newRow("a tab only") << "\t" << 107;
        QTest::newRow("exists") << "Existing" << 106;
        QTest::newRow("a file of that name") << "notes.txt" << 106;
        QTest::newRow("path outside PROJECTS") << "../escape" << 105;
        QTest::newRow("nested path") << "a/b" << 105;
        QTest::newRow("backslash") << "a\\b" << 105;
        QTest::newRow("dot dot") << ".." << 106; // exists: it is the parent folder
    }
    void createProject()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        // init empties PROJECTS before every row, so the clashing folder and file are made again
        // each time.
        QDir(m_folder.filePath("PROJECTS")).mkdir("Existing");
        testfiles::write(m_folder.filePath("PROJECTS/notes.txt"), "x");

        const Status created = kalidor::createProject(m_state, name);
        QCOMPARE(created.ok(), error == 0);
        // A name that would leave PROJECTS also says what a name may not hold.
        const QString why = error == 105 ? u'\n' + m_state.texts.text(1130) : QString();
        if (error != 0)
            QCOMPARE(created.error(), m_state.texts.text(error) + why);
        if (error == 0) {
            // A created project gets a bin subfolder, and the state names the project, its folder
            // and its ParGen.xml file.
            QVERIFY(QFileInfo(m_folder.filePath("PROJECTS/" + name + "/bin")).isDir());
            QCOMPARE(m_state.projectName, name);
            QCOMPARE(m_state.projectFolder, QDir::toNativeSeparators(m_folder.filePath("PROJECTS/" + name)));
            QCOMPARE(m_state.parGenFile,
                     QDir::toNativeSeparators(m_folder.filePath("PROJECTS/" + name + "/ParGen.xml")));
        } else {
            QVERIFY(!m_state.projectOpen());
            // Checks that the "../escape" row left no folder beside PROJECTS in the temporary
            // root.
            QVERIFY(!QFileInfo::exists(m_folder.filePath("escape")));
        }
    }

    void listsFoldersOnly()
    {
        // The expected list leaves out ".hidden" and readme.txt, and its order (Alpha, beta,
        // Gamma) is sorted without regard to case.
        for (const char* folder : {"beta", "Alpha", ".hidden", "Gamma"})
            QDir(m_folder.filePath("PROJECTS")).mkdir(folder);
        testfiles::write(m_folder.filePath("PROJECTS/readme.txt"), "x");
        QCOMPARE(existingProjects(m_state.projectsFolder), (QStringList{"Alpha", "beta", "Gamma"}));
        // A folder that does not exist gives an empty list, not an error.
        QCOMPARE(existingProjects(m_folder.filePath("missing")), QStringList{});
    }

    void searchIgnoresLetterCase()
    {
        // Two entries differ only in case; searching "PLANT A" returns 1, the first match, and not
        // 2.
        const QStringList SL{"Alpha", "Plant A", "plant a"};
        QCOMPARE(findProject(SL, "PLANT A"), 1);
        QCOMPARE(findProject(SL, "alpha"), 0);
        QCOMPARE(findProject(SL, "Beta"), -1);
        QCOMPARE(findProject({}, ""), -1);
    }

    void openAndCloseProjects()
    {
        QCOMPARE(openProjectFolderName(m_state), QString());
        // No "Plant A" folder exists here, yet projectFolder is still set to PROJECTS/Plant A.
        openProject(m_state, "Plant A");
        QCOMPARE(m_state.projectFolder, QDir::toNativeSeparators(m_folder.filePath("PROJECTS/Plant A")));
        QCOMPARE(openProjectFolderName(m_state), QStringLiteral("Plant A"));
        // An empty name closes the project and clears projectName.
        openProject(m_state, QString());
        QVERIFY(!m_state.projectOpen());
        QCOMPARE(m_state.projectName, QString());
    }
};

QTEST_APPLESS_MAIN(TestProjects)
#include "tst_projects.moc"
