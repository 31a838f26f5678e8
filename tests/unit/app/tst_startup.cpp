/*
 * Tests startUp, which sets up a ProgramState from a program folder: it makes the MASTER, PROJECTS
 * and LANGUAGE folders, reads the settings file, reopens the last project if its folder exists,
 * loads the named language file, and returns notices for the user. Each test builds a temporary
 * program folder, sometimes with a settings file from settingsNaming, then checks the state, the
 * two lines from activeConfigurationText, and what saveSettings writes afterwards. One table
 * confirms that names in the settings cannot lead outside PROJECTS or LANGUAGE.
 */
#include "app/StartUp.h"
#include "project/ProgramState.h"
#include "project/SettingsFile.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

namespace {

// Builds a minimal settings file that names only a project and a language. The values go in
// unescaped, so rows can put ".." or a full path in them.
QByteArray settingsNaming(const QString& project, const QString& language)
{
    return QStringLiteral("<Conf_Settings><lastproj><projectname>%1</projectname></lastproj>"
                          "<lastlang><language>%2</language></lastlang></Conf_Settings>")
        .arg(project, language)
        .toUtf8();
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void firstStartInAnEmptyFolder()
    {
        QTemporaryDir dir;
        ProgramState state;
        // In an empty folder a missing settings file is not reported, so the list of notices is
        // empty.
        QCOMPARE(startUp(state, dir.path()), QStringList()); // nothing to tell

        for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
            QVERIFY2(QFileInfo(dir.filePath(folder)).isDir(), folder);
        QCOMPARE(state.programFolder, QDir::toNativeSeparators(dir.path()));
        QCOMPARE(state.projectsFolder, QDir::toNativeSeparators(dir.filePath("PROJECTS")));
        QVERIFY(!state.projectOpen());
        QCOMPARE(state.lastDeviceAddress, QStringLiteral("192.168.2.205"));
        QCOMPARE(state.languageName, QStringLiteral("English"));
        // With no language file loaded, the version reads "NO VER.".
        QCOMPARE(state.languageVersion, QStringLiteral("NO VER."));
        QVERIFY(!state.internetEnabled && !state.updateCheckAllowed && !state.enterJumpEnabled &&
                !state.doubleClickAutoSize);
        // The update check is off because every flag starts off.
        QVERIFY(!updateCheckEnabled(state));
        // The trailing blank in the title, and in the first line checked below, is part of the
        // expected text.
        QCOMPARE(state.windowTitle, QStringLiteral("Velmor - Configurator TQ3804 - CAN / SNMP Manager "));
        QCOMPARE(state.softwareCode, QStringLiteral("TQ3804"));
        QCOMPARE(state.softwareDescription, QStringLiteral("CAN / SNMP Manager - Converter"));

        const ActiveConfigurationText lines = activeConfigurationText(state);
        QCOMPARE(lines.firstLine, QStringLiteral("None Configuration Opened "));
        QCOMPARE(lines.secondLine, QStringLiteral("Use Step1 to open or create new configuration"));

        QVERIFY(saveSettings(state).ok());
        // The first save writes the settings file with an empty project name.
        QVERIFY(testfiles::read(dir.filePath("Kalidor.xml"))
                    .startsWith("<Conf_Settings><lastproj><projectname></projectname></lastproj>"));
    }

    // A settings file nested 400 000 levels deep once crashed every start.
    void hostileSettingsStartWithDefaultsAndANotice()
    {
        QTemporaryDir dir;
        // The opening elements are never closed, so the file cannot be parsed.
        testfiles::write(dir.filePath("Kalidor.xml"), "<Conf_Settings>" + QByteArray("<x>").repeated(400000));
        ProgramState state;
        const QStringList notices = startUp(state, dir.path());
        // Exactly one notice, and it names the settings file.
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QStringLiteral("Kalidor.xml")), qPrintable(notices.first()));
        QCOMPARE(state.languageName, QStringLiteral("English"));
        QVERIFY(!state.projectOpen());
        QVERIFY(saveSettings(state).ok()); // the defaults replace it; the old file was kept aside
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("Kalidor.xml.unreadable-*")}).size(), 1);
    }

    void existingFoldersAreKept()
    {
        QTemporaryDir dir;
        // startUp must leave an existing PROJECTS folder and its files as they are.
        testfiles::write(dir.filePath("PROJECTS/Plant/ParGen.xml"), "<Par_Gen/>");
        ProgramState state;
        startUp(state, dir.path());
        QCOMPARE(testfiles::read(dir.filePath("PROJECTS/Plant/ParGen.xml")), QByteArray("<Par_Gen/>"));
    }

    void lastProjectIsReopened()
    {
        QTemporaryDir dir;
        // The project folder exists, so startUp reopens the project named in the settings.
        QVERIFY(QDir(dir.path()).mkpath("PROJECTS/Plant A"));
        testfiles::write(dir.filePath("Kalidor.xml"), settingsNaming("Plant A", "English"));
        ProgramState state;
        startUp(state, dir.path());

        QVERIFY(state.projectOpen());
        QCOMPARE(state.projectFolder, QDir::toNativeSeparators(dir.filePath("PROJECTS/Plant A")));
        // Every file path is derived from the project folder.
        QCOMPARE(state.parGenFile, QDir::toNativeSeparators(dir.filePath("PROJECTS/Plant A/ParGen.xml")));
        QCOMPARE(state.snmpRulesFile, QDir::toNativeSeparators(dir.filePath("PROJECTS/Plant A/SNMP_Manager.xml")));
        QCOMPARE(state.receiveFramesFile,
                 QDir::toNativeSeparators(dir.filePath("PROJECTS/Plant A/CAN_Rec_Frames.xml")));
        QCOMPARE(state.sendFramesFile, QDir::toNativeSeparators(dir.filePath("PROJECTS/Plant A/CAN_Send_Frames.xml")));
        const ActiveConfigurationText lines = activeConfigurationText(state);
        // When a project is open, the first line is a fixed label and the second line is the
        // project name.
        QCOMPARE(lines.firstLine, QStringLiteral("Opened Configuration of the Converter : "));
        QCOMPARE(lines.secondLine, QStringLiteral("Plant A"));
    }

    void deletedProjectStaysNamedButClosed()
    {
        QTemporaryDir dir;
        // No PROJECTS/Gone folder exists: the project stays closed, but its name is kept so that
        // the next save still names it.
        testfiles::write(dir.filePath("Kalidor.xml"), settingsNaming("Gone", "English"));
        ProgramState state;
        startUp(state, dir.path());
        QVERIFY(!state.projectOpen());
        QCOMPARE(state.projectName, QStringLiteral("Gone"));
        QCOMPARE(activeConfigurationText(state).firstLine, QStringLiteral("None Configuration Opened "));
        QVERIFY(saveSettings(state).ok());
        QVERIFY(testfiles::read(dir.filePath("Kalidor.xml")).contains("<projectname>Gone</projectname>"));
    }

    // The settings name only what the program itself would make: a folder directly in PROJECTS, a
    // plain file name in LANGUAGE. Anything else is ignored, with a notice for the project.
    void settingsCannotPointOutside_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("language");
        // In each row, either the project or the language points elsewhere. "%1" is later replaced
        // by the temporary directory path, because the data function cannot know it.
        QTest::newRow("project ../../elsewhere") << "../../elsewhere"
                                                 << "English";
        QTest::newRow("project ..") << ".."
                                    << "English";
        QTest::newRow("project in a subfolder") << "Plant/bin"
                                                << "English";
        QTest::newRow("project an absolute path") << "%1/elsewhere"
                                                  << "English";
        QTest::newRow("language ../elsewhere/Evil") << ""
                                                    << "../elsewhere/Evil";
        QTest::newRow("language an absolute path") << ""
                                                   << "%1/elsewhere/Evil";
    }
    void settingsCannotPointOutside()
    {
        QFETCH(QString, project);
        QFETCH(QString, language);
        QTemporaryDir dir;
        // The program folder is a subfolder, so "elsewhere" sits beside it and a "../" path from
        // PROJECTS or LANGUAGE can reach it.
        const QString program = dir.filePath("program");
        QVERIFY(QDir(program).mkpath("PROJECTS/Plant/bin"));
        QVERIFY(QDir(dir.path()).mkpath("elsewhere"));
        // If startUp loaded this language file, languageName would no longer be English.
        testfiles::write(dir.filePath("elsewhere/Evil.lng"), "//VERSION 6.666\nSTR9 = taken over\n");
        testfiles::write(program + "/Kalidor.xml",
                         settingsNaming(project.contains(u'%') ? project.arg(dir.path()) : project,
                                        language.contains(u'%') ? language.arg(dir.path()) : language));
        ProgramState state;
        const QStringList notices = startUp(state, program);
        QVERIFY(!state.projectOpen());
        QCOMPARE(state.languageName, QStringLiteral("English"));
        QCOMPARE(activeConfigurationText(state).firstLine, QStringLiteral("None Configuration Opened "));
        // Only a refused project gives a notice; a refused language falls back to English without
        // one.
        QCOMPARE(notices.size(), project.isEmpty() ? 0 : 1);
        if (!project.isEmpty()) {
            QVERIFY2(notices.first().contains(QStringLiteral("no project is open")), qPrintable(notices.first()));
            QVERIFY(saveSettings(state).ok());
            // The refused project name is cleared and is not saved back.
            QVERIFY(testfiles::read(program + "/Kalidor.xml").contains("<projectname></projectname>"));
        }
    }

    void languageFromSettingsIsLoaded()
    {
        QTemporaryDir dir;
        testfiles::write(dir.filePath("Kalidor.xml"), settingsNaming("", "Italiano"));
        testfiles::write(dir.filePath("LANGUAGE/Italiano.lng"),
                         "//VERSION 1.004\nSTR9 = Nessuna configurazione \xB6\n");
        ProgramState state;
        startUp(state, dir.path());
        QCOMPARE(state.languageName, QStringLiteral("Italiano"));
        QCOMPARE(state.languageVersion, QStringLiteral("1.004"));
        QCOMPARE(activeConfigurationText(state).firstLine, QStringLiteral("Nessuna configurazione "));
    }

    void missingLanguageIsSavedAsEnglish()
    {
        QTemporaryDir dir;
        // No Klingon language file exists, so English is used, and English is what the next save
        // writes.
        testfiles::write(dir.filePath("Kalidor.xml"), settingsNaming("", "Klingon"));
        ProgramState state;
        startUp(state, dir.path());
        QCOMPARE(state.languageName, QStringLiteral("English"));
        QVERIFY(saveSettings(state).ok());
        QVERIFY(testfiles::read(dir.filePath("Kalidor.xml")).contains("<language>English</language>"));
    }

    void joinPathAvoidsDoubleSeparator()
    {
        const QString separator = QDir::separator();
        // joinPath puts the native separator between the parts, and adds none when the first part
        // already ends with one.
        QCOMPARE(joinPath("a", "b"), "a" + separator + "b");
        QCOMPARE(joinPath("root" + separator, "MASTER"), "root" + separator + "MASTER");
    }
};

QTEST_APPLESS_MAIN(TestStartUp)
#include "tst_startup.moc"
