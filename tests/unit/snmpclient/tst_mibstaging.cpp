// What of a MIBS folder reaches net-snmp's parser: the outline of a MIB file (modules, imports,
// definitions) and the private copies made within small bounds, with what is left out said.
#include "common/TextRules.h"
#include "snmpclient/MibOutline.h"
#include "snmpclient/MibStaging.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace kalidor;

namespace {

// Writes a minimal MIB module: the header, one IMPORTS line for each imported name, then the given
// number of OBJECT IDENTIFIER lines, then END. For example, module("B") is 63 bytes long with one
// definition line. The outline also counts the header's own ::= as a definition, which makes two.
QByteArray module(const QByteArray& name, const QByteArrayList& imports = {}, int definitions = 1)
{
    QByteArray text = name + " DEFINITIONS ::= BEGIN\n";
    for (const QByteArray& imported : imports)
        text += "IMPORTS x FROM " + imported + ";\n";
    for (int i = 0; i < definitions; ++i)
        text += "d" + QByteArray::number(i) + " OBJECT IDENTIFIER ::= { iso " + QByteArray::number(i) + " }\n";
    return text + "END\n";
}

// Small bounds, so that each is reached with a few small files.
MibLimits smallLimits()
{
    // Three files, 1000 bytes per file, 2000 bytes in all, 10 definitions per file, 20 in all, and
    // imports 2 modules deep.
    MibLimits limits;
    limits.files = 3;
    limits.fileSize = 1000;
    limits.totalSize = 2000;
    limits.fileDefinitions = 10;
    limits.totalDefinitions = 20;
    limits.importDepth = 2;
    return limits;
}

using Setup = std::function<void(const QDir& folder)>;

} // namespace

