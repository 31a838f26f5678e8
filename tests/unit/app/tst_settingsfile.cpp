/*
 * Tests reading and writing the settings file. readSettingsFile fills a ProgramState from an XML
 * file, falls back to a default for each value it cannot take, and returns a notice that is empty
 * when there is nothing to tell. settingsFileContent gives the exact bytes of a save, and
 * saveSettings writes them to settingsFile() under programFolder. A file that cannot be parsed is
 * renamed aside with an "unreadable-" suffix; a failed save later puts it back. Window geometries
 * and the SNMP engine ID are checked the same way, from the text written to how it reads back.
 */
#include "common/FileReading.h"
#include "project/ProgramState.h"
#include "project/SettingsFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

namespace {

// Values read from a settings file, in one line, so a table row can state all of them.
QString summary(const ProgramState& s)
{
    return QStringLiteral("%1|%2|%3|%4%5%6%7")
        .arg(s.projectName, s.lastDeviceAddress, s.languageName)
        .arg(int(s.internetEnabled))
        .arg(int(s.updateCheckAllowed))
        .arg(int(s.enterJumpEnabled))
        .arg(int(s.doubleClickAutoSize));
}

// Every value that summary shows is set to something other than its default, so a row can tell
// values that were read from defaults.
const QByteArray FullFile = "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
                            "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
                            "<lastlang><language>Italiano</language></lastlang>"
                            "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
                            "<enable_jump_field_tables>1</enable_jump_field_tables>"
                            "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>";

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<QString>("expected");