class TestMibStaging : public QObject {
    Q_OBJECT

private slots:
    // Judging by the expected counts, a definition is each ::= outside comments and strings. In
    // the first row, the header and x make 2.
    void outline_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QStringList>("imports");
        QTest::addColumn<int>("definitions");
        QTest::newRow("a module") << QByteArray("A-MIB DEFINITIONS ::= BEGIN\n"
                                                "IMPORTS a, b FROM SNMPv2-SMI c FROM SNMPv2-TC;\n"
                                                "x OBJECT IDENTIFIER ::= { a 1 }\nEND\n")
                                  << QStringList{"A-MIB"} << QStringList{"SNMPv2-SMI", "SNMPv2-TC"} << 2;
        // Words after -- up to the line end, and words inside double quotes, are neither imports
        // nor definitions. That leaves only C-MIB and two ::=.
        QTest::newRow("comments and strings hide words")
            << QByteArray("-- IMPORTS x FROM HIDDEN-MIB; ::=\nB-MIB DEFINITIONS ::= BEGIN -- ::= -- IMPORTS y "
                          "FROM C-MIB;\nz OBJECT-TYPE DESCRIPTION \"::= IMPORTS FROM D-MIB;\n::=\" ::= { y 2 }\nEND")
            << QStringList{"B-MIB"} << QStringList{"C-MIB"} << 2;
        // The dashes of a comment end the module name and the import list. The ; inside the
        // comment does not close the imports.
        QTest::newRow("a name ends where a comment starts")
            << QByteArray("E-MIB--comment\nDEFINITIONS ::= BEGIN IMPORTS q FROM F-MIB--;\n;END") << QStringList{"E-MIB"}
            << QStringList{"F-MIB"} << 1;
        // An OID between a module name and DEFINITIONS is allowed. G-MIB is imported twice but
        // listed once, and each module header adds one definition.
        QTest::newRow("two modules, the OID of one") << QByteArray("G-MIB { iso 3 } DEFINITIONS ::= BEGIN END\n"
                                                                   "H-MIB DEFINITIONS ::= BEGIN IMPORTS a FROM "
                                                                   "G-MIB b FROM G-MIB; END")
                                                     << QStringList{"G-MIB", "H-MIB"} << QStringList{"G-MIB"} << 2;
        // A string that is never closed hides everything after it, so only the header's ::= counts
        // and no import is found.
        QTest::newRow("an unclosed string")
            << QByteArray("I-MIB DEFINITIONS ::= BEGIN x \"::= FROM") << QStringList{"I-MIB"} << QStringList() << 1;
    }
    void outline()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, modules);
        QFETCH(QStringList, imports);
        QFETCH(int, definitions);
        const MibOutline outline = mibOutline(text);
        QCOMPARE(outline.modules, modules);
        QCOMPARE(outline.imports, imports);
        QCOMPARE(outline.definitions, definitions);
    }

    // Each bound leaves out what passes it, says so once with the first file, and stages the rest.
    void leftOut_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("staged");
        QTest::addColumn<QStringList>("problems"); // %1 is the folder
        // The link points at a readable MIB file, yet it is refused by name. Only the real file is
        // staged.
        QTest::newRow("a link") << Setup([](const QDir& d) {
            testfiles::write(d.filePath("A-MIB.txt"), module("A-MIB"));
            QVERIFY(QFile::link(d.filePath("A-MIB.txt"), d.filePath("B-MIB.txt")));
        }) << QStringList{"A-MIB.txt"}
                                << QStringList{"Cannot read %1/B-MIB.txt: it is a symbolic link"};
        // The FIFO is reported as not a regular file. The folder named like a MIB file is skipped
        // without any problem line.
        QTest::newRow("a FIFO and a folder") << Setup([](const QDir& d) {
            testfiles::write(d.filePath("A-MIB.txt"), module("A-MIB"));
            QCOMPARE(::mkfifo(QFile::encodeName(d.filePath("P-MIB.txt")).constData(), 0600), 0);
            QVERIFY(d.mkdir("F-MIB.txt")); // not a MIB file at all
        }) << QStringList{"A-MIB.txt"} << QStringList{"Cannot read %1/P-MIB.txt: it is not a regular file"};
        // Five files against a bound of 3: A, B and C are staged. The problem names D, the first
        // file left out, and counts E as the one more.
        QTest::newRow("more files than the bound")
            << Setup([](const QDir& d) {
                   for (const char* name : {"A", "B", "C", "D", "E"})
                       testfiles::write(d.filePath(QStringLiteral("%1.mib").arg(QLatin1String(name))), module(name));
               })
            << QStringList{"A.mib", "B.mib", "C.mib"}
            << QStringList{"Not read, beyond the first 3 MIB files: %1/D.mib (and "
                           "1 more files)"};
        // B has 63 + 1000 = 1063 bytes, which passes the bound for a single file, and it does not
        // count toward the total. A and C make 863 + 863 = 1726 bytes. D would add 863 more and
        // pass 2000, so D is named as beyond the total.
        QTest::newRow("a file too large, files too large in all")
            << Setup([](const QDir& d) {
                   testfiles::write(d.filePath("A.mib"), module("A") + QByteArray(800, ' '));
                   testfiles::write(d.filePath("B.mib"), module("B") + QByteArray(1000, ' '));
                   testfiles::write(d.filePath("C.mib"), module("C") + QByteArray(800, ' '));
                   testfiles::write(d.filePath("D.mib"), module("D") + QByteArray(800, ' '));
               })
            << QStringList{"A.mib", "C.mib"}
            << QStringList{"Cannot read %1/B.mib: it has 1063 bytes, more "
                           "than the 1000 a file of this kind may have",
                           "Not read, beyond 2000 bytes of MIB files in all: "
                           "%1/D.mib"};
        // A has 10 definition lines plus its header, 11 in all, which is over 10 per file. B and C
        // have 10 each, 20 in all. D would bring the total to 30, so D is left out.
        QTest::newRow("definitions in a file, in all")
            << Setup([](const QDir& d) {
                   testfiles::write(d.filePath("A.mib"), module("A", {}, 10)); // 11 with the module's own
                   testfiles::write(d.filePath("B.mib"), module("B", {}, 9));
                   testfiles::write(d.filePath("C.mib"), module("C", {}, 9));
                   testfiles::write(d.filePath("D.mib"), module("D", {}, 9));
               })
            << QStringList{"B.mib", "C.mib"}
            << QStringList{"Not read, more than 10 definitions in the file: "
                           "%1/A.mib",
                           "Not read, beyond 20 definitions of MIB files in all: "
                           "%1/D.mib"};
        // A imports B imports C: three deep. D and E import each other: the loop counts both.
        QTest::newRow("imports too deep") << Setup([](const QDir& d) {
            // B imports C, two modules deep, which is within the bound. Its import of SNMPv2-SMI,
            // which is not in the folder, does not push it over. A adds a third level, so only A
            // is left out.
            testfiles::write(d.filePath("A.mib"), module("A", {"B"}));
            testfiles::write(d.filePath("B.mib"), module("B", {"C", "SNMPv2-SMI"}));
            testfiles::write(d.filePath("C.mib"), module("C"));
        }) << QStringList{"B.mib", "C.mib"}
                                          << QStringList{"Not read, imports nested more than 2 modules "
                                                         "deep: %1/A.mib"};
        QTest::newRow("an import loop") << Setup([](const QDir& d) {
            testfiles::write(d.filePath("D.mib"), module("D", {"E"}));
            testfiles::write(d.filePath("E.mib"), module("E", {"D"}));
            // F reaches into the loop and is left out as too deep, while D and E, the loop itself,
            // are staged.
            testfiles::write(d.filePath("F.mib"), module("F", {"D"}));
        }) << QStringList{"D.mib", "E.mib"}
                                        << QStringList{"Not read, imports nested more than 2 modules deep: %1/F.mib"};
    }
    void leftOut()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, staged);
        QFETCH(QStringList, problems);
        // Each row gets a fresh empty folder, so files from one setup never reach another.
        const QTemporaryDir folder;
        setup(QDir(folder.path()));
        // With no deadline, only the small bounds decide what is left out.
        const MibStaging staging({folder.path()}, TextTable(), QDeadlineTimer::Forever, smallLimits());
        QStringList names;
        for (const MibStaging::File& file : staging.files()) {
            names.append(QFileInfo(file.original).fileName());
            // The parser reads a copy in the program's own folder, byte for byte the user's file.
            QVERIFY(file.staged.startsWith(staging.folder() + u'/'));
            QCOMPARE(testfiles::read(file.staged), testfiles::read(file.original));
        }
        QCOMPARE(names, staged);
        // Puts the temporary folder's path into each expected problem line.
        QStringList expected;
        for (const QString& problem : problems)
            expected.append(QString(problem).replace(QStringLiteral("%1"), folder.path()));
        QCOMPARE(staging.problems(), expected);
        // The private folder holds exactly one copy per staged file, and nothing for what was left
        // out.
        QCOMPARE(QDir(staging.folder()).entryList(QDir::Files).size(), staging.files().size());
    }

    // The copies are in a folder only this user may enter, and it goes with the staging.
    void privateFolderGoesAway()
    {
        const QTemporaryDir folder;
        testfiles::write(folder.filePath("A-MIB.txt"), module("A-MIB"));
        QString copies;
        {
            const MibStaging staging({folder.path()}, TextTable(), QDeadlineTimer::Forever);
            copies = staging.folder();
            // Any permission bit for the group or for others fails the test.
            QCOMPARE(QFileInfo(copies).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                     QFileDevice::Permissions());
        }
        // Once the staging goes out of scope, its private folder no longer exists.
        QVERIFY(!QFileInfo::exists(copies));
    }

    // When the time for reading is up, nothing more is read, and the files are named.
    void timeUp()
    {
        const QTemporaryDir folder;
        testfiles::write(folder.filePath("A.mib"), module("A"));
        testfiles::write(folder.filePath("B.mib"), module("B"));
        // A deadline of 0 has already expired. Nothing is staged, and a single line names the
        // first file and counts the rest.
        const MibStaging staging({folder.path()}, TextTable(), QDeadlineTimer(0));
        QVERIFY(staging.files().isEmpty());
        QCOMPARE(staging.problems(),
                 QStringList{QStringLiteral("Not read, the 20 s for reading MIB files were up: %1/A.mib (and 1 more "
                                            "files)")
                                 .arg(folder.path())});
    }

    // The parser's lines name the user's files, escaped; the private folder stands for the user's.
    void parserLinesNameTheUsersFiles()
    {
        const QTemporaryDir folder;
        // A file name with a newline and a Unicode line separator, which could otherwise split or
        // forge a line of parser output.
        const QString name = QStringLiteral("BAD\nFORGED\u2028-MIB.txt");
        testfiles::write(folder.filePath(name), module("BAD"));
        const MibStaging staging({folder.path()}, TextTable(), QDeadlineTimer::Forever);
        QCOMPARE(staging.files().size(), 1);
        const QString copy = staging.files().first().staged;
        QCOMPARE(staging.shownLine(QStringLiteral("Undefined identifier: x near line 3 of ") + copy),
                 QStringLiteral("Undefined identifier: x near line 3 of %1/BAD\\x0aFORGED\\u2028-MIB.txt")
                     .arg(folder.path()));
        // The private folder is swapped for the user's folder even inside a search path. Other
        // entries such as /usr stay as they are.
        QCOMPARE(staging.shownLine(QStringLiteral("MIB search path: ") + staging.folder() + QStringLiteral(":/usr")),
                 QStringLiteral("MIB search path: %1:/usr").arg(folder.path()));
        // A path under the private folder that names no staged file still gets the user's folder,
        // and the escape character is shown as \x1b.
        QCOMPARE(staging.shownLine(staging.folder() + QStringLiteral("/99999.mib\x1b[2J")),
                 folder.path() + QStringLiteral("/99999.mib\\x1b[2J"));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestMibStaging)
#include "tst_mibstaging.moc"