        // The defaults are an empty project name, this address, English, and every flag off.
        const QString defaults = "|192.168.2.205|English|0000";
        QTest::newRow("no file") << QByteArray() << defaults;
        // Elements left unclosed make the whole file fall back to the defaults; the project name
        // that follows the opened lastproj is not taken.
        QTest::newRow("not xml") << QByteArray("<Conf_Settings><lastproj>") << defaults;
        QTest::newRow("every value") << FullFile << "Plant A|10.0.0.7|Italiano|1111";
        // Groups are found in any order. enable_update and enable_jump_field_tables are missing
        // here and stay 0, which gives the digits "1001".
        QTest::newRow("groups reordered")
            << QByteArray("<Conf_Settings><lastinternet><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
                          "<enable_internet>1</enable_internet></lastinternet><lastlang><language>Italiano</language>"
                          "</lastlang><lastproj><projectname>P</projectname></lastproj></Conf_Settings>")
            << "P|192.168.2.205|Italiano|1001";
        // An XML declaration and a comment before the root element do not stop the values being
        // read.
        QTest::newRow("declaration before root is read")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- kept by hand -->\n") + FullFile
            << "Plant A|10.0.0.7|Italiano|1111";
        QTest::newRow("root name not compared")
            << QByteArray("<Other><lastproj><projectname>P</projectname></lastproj></Other>")
            << "P|192.168.2.205|English|0000";
        QTest::newRow("no lastinternet group")
            << QByteArray("<Conf_Settings><lastproj><projectname>P</projectname></lastproj>"
                          "<lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd></Conf_Settings>")
            << "P|1.2.3.4|English|0000";
        // A flag is set only by the exact text "1": "true", " 1", "1 " and "2" all leave it at 0.
        QTest::newRow("flags: true, blanks, 2")
            << QByteArray("<Conf_Settings><lastinternet><enable_internet>true</enable_internet>"
                          "<enable_update> 1</enable_update><enable_jump_field_tables>1 </enable_jump_field_tables>"
                          "<Double_Click_Auto_Size>2</Double_Click_Auto_Size></lastinternet></Conf_Settings>")
            << "|192.168.2.205|English|0000";
        // "double_click_auto_size" and "LastProj" match no element name, so nothing at all is
        // taken from this file.
        QTest::newRow("element names are case-sensitive")
            << QByteArray("<Conf_Settings><lastinternet><double_click_auto_size>1</double_click_auto_size>"
                          "</lastinternet><LastProj><projectname>P</projectname></LastProj></Conf_Settings>")
            << "|192.168.2.205|English|0000";
        // Text is kept with its blanks, and an empty ipaddress element gives an empty address
        // rather than the default one.
        QTest::newRow("texts taken untrimmed, empty kept")
            << QByteArray("<Conf_Settings><lastproj><projectname> P </projectname></lastproj>"
                          "<lastipadd><ipaddress/></lastipadd></Conf_Settings>")
            << " P ||English|0000";
        // A value that holds a child element is dropped, and the default is used in its place.
        QTest::newRow("value holding an element takes its default")
            << QByteArray("<Conf_Settings><lastipadd><ipaddress><x>1</x></ipaddress></lastipadd></Conf_Settings>")
            << "|192.168.2.205|English|0000";
        // When a group name appears twice, only the first group is read.
        QTest::newRow("first group of a name wins")
            << QByteArray("<Conf_Settings><lastlang><language>A</language></lastlang>"
                          "<lastlang><language>B</language></lastlang></Conf_Settings>")
            << "|192.168.2.205|A|0000";
    }
    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kalidor.xml"));
        // Empty content stands for the "no file" row: nothing is written, so the path does not
        // exist.
        if (!content.isEmpty())
            testfiles::write(path, content);

        ProgramState state;
        // These values are set before reading to show that reading replaces them instead of
        // merging: even with no file, projectName and updateCheckAllowed come back as their
        // defaults.
        state.projectName = QStringLiteral("stale");
        state.projectFolder = QStringLiteral("stale");
        state.updateCheckAllowed = true;
        readSettingsFile(state, path);
        QCOMPARE(summary(state), expected);
        // The project folder is never taken from the file, so reading leaves it empty and the
        // project still has to be opened.
        QVERIFY(state.projectFolder.isEmpty());
    }

    void writtenBytesAreExact()
    {
        ProgramState state;
        // The angle brackets in the name must come out as &lt; and &gt; in the written bytes.
        state.projectName = QStringLiteral("Plant <A>");
        state.lastDeviceAddress = QStringLiteral("10.0.0.7");
        state.languageName = QStringLiteral("Italiano");
        state.updateCheckAllowed = true;
        state.doubleClickAutoSize = true;
        // The bytes are exact: groups in the order lastproj, lastipadd, lastlang, lastinternet;
        // flags as 0 or 1; one trailing newline; no XML declaration. With no geometries and no
        // engine ID in the state, no windows or snmp group is written.
        QCOMPARE(settingsFileContent(state),
                 QByteArray("<Conf_Settings><lastproj><projectname>Plant &lt;A&gt;</projectname></lastproj>"
                            "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
                            "<lastlang><language>Italiano</language></lastlang>"
                            "<lastinternet><enable_internet>0</enable_internet><enable_update>1</enable_update>"
                            "<enable_jump_field_tables>0</enable_jump_field_tables>"
                            "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>\n"));
    }

    void saveThenReadGivesTheSameValues()
    {
        QTemporaryDir dir;
        ProgramState written;
        written.programFolder = dir.path();
        // Outer blanks and both carriage returns must survive the round trip, even though XML
        // readers turn carriage returns in plain text into line feeds.
        written.projectName = QStringLiteral("  spaced\rname\r\n"); // a folder name may hold a carriage return
        // Leading zeros show that the address is stored as text and is not parsed as an address.
        written.lastDeviceAddress = QStringLiteral("192.168.000.010");
        // A language name with non-ASCII bytes checks that the file's encoding survives a save and
        // a read.
        written.languageName = QString::fromUtf8("Fran\xC3\xA7"
                                                 "ais");
        written.internetEnabled = true;
        written.enterJumpEnabled = true;
        const Status saved = saveSettings(written);
        QVERIFY2(saved.ok(), qPrintable(saved.error()));

        ProgramState read;
        // A well-formed file gives an empty notice.
        QCOMPARE(readSettingsFile(read, written.settingsFile()), QString());
        QCOMPARE(summary(read), summary(written));
    }

    // A settings file that cannot be parsed (here nested far too deep) gives the defaults, and is
    // moved aside first so that saving the defaults at close loses nothing.
    void unreadableFileIsKeptAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kalidor.xml");
        // 100000 nested elements exceed the reader's depth limit. The notice names the limit and
        // the name of the file kept aside.
        const QByteArray deep = "<Conf_Settings>" + QByteArray("<a>").repeated(100000) + "</Conf_Settings>";
        testfiles::write(path, deep);
        ProgramState state;
        state.projectName = QStringLiteral("left over");
        const QString notice = readSettingsFile(state, path);
        QVERIFY2(notice.contains(QStringLiteral("nested more than")), qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("Kalidor.xml.unreadable-")), qPrintable(notice));
        // Values fall back to their defaults, so the leftover project name is cleared.
        QCOMPARE(state.projectName, QString());
        // The original path is gone, and exactly one kept-aside copy remains, with the same bytes.
        QVERIFY(!QFileInfo::exists(path));
        const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("Kalidor.xml.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testfiles::read(dir.filePath(kept.first())), deep);
    }

    // The unreadable file kept aside at the start is the only settings file until a new one is
    // written: a failed save puts it back, and the next save moves it to the place the start named.
    void failedSavePutsTheUnreadableFileBack()
    {
        QTemporaryDir dir;
        ProgramState state;
        state.programFolder = dir.path();
        // settingsFile() is derived from programFolder, so the file read here is the same file
        // that saveSettings writes.
        const QString path = state.settingsFile();
        const QByteArray broken = "<Conf_Settings><lastproj>";
        testfiles::write(path, broken);
        const QString notice = readSettingsFile(state, path);
        const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("Kalidor.xml.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        // The notice ends with the native path of the file kept aside.
        QVERIFY2(notice.endsWith(QDir::toNativeSeparators(dir.filePath(kept.first()))), qPrintable(notice));

        // A name of MaxTextFileSize characters makes the content larger than the reader would
        // take, so saveSettings refuses to write it.
        state.projectName = QString(MaxTextFileSize, u'x'); // a file the program could not read back
        const Status failed = saveSettings(state);
        QVERIFY(!failed.ok());
        QVERIFY2(failed.error().endsWith(QStringLiteral("\nThe unreadable settings file is back in its place.")),
                 qPrintable(failed.error()));
        // The broken bytes are back at the original path, and the listing, hidden files included,
        // shows nothing else: no kept copy and no partial new file.
        QCOMPARE(testfiles::read(path), broken);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kalidor.xml")});

        state.projectName = QStringLiteral("Plant");
        QVERIFY(saveSettings(state).ok());
        // After a good save the kept copy exists again under the same name that the start first
        // gave it, and the new file reads back with no notice.
        QCOMPARE(testfiles::read(dir.filePath(kept.first())), broken);
        ProgramState again;
        QCOMPARE(readSettingsFile(again, path), QString());
        QCOMPARE(again.projectName, QStringLiteral("Plant"));
    }

    // The rule dialogs' places survive a restart.
    void windowGeometries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kalidor.xml");
        ProgramState state;
        // Each key is a window name, and its rectangle goes into a windows group of the file.
        state.windowGeometries.insert(QStringLiteral("TFSNMPManagerAccess"), QRect(10, 20, 1200, 700));
        state.windowGeometries.insert(QStringLiteral("TFReceiveCAN"), QRect(-5, 0, 900, 600));
        testfiles::write(path, settingsFileContent(state));
        QByteArray bytes = testfiles::read(path);
        // Each rectangle is written as "x y width height" separated by blanks; the entries come
        // out in name order, not in insertion order.
        QVERIFY(bytes.contains("<windows><TFReceiveCAN>-5 0 900 600</TFReceiveCAN>"
                               "<TFSNMPManagerAccess>10 20 1200 700</TFSNMPManagerAccess></windows>"));
        ProgramState read;
        QVERIFY(readSettingsFile(read, path).isEmpty());
        QCOMPARE(read.windowGeometries, state.windowGeometries);
    }
    void windowGeometryValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry"); // a null QRect: left out
        QTest::newRow("on screen") << "10 20 1200 700" << QRect(10, 20, 1200, 700);
        QTest::newRow("left of the screen") << "-5 0 900 600" << QRect(-5, 0, 900, 600);
        QTest::newRow("a word") << "wide" << QRect();
        QTest::newRow("three numbers") << "1 2 3" << QRect();
        // A width of zero is refused.
        QTest::newRow("no width") << "1 2 0 3" << QRect();
        // QRect keeps the right edge, x + width - 1: these would overflow int.
        QTest::newRow("x at the end of int") << "2147483647 0 10 10" << QRect();
        QTest::newRow("width at the end of int") << "10 0 2147483647 10" << QRect();
        QTest::newRow("y at the start of int") << "0 -2147483648 10 10" << QRect();
        // A width of 100001 is refused even though it fits in an int.
        QTest::newRow("far off any screen") << "0 0 100001 10" << QRect();
    }
    void windowGeometryValues()
    {
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QTemporaryDir dir;
        const QString path = dir.filePath("Kalidor.xml");
        testfiles::write(path, "<Conf_Settings><windows><TFReceiveCAN>" + text.toUtf8() +
                                   "</TFReceiveCAN></windows></Conf_Settings>");
        ProgramState read;
        // A bad geometry drops only its own entry; reading still gives no notice.
        QVERIFY(readSettingsFile(read, path).isEmpty());
        QCOMPARE(read.windowGeometries.value(QStringLiteral("TFReceiveCAN")), geometry);
        // A refused entry is absent from the map, not stored as a null rectangle.
        QCOMPARE(read.windowGeometries.contains(QStringLiteral("TFReceiveCAN")), !geometry.isNull());
    }

    // The SNMP engine ID reads back as written; what is not 5 to 32 bytes in hex is left out.
    void snmpEngineId_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected"); // hex; empty: none
        // 26 hex digits make 13 bytes, which lies within the 5 to 32 byte range.
        QTest::newRow("as written") << QByteArray("80001F88801122334455667788")
                                    << QByteArray("80001F88801122334455667788");
        // Lower-case hex is accepted; it reads as upper case here because the test upper-cases the
        // toHex result.
        QTest::newRow("lower case") << QByteArray("80001f8880aabb") << QByteArray("80001F8880AABB");
        // Nine digits cannot form whole bytes.
        QTest::newRow("odd digits") << QByteArray("80001F888") << QByteArray();
        QTest::newRow("not hex") << QByteArray("80001F8880ZZ") << QByteArray();
        QTest::newRow("with 0x") << QByteArray("0x80001F8880") << QByteArray();
        // Four bytes fall below the 5-byte minimum; the next row has 66 digits, or 33 bytes, one
        // above the maximum.
        QTest::newRow("4 bytes") << QByteArray("80001F88") << QByteArray();
        QTest::newRow("33 bytes") << QByteArray(66, 'A') << QByteArray();
    }
    void snmpEngineId()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("Kalidor.xml");
        testfiles::write(path, "<Conf_Settings><snmp><engineid>" + text + "</engineid></snmp></Conf_Settings>");
        ProgramState read;
        QVERIFY(readSettingsFile(read, path).isEmpty());
        QCOMPARE(read.snmpEngineId.toHex().toUpper(), expected);
        // A kept ID is written back as upper-case hex inside snmp/engineid.
        if (!expected.isEmpty())
            QVERIFY(settingsFileContent(read).contains("<snmp><engineid>" + expected + "</engineid></snmp>"));
    }

    // Made once, saved at once with the other settings, and the same at every later call and run.
    void engineIdIsMadeOnceAndKept()
    {
        QTemporaryDir dir;
        ProgramState state;
        state.programFolder = dir.path();
        state.languageName = QStringLiteral("Italiano");
        // The state has no ID yet, so keptSnmpEngineId makes one and saves the settings file at
        // once.
        const Result<QByteArray> made = keptSnmpEngineId(state);
        QVERIFY2(made.ok(), qPrintable(made.error()));
        // 13 bytes, of which the first five are fixed; the other eight are not checked here.
        QCOMPARE(made.value().size(), 13);
        QVERIFY(made.value().startsWith(QByteArray::fromHex("80001F8880")));
        QCOMPARE(keptSnmpEngineId(state).value(), made.value());
        ProgramState read;
        QVERIFY(readSettingsFile(read, state.settingsFile()).isEmpty());
        QCOMPARE(read.snmpEngineId, made.value());
        // The save that kept the ID also stored the rest of the state, the language included.
        QCOMPARE(read.languageName, QStringLiteral("Italiano"));
        // A state that read its ID from the file returns that ID instead of making a new one.
        QCOMPARE(keptSnmpEngineId(read).value(), made.value());
        // A program that started before the ID was made saves its settings without losing it.
        ProgramState earlier;
        earlier.programFolder = dir.path();
        QVERIFY(saveSettings(earlier).ok());
        QVERIFY(readSettingsFile(read, state.settingsFile()).isEmpty());
        // The ID is still in the file after a save from a state that never held it.
        QCOMPARE(read.snmpEngineId, made.value());
        ProgramState other;
        other.programFolder = dir.path() + QStringLiteral("/missing/folder");
        QVERIFY(!keptSnmpEngineId(other).ok()); // cannot be kept: refused, not made for one run
        // The refused call leaves the state without an ID.
        QVERIFY(other.snmpEngineId.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
