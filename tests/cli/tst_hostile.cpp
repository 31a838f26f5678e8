// kalidor-cli against hostile and broken files: each gives a clear error naming the file, the
// right exit code, and leaves the old configuration image as it was.
#include "compiler/ImageCompiler.h"

#include "JsonOutput.h"
#include "ProcessRun.h"
#include "ProjectFixture.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalidor;

namespace {

using Setup = std::function<void(const ProjectFixture&)>;

QByteArray nested(int depth)
{
    return "<Par_Gen>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</Par_Gen>";
}

// An SNMP rule as a CSV line after csvHeader, with its community and mnemonic cells as given.
const QByteArray csvHeader = "IP_Address,OID,Mode,Position,Number_Bytes,Community_String,Mnemonic\r\n";
QByteArray csvRule(const QByteArray& community, const QByteArray& mnemonic)
{
    // The fixed cells fill IP_Address through Number_Bytes in header order. The two given cells
    // are joined in raw, without quoting, so a caller that needs commas, quotes or line breaks in
    // a cell must write the CSV quotes itself, as the quote and line-break rows do.
    return "10.0.0.1,1.3.6.1.2.1.1.5.0,Get,0,1," + community + "," + mnemonic + "\r\n";
}

// The entries of a project folder that belong to `file`: itself, what was kept aside, temporaries.
QStringList entriesOf(const ProjectFixture& project, const QString& file)
{
    // Matches names starting with `file` and hidden names starting with a dot and `file`. Hidden
    // and System are included so dot-files and special files are counted, and the list is sorted
    // by name so it can be compared with an exact list. For SNMP_Manager.xml it catches
    // SNMP_Manager.xml.unreadable-… and .SNMP_Manager.xml.<id>-….tmp alike.
    return QDir(project.path())
        .entryList({file + u'*', u'.' + file + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

// The id of a process that has ended: no process of it runs any more.
qint64 endedProcessId()
{
    // Runs `true` and keeps its id, so the id belongs to a process known to have finished.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    // A start that fails yields 0, which the caller checks for.
    if (!ended.waitForStarted(10000))
        return 0;
    // The id is read before waiting for the end, because QProcess reports 0 once no process is
    // running.
    const qint64 id = ended.processId();
    ended.waitForFinished(10000);
    return id;
}

QByteArray manyAttributes(int count)
{
    // One row element carrying `count` attributes named a0, a1, …, each set to "x". For example,
    // count 2 gives `<SNMP_Agent_Access><row a0="x" a1="x"/></SNMP_Agent_Access>`.
    QByteArray row = "<SNMP_Agent_Access><row";
    for (int i = 0; i < count; ++i)
        row += " a" + QByteArray::number(i) + "=\"x\"";
    return row + "/></SNMP_Agent_Access>";
}

} // namespace

// Each private slot is a QTest test case, and each `_data` slot fills the table its same-named
// test fetches row by row. Every case starts its own ProjectFixture folder and runs the
// command-line program as a separate process.
class TestHostileFiles : public QObject {
    Q_OBJECT

private:
    using Run = ProcessRun;
    // Runs the program with a 10 000 ms limit. The optional file is the one the /dev/full case
    // uses to make the program's output fail.
    static Run run(const QStringList& arguments, const QString& outputFile = QString())
    {
        return runCli(arguments, {10000, outputFile});
    }

private slots:
    void compileRefuses_data()
    {
        // Each row holds a setup that spoils one input file and the text that compile must print
        // for it.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("nested 100 000 deep")
            << Setup([](const ProjectFixture& p) { p.write("ParGen.xml", nested(100000)); })
            << "ParGen.xml: line 1: the elements are nested more than 32 levels deep";
        QTest::newRow("80 000 attributes")
            << Setup([](const ProjectFixture& p) { p.write("SNMP_Manager.xml", manyAttributes(80000)); })
            << "SNMP_Manager.xml: an element has more than 256 attributes";
        QTest::newRow("dangling link") << Setup([](const ProjectFixture& p) {
            // QFile::link takes the target first and the link name second, so ParGen.xml becomes a
            // link to nowhere.xml, which is never created.
            QVERIFY(QFile::link(p.filePath("nowhere.xml"), p.filePath("ParGen.xml")));
        }) << "ParGen.xml: it is a link to a file that does not exist";
        QTest::newRow("link loop") << Setup([](const ProjectFixture& p) {
            // A link to itself makes opening it fail with the system's loop error, and the
            // expected text is that error's wording.
            QVERIFY(QFile::link(p.filePath("CAN_Rec_Frames.xml"), p.filePath("CAN_Rec_Frames.xml")));
        }) << "CAN_Rec_Frames.xml: Too many levels of symbolic links";
        QTest::newRow("FIFO") << Setup([](const ProjectFixture& p) {
            // No process ever writes to this FIFO, so a reader that opened it would wait. The
            // expected message requires it to be refused as not a regular file.
            QCOMPARE(::mkfifo(QFile::encodeName(p.filePath("CAN_Send_Frames.xml")).constData(), 0600), 0);
        }) << "CAN_Send_Frames.xml: it is not a regular file";
        QTest::newRow("folder") << Setup([](const ProjectFixture& p) {
            QVERIFY(QDir(p.path()).mkdir("SNMP_Manager.xml"));
        }) << "SNMP_Manager.xml: it is a folder";
        // 3 × 1024 × 1024 × 1024 = 3 221 225 472 bytes, against a limit of 33 554 432 (32 × 1024 ×
        // 1024).
        QTest::newRow("larger than 32 MB") << Setup([](const ProjectFixture& p) {
            QFile file(p.filePath("ParGen.xml"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing makes the file sparse, so the size check is exercised without writing or
            // reading 3 GiB.
            QVERIFY(file.resize(qint64(3) * 1024 * 1024 * 1024)); // sparse: nothing is written
        }) << "ParGen.xml: it has 3221225472 bytes, more than the 33554432";
    }
    // Runs both compile and check on the same spoiled project. Both must exit with 2, and compile
    // must leave the earlier image untouched.
    void compileRefuses()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, message);
        ProjectFixture project;
        // A known image written beforehand, so a failed compile that replaced or emptied it would
        // show.
        project.write("bin/bank.bin", "the image of yesterday");
        setup(project);
        const Run result = run({"compile", project.path()});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(testfiles::read(project.filePath("bin/bank.bin")), QByteArray("the image of yesterday"));
        // check reads the files as the dialogs do, and refuses them alike
        const Run check = run({"check", project.path()});
        QCOMPARE(check.exitCode, 2);
        // `section(": ", 0, 0)` keeps only the text before the first ": ", for example
        // "ParGen.xml". Only the file's name is required of check's message, not compile's wording
        // of the reason.
        QVERIFY2(check.err.contains(message.section(QStringLiteral(": "), 0, 0)), qPrintable(check.err));
    }

    // Nothing but a regular file is replaced, and never through a link: the thing at the path and
    // what a link points at stay as they were.
    void writesOnlyRegularFiles_data()
    {
        // Each row holds a setup that puts something other than a plain file where compile would
        // write, plus extra arguments and the expected message.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("extra"); // more arguments; %1 is the project folder
        QTest::addColumn<QString>("message");
        QTest::newRow("bank.bin a link to a file outside") << Setup([](const ProjectFixture& p) {
            p.write("outside", "not yours");
            // A write through this link would change the file "outside", which the test reads back
            // afterwards.
            QVERIFY(QFile::link(p.filePath("outside"), p.filePath("bin/bank.bin")));
        }) << QStringList() << "bin/bank.bin: it is a symbolic link";
        QTest::newRow("bin a link to a folder outside") << Setup([](const ProjectFixture& p) {
            // The real bin folder is replaced by a link to a folder that already holds a bank.bin,
            // so writing into bin would land outside the project.
            QVERIFY(QDir(p.filePath("bin")).removeRecursively());
            QVERIFY(QDir(p.path()).mkdir("elsewhere"));
            p.write("elsewhere/bank.bin", "not yours");
            QVERIFY(QFile::link(p.filePath("elsewhere"), p.filePath("bin")));
        }) << QStringList() << "bin: it is a symbolic link, not a folder of the project";
        QTest::newRow("--output a FIFO") << Setup([](const ProjectFixture& p) {
            // The output path given with --output is a FIFO, which no process reads.
            QCOMPARE(::mkfifo(QFile::encodeName(p.filePath("pipe")).constData(), 0600), 0);
        }) << QStringList{"--output", "%1/pipe"}
                                         << "pipe: it is not a regular file";
        QTest::newRow("--output a folder")
            << Setup([](const ProjectFixture& p) { QVERIFY(QDir(p.path()).mkdir("folder")); })
            << QStringList{"--output", "%1/folder"} << "folder: it is a folder";
        QTest::newRow("--output a link") << Setup([](const ProjectFixture& p) {
            p.write("outside", "not yours");
            QVERIFY(QFile::link(p.filePath("outside"), p.filePath("link")));
        }) << QStringList{"--output", "%1/link"}
                                         << "link: it is a symbolic link";
    }
    void writesOnlyRegularFiles()
    {
        // Snapshots every entry under the project before and after the run, and they must be
        // equal.
        QFETCH(Setup, setup);
        QFETCH(QStringList, extra);
        QFETCH(QString, message);
        ProjectFixture project;
        setup(project);
        // Each entry is recorded as its path, whether it is a link, whether it is a file, and its
        // size. Sorting removes any dependence on iteration order, so any created, removed,
        // replaced or resized entry, temporaries included, makes the two lists differ.
        const auto entries = [&] {
            QStringList all;
            QDirIterator it(project.path(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo info(it.next());
                all.append(info.filePath() + u' ' + QString::number(info.isSymLink()) + u' ' +
                           QString::number(info.isFile()) + u' ' + QString::number(info.size()));
            }
            all.sort();
            return all;
        };
        const QStringList before = entries();
        QStringList arguments{"compile", project.path()};
        // `%1` in an extra argument becomes the project folder, for example `--output
        // <project>/pipe`.
        for (const QString& argument : extra)
            arguments.append(argument.arg(project.path()));
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(entries(), before);
        // Only the link rows create "outside". Its content is compared on top of the size in the
        // snapshot.
        if (QFile::exists(project.filePath("outside")))
            QCOMPARE(testfiles::read(project.filePath("outside")), QByteArray("not yours"));
    }

    // The image goes to standard output with "-"; "--" ends the options.
    void imageToStandardOutput()
    {
        // Compiles once to a file, then again to standard output, and requires the two to give the
        // same bytes.
        ProjectFixture project;
        const QString bank = project.filePath("bin/bank.bin");
        // The "--" before the folder must still be accepted, and the image is written to
        // bin/bank.bin.
        const Run written = run({"compile", "--", project.path()});
        QCOMPARE(written.exitCode, 0);
        // QProcess is used directly rather than `run`, because the image is binary and its
        // standard output is compared as raw bytes with the file.
        QProcess process;
        process.start(QStringLiteral(KALIDOR_CLI_PATH), {"compile", project.path(), "--output", "-"});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), testfiles::read(bank));
    }

    // check and compile agree: both refuse, naming the row (and compile the column).
    void checkAndCompileAgree_data()
    {
        // Each row holds an input file name, its content, and the message that both check and
        // compile must print for it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // A version-2 rule with the given Position, and with the community "public" unless another
        // is given.
        const auto rule = [](const char* position, const QString& community = QStringLiteral("public")) {
            return rowXml({{"IP_Address", "10.0.0.1"},
                           {"Version", "2"},
                           {"Community_String", community},
                           {"OID", "1.3.6.1"},
                           {"Position", QString::fromLatin1(position)},
                           {"Number_Bytes", "2"}});
        };
        const auto snmp = [](const QList<QByteArray>& rows) { return rulesXml("SNMP_Agent_Access", rows); };
        // 2147483647 is the largest 32-bit int, far outside 0–1999, and the message must also name
        // the column.
        QTest::newRow("SNMP position 2147483647")
            << "SNMP_Manager.xml" << snmp({rule("2147483647")})
            << "SNMP_Manager.xml: Error row 1!! Position must be between 0 and 1999 (column Position)";
        // A negative hexadecimal text must be refused with the same range message, not read as
        // some other number.
        QTest::newRow("SNMP position -0x10") << "SNMP_Manager.xml" << snmp({rule("-0x10")})
                                             << "SNMP_Manager.xml: Error row 1!! Position must be between 0 and 1999";
        QTest::newRow("SNMP time -0x10 without timer")
            << "SNMP_Manager.xml"
            << snmp({rowXml({{"IP_Address", "10.0.0.1"}, {"OID", "1.3"}, {"Number_Bytes", "1"}, {"Time", "-0x10"}})})
            << "SNMP_Manager.xml: Error row 1!! Time must be between 1 and 100000000 ms (column Time)";
        // The euro sign U+20AC lies outside what the device stores. The message quotes it between
        // U+201C and U+201D.
        QTest::newRow("community \u20ACpublic")
            << "SNMP_Manager.xml" << snmp({rule("0", QStringLiteral("\u20ACpublic"))})
            << "SNMP_Manager.xml: Error row 1!! The character \u201C\u20AC\u201D cannot be stored by the device";
        // A version-3 user whose first letter, U+0141, must be refused the same way as a community
        // character.
        QTest::newRow("v3 user \u0141ukasz")
            << "SNMP_Manager.xml"
            << snmp({rowXml({{"IP_Address", "10.0.0.1"},
                             {"Version", "3"},
                             {"OID", "1.3"},
                             {"Number_Bytes", "1"},
                             {"User", "\u0141ukasz"},
                             {"Security_Level", "NoAuth NoPriv"}})})
            << "SNMP_Manager.xml: Error row 1!! The character \u201C\u0141\u201D cannot be stored";
        QList<QByteArray> enabled600;
        // Distinct addresses from i: 10.0.(i / 256).(i % 256). For example, i = 300 gives
        // 10.0.1.44.
        for (int i = 0; i < 600; ++i)
            enabled600.append(rowXml({{"IP_Address", QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256)},
                                      {"OID", "1.3"},
                                      {"Number_Bytes", "1"}}));
        // The refusal names row 513, the first one past the 512 the device takes.
        QTest::newRow("600 enabled SNMP rules")
            << "SNMP_Manager.xml" << snmp(enabled600)
            << "SNMP_Manager.xml: Error row 513!! The table and the device take at most 512 rows";
        // The texts' room as the compiler fills it: every version-3 rule stores its user and both
        // pass phrases whatever its level, and a missing attribute stores the compiler's fallback.
        const QString tooMany = QStringLiteral("SNMP_Manager.xml: Error!! Too many characters used");
        // A version-3 rule at address index i, with the given level and pass phrases.
        const auto v3Rule = [](int i, const char* level, const QString& authPass, const QString& privPass) {
            return rowXml({{"IP_Address", QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256)},
                           {"Version", "3"},
                           {"OID", "1.3"},
                           {"Number_Bytes", "1"},
                           {"User", "u"},
                           {"Security_Level", QString::fromLatin1(level)},
                           {"Auth_Mode", "SHA"},
                           {"Priv_Mode", "AES"},
                           {"Auth_Pass", authPass},
                           {"Priv_Pass", privPass}});
        };
        // The level needs no pass phrase, yet the 48 000 characters are stored all the same, so
        // the text room overflows.
        QTest::newRow("v3 NoAuth NoPriv with a 48 000-character Auth_Pass")
            << "SNMP_Manager.xml" << snmp({v3Rule(0, "NoAuth NoPriv", QString(48000, u'a'), QString())}) << tooMany;
        QList<QByteArray> v3Rules512;
        // `arg(i, 44, 10, '0')` pads i with zeros to 44 digits after the letter, giving 45
        // characters. For example, i = 7 gives "a" followed by 43 zeros and then 7. Every pass
        // phrase is different, so 1024 of them must each take room.
        for (int i = 0; i < 512; ++i)
            v3Rules512.append(v3Rule(i, "Auth Priv", QStringLiteral("a%1").arg(i, 44, 10, QChar(u'0')),
                                     QStringLiteral("p%1").arg(i, 44, 10, QChar(u'0'))));
        QTest::newRow("512 v3 rules with 45-character pass phrases")
            << "SNMP_Manager.xml" << snmp(v3Rules512) << tooMany;
        // Communities that leave 20 bytes of room: the fallback pass phrases of a version-3 rule
        // stored without them (13 + 13 bytes) do not fit.
        QList<QByteArray> nearlyFull;
        // Only one copy of "1.3" is taken from the room, although every row below uses that OID.
        int room = 47103 - 4; // the OID "1.3" and its zero byte
        // Trace: rows 0–9 each take 999 + 1 + 1 = 1001 bytes and rows 10–45 each take 1002,
        // leaving 1017. Row 46 gets length 996 and takes 999, leaving 18. The loop then stops,
        // since 18 − 20 is not above 0.
        for (int i = 0; room - 20 > 0; ++i) {
            // Each community is `length` copies of one letter followed by the row index, so no two
            // communities are equal.
            const int length = std::min(1000, room - 20) - 1;
            nearlyFull.append(rowXml({{"IP_Address", QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256)},
                                      {"Version", "2"},
                                      {"Community_String", QString(length, QChar(u'a' + i % 26)) + QString::number(i)},
                                      {"OID", "1.3"},
                                      {"Number_Bytes", "1"}}));
            room -= length + 1 + int(QString::number(i).size());
        }
        // This last rule has no pass phrases, so the compiler's fallbacks (13 + 13 bytes) would
        // have to fit in the room left.
        nearlyFull.append(rowXml({{"IP_Address", "10.2.0.1"},
                                  {"Version", "3"},
                                  {"OID", "1.3"},
                                  {"Number_Bytes", "1"},
                                  {"User", "u"},
                                  {"Security_Level", "NoAuth NoPriv"}}));
        QTest::newRow("v3 rule whose missing pass phrases take the compiler's fallbacks")
            << "SNMP_Manager.xml" << snmp(nearlyFull) << tooMany;
        // The middle row carries only Enable, between two complete rules, and the message names
        // that row, row 2.
        QTest::newRow("SNMP gap") << "SNMP_Manager.xml" << snmp({rule("1"), rowXml({{"Enable", "N"}}), rule("2")})
                                  << "SNMP_Manager.xml: Error row 2!! The row is stored without the cell";
        const auto frame = [](const char* cobId) {
            // A receive frame with the given COB-ID, one data byte and no timeout.
            return rowXml({{"COBID", QString::fromLatin1(cobId)}, {"Dim", "1"}, {"TimeOut", "0"}});
        };
        QTest::newRow("COB-ID -0x10") << "CAN_Rec_Frames.xml" << rulesXml("Receive_Frames", {frame("-0x10")})
                                      << "CAN_Rec_Frames.xml: Error row 1!! CobID must be between 0 and 2047";
        QTest::newRow("receive gap") << "CAN_Rec_Frames.xml"
                                     << rulesXml("Receive_Frames", {frame("1"), rowXml({{"Dim", "1"}}), frame("2")})
                                     << "CAN_Rec_Frames.xml: Error row 2!! The row is stored without the cell";
        // Rows marked Enable N still count: 449 rows are refused at row 449, against the 448 the
        // device takes.
        QList<QByteArray> frames449(449, rowXml({{"Enable", "N"}, {"COBID", "1"}}));
        QTest::newRow("449 send rows") << "CAN_Send_Frames.xml" << rulesXml("Transmit_Frames", frames449)
                                       << "CAN_Send_Frames.xml: Error row 449!! The table and the device take at most "
                                          "448 rows";
        // "fast" is not a bit rate the file can hold, and the message names the parameter.
        QTest::newRow("bit rate junk") << "ParGen.xml" << parGenXml({{"CAN_BAUDRATE", "fast"}})
                                       << "ParGen.xml: Error!! The file holds a value that cannot be read for "
                                          "CAN_BAUDRATE";
        // A switch value of "yes" must be refused, while the gateway number next to it plays no
        // part.
        QTest::newRow("gateway switch yes")
            << "ParGen.xml" << parGenXml({{"SNMP_Manager_EN_GAT", "yes"}, {"SNMP_Manager_GAT1", "999"}})
            << "ParGen.xml: Error!! The file holds a value that cannot be read for SNMP_Manager_EN_GAT";
        // Seventeen letters, one more than the 16 the station name may have.
        QTest::newRow("station name of 17")
            << "ParGen.xml" << parGenXml({{"SNMP_Name_of_Station", "ABCDEFGHIJKLMNOPQ"}})
            << "ParGen.xml: Error SNMP Manager!! The Name of Station must have at most "
               "16 characters";
    }
    // Runs check and then compile on the same file. Check exits with 1 and its report begins with
    // the message, while compile exits with 2 and keeps the old image.
    void checkAndCompileAgree()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        ProjectFixture project;
        project.write("bin/bank.bin", "the image of yesterday");
        project.write(file, content);
        const Run check = run({"check", project.path()});
        QCOMPARE(check.exitCode, 1);
        QVERIFY2(check.out.startsWith(message), qPrintable(check.out));
        const Run compile = run({"compile", project.path()});
        QCOMPARE(compile.exitCode, 2);
        // Compile names the file by its full path: the native project folder, a separator, then
        // the message. For example: /tmp/p/SNMP_Manager.xml: Error row 1!! ….
        QVERIFY2(compile.err.contains(QDir::toNativeSeparators(project.path()) + QDir::separator() + message),
                 qPrintable(compile.err));
        QCOMPARE(testfiles::read(project.filePath("bin/bank.bin")), QByteArray("the image of yesterday"));
    }

    // Texts from files are echoed with their control characters made visible: an image's station
    // name, a language file's line.
    void escapesAreShownNotSent()
    {
        // Starts from a valid image and writes 16 chosen bytes over the station name field.
        ProjectFixture project;
        QCOMPARE(run({"compile", project.path()}).exitCode, 0);
        QByteArray image = testfiles::read(project.filePath("bin/bank.bin"));
        // The length is given explicitly because the text contains zero bytes, where a C-string
        // constructor would stop. It is 14 visible bytes (ESC, BEL and printable characters)
        // followed by two zeros, 16 in all.
        image.replace(0x10000 + 440, 16, QByteArray("\x1b]0;owned\x07\x1b[2J\0\0", 16)); // the station name
        project.write("hostile.bin", image);
        const Run dump = run({"dump", project.filePath("hostile.bin")});
        QCOMPARE(dump.exitCode, 0);
        QVERIFY(!dump.out.contains(QChar(0x1b)));
        // ESC and BEL must come out as \x1b and \x07, and the quoted name must end at the first
        // zero byte.
        QVERIFY2(dump.out.contains(QStringLiteral("\"\\x1b]0;owned\\x07\\x1b[2J\"")), qPrintable(dump.out));

        // Both lines carry ESC, and STR99999 is the one whose escaped form is required. No exit
        // code is required of texts --check here.
        project.write("Hostile.lng", "//VERSION 1.000\nSTR1 = \x1b[2Jtitle\nSTR99999 = \x1b[31mjunk\n");
        const Run texts = run({"texts", "--check", project.filePath("Hostile.lng")});
        QVERIFY(!texts.out.contains(QChar(0x1b)));
        QVERIFY2(texts.out.contains(QStringLiteral("\\x1b[31m")), qPrintable(texts.out));
    }

    // Texts with control characters (C0, DEL, C1 such as CSI U+009B) come out of --json as JSON
    // escapes a JSON parser reads back to the same text, and break no line of a text report.
    void hostileTextsInJsonAndReports()
    {
        // The mnemonic holds tab, line feed, DEL, U+0085 and U+009B, and the community holds DEL
        // and U+0090.
        const QString mnemonic = QStringLiteral("Pump\t1\nrow\u007F\u0085\u009B2J");
        const QString community = QStringLiteral("pub\u007Flic\u0090");
        // Tab and line feed are written as character references because a parser turns a raw tab
        // or line break in an attribute into a space. The C1 characters go in as their two UTF-8
        // bytes. The string is split before "2J" because a hex escape consumes every hex digit
        // that follows, and "2" is one.
        const QByteArray mnemonicXml = "Pump&#9;1&#10;row\x7F\xC2\x85\xC2\x9B"
                                       "2J";
        ProjectFixture project;
        project.write("SNMP_Manager.xml",
                      "<SNMP_Agent_Access><row IP_Address=\"10.0.0.1\" Version=\"2\" Community_String=\"pub"
                      "\x7Flic\xC2\x90\" OID=\"1.3\" Type=\"Int\" Mode=\"Get\" Position=\"5\" Number_Bytes=\"1\" "
                      "ConvertFrom=\"None\" Mnemonic=\"" +
                          mnemonicXml + "\"/></SNMP_Agent_Access>");
        // The frame's Byte1 and the rule's Position both use 5, which gives map a conflict to
        // report.
        project.write("CAN_Rec_Frames.xml",
                      rulesXml("Receive_Frames", {rowXml({{"COBID", "0x181"}, {"Dim", "1"}, {"Byte1", "5"}})}));

        const Run map = run({"map", project.path(), "--json"});
        QCOMPARE(map.exitCode, 1); // the frame and the rule both write position 5
        const QJsonObject mapJson = parsedJson(map);
        const QJsonArray uses = mapJson.value("findings").toArray().at(0).toObject().value("uses").toArray();
        QVERIFY2(uses.size() == 2, qPrintable(map.out));
        // The two uses' mnemonic strings joined must give the rule's text back unchanged, so the
        // JSON escaping must lose no character.
        QCOMPARE(uses.at(0).toObject().value("mnemonic").toString() +
                     uses.at(1).toObject().value("mnemonic").toString(),
                 mnemonic);

        QCOMPARE(run({"compile", project.path()}).exitCode, 0);
        const Run dump = run({"dump", project.filePath("bin/bank.bin"), "--json"});
        QCOMPARE(dump.exitCode, 0);
        const QJsonObject dumpJson = parsedJson(dump);
        // The community, DEL and U+0090 included, must be read back from the image's JSON dump
        // exactly.
        QCOMPARE(
            dumpJson.value("snmpRules").toArray().at(0).toObject().value("communityOrUser").toObject().value("text"),
            QJsonValue(community));

        // One finding, one line, in map's report and in check's warnings.
        const QString shown = QStringLiteral("Pump\\x091\\x0arow\\x7f\\x85\\x9b2J");
        const Run text = run({"map", project.path()});
        const Run check = run({"check", project.path()});
        // The finding must sit on exactly one line holding the escaped text, so the line feed did
        // not split it. No raw tab may appear anywhere.
        for (const QString& output : {text.out, check.err}) {
            const QStringList lines = output.split(u'\n').filter(QStringLiteral("conflict at 5"));
            QVERIFY2(lines.size() == 1 && lines.first().contains(shown), qPrintable(output));
            QVERIFY2(!output.contains(u'\t'), qPrintable(output));
        }
    }

    // An import writes only what the program reads back, exactly as its cells hold it: a file that
    // is refused writes nothing, and the message names the line and the column, quoting at most a
    // short piece of what the file holds.
    void importRefuses_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        // %1 becomes the code of the refused character in U+ form.
        const QString unwritable = QStringLiteral("Error row 1!! The character %1 cannot be kept in a project file");
        // The cell holds both U+0001 and ESC, and only the first one met, U+0001, is named.
        QTest::newRow("community pub\\x01lic\\x1b") << csvHeader + csvRule("pub\x01lic\x1b", "m")
                                                    << "Line 2, column Community_String: " + unwritable.arg("U+0001");
        // The explicit length keeps the zero byte inside the cell.
        QTest::newRow("NUL") << csvHeader + csvRule("public", QByteArray("a\0b", 3))
                             << "Line 2, column Mnemonic: " + unwritable.arg("U+0000");
        QTest::newRow("vertical tab") << csvHeader + csvRule("public", "a\x0b")
                                      << "Line 2, column Mnemonic: " + unwritable.arg("U+000B");
        // EF BF BE is the UTF-8 of U+FFFE, a character the message says cannot be kept.
        QTest::newRow("U+FFFE") << csvHeader + csvRule("\xEF\xBF\xBE", "m")
                                << "Line 2, column Community_String: " + unwritable.arg("U+FFFE");
        // On the second rule the line is 3 and the row is 2, because lines count the header and
        // rows do not.
        QTest::newRow("U+FFFF on the second rule")
            << csvHeader + csvRule("public", "m") + csvRule("public", "\xEF\xBF\xBF")
            << "Line 3, column Mnemonic: Error row 2!! The character U+FFFF cannot be kept";
        // Both size rows start from cells below the 33 554 432 limit: 7 340 032 ampersands, or 6
        // 291 456 quote characters once the doubled quotes are read. Only the growth from escaping
        // them for XML takes the file past the limit.
        const QString tooLarge =
            QStringLiteral("Line 2, column Mnemonic: Error row 1!! The project file would grow beyond 33554432 bytes");
        // Any XML escape of & takes at least five bytes, so 7 340 032 of them need at least 36 700
        // 160 bytes.
        QTest::newRow("7 Mi ampersands") << csvHeader + csvRule("public", QByteArray(7 * 1024 * 1024, '&')) << tooLarge;
        // A quoted cell in which each "" stands for one quote character.
        QTest::newRow("6 Mi quotes") << csvHeader +
                                            csvRule("public", '"' + QByteArray("\"\"").repeated(6 * 1024 * 1024) + '"')
                                     << tooLarge;
        QTest::newRow("header again") << csvHeader + csvRule("public", "m") + csvHeader.toLower()
                                      << "Line 3: the line repeats the column names of the first line";
        // A single 31 000 000-byte line is read as the header. The unknown name is quoted as its
        // first 60 characters and an ellipsis, which keeps the message short.
        QTest::newRow("31 MB line without a line end")
            << QByteArray(31 * 1000 * 1000, 'x')
            << "Line 1: unknown column \"" + QString(60, u'x') + QStringLiteral("\u2026\". The columns are: Enable,");
    }
    void importRefuses()
    {
        // Imports the CSV into a project that already has one rule. It must exit with 1, and leave
        // both the file and the folder as they were.
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        ProjectFixture project;
        const QByteArray before = rulesXml("SNMP_Agent_Access", {rowXml({{"IP_Address", "10.0.0.9"}})});
        project.write("SNMP_Manager.xml", before);
        project.write("rules.csv", csv);
        const Run result = run({"import", project.path(), "snmp", project.filePath("rules.csv")});
        QCOMPARE(result.exitCode, 1);
        // Only the first 2000 characters are printed on failure, so a huge error output cannot
        // flood the log.
        QVERIFY2(result.err.contains(QStringLiteral("rules.csv: ") + message), qPrintable(result.err.left(2000)));
        // The whole error output must stay under 1000 characters, even for the 31 MB line.
        QVERIFY2(result.err.size() < 1000, qPrintable(QString::number(result.err.size())));
        QCOMPARE(testfiles::read(project.filePath("SNMP_Manager.xml")), before);
        // No temporary file and no copy kept aside may remain next to the file.
        QCOMPARE(entriesOf(project, "SNMP_Manager.xml"), QStringList{"SNMP_Manager.xml"});
    }

    // Tabs and line breaks are what XML keeps: they go in and come back as they were.
    void importKeepsTabsAndLineBreaks()
    {
        ProjectFixture project;
        // The community holds a raw tab. The quoted mnemonic holds LF, CR LF and a lone CR, which
        // export must give back unchanged.
        project.write("rules.csv", csvHeader + csvRule("pub\tlic", "\"two\nlines\r\nand a\rreturn\""));
        QCOMPARE(run({"import", project.path(), "snmp", project.filePath("rules.csv")}).exitCode, 0);
        const Run exported = run({"export", project.path(), "snmp"});
        QCOMPARE(exported.exitCode, 0);
        QVERIFY2(exported.out.contains(QStringLiteral(",pub\tlic,")) &&
                     exported.out.contains(QStringLiteral("\"two\nlines\r\nand a\rreturn\"")),
                 qPrintable(exported.out));
    }

    // The file an import could not read goes aside, and comes back when the new one cannot be
    // written (a full disk; here a limit on the size of the files the import may write): the
    // project keeps it, so check and compile go on refusing it instead of compiling no rules.
    void importPutsBackTheFileItCouldNotRead()
    {
        ProjectFixture project;
        // An element never closed, so the SNMP file cannot be read.
        const QByteArray broken = "<SNMP_Agent_Access><row IP_Address=\"10.0.0.9\"";
        project.write("SNMP_Manager.xml", broken);
        project.write("bin/bank.bin", "the image of yesterday");
        QByteArray csv = csvHeader;
        // Forty rules, so the file the import writes is larger than the 1024-byte limit set below.
        for (int i = 0; i < 40; ++i)
            csv += "10.0.0." + QByteArray::number(i) + ",1.3.6.1.2.1.1.5.0,Get," + QByteArray::number(i) + ",1,,\r\n";
        project.write("rules.csv", csv);
        ProcessOptions full;
        full.timeoutMs = 10000;
        // Runs in the child before the program. Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE
        // fail with "File too large" instead of ending the process. The limit is 1024 bytes, both
        // soft and hard.
        full.inChild = [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        const QStringList import{"import", project.path(), "snmp", project.filePath("rules.csv")};
        const Run failed = runCli(import, full);
        QCOMPARE(failed.exitCode, 2);
        const QString target = QDir::toNativeSeparators(project.filePath("SNMP_Manager.xml"));
        QVERIFY2(failed.err.contains("Cannot write " + target + ": File too large\n") &&
                     failed.err.contains("The unreadable file is back in its place: " + target),
                 qPrintable(failed.err));
        // The unreadable file must be back under its own name, byte for byte, with nothing left
        // beside it.
        QCOMPARE(testfiles::read(project.filePath("SNMP_Manager.xml")), broken);
        QCOMPARE(entriesOf(project, "SNMP_Manager.xml"), QStringList{"SNMP_Manager.xml"});
        // Check and compile must still refuse the project, and the old image must be kept.
        QCOMPARE(run({"check", project.path()}).exitCode, 2);
        QCOMPARE(run({"compile", project.path()}).exitCode, 2);
        QCOMPARE(testfiles::read(project.filePath("bin/bank.bin")), QByteArray("the image of yesterday"));

        // With room again, the same import keeps the file aside, names it and writes the rules.
        const Run written = run(import);
        QCOMPARE(written.exitCode, 0);
        // Exactly one file kept aside, named SNMP_Manager.xml.unreadable- followed by a suffix,
        // holding the unreadable bytes.
        const QStringList kept = QDir(project.path()).entryList({"SNMP_Manager.xml.unreadable-*"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testfiles::read(project.filePath(kept.first())), broken);
        QVERIFY2(written.out.contains("Kept the unreadable file as " +
                                      QDir::toNativeSeparators(project.filePath(kept.first()))),
                 qPrintable(written.out));
        QCOMPARE(run({"check", project.path()}).exitCode, 0);
    }

    // A save killed midway (kill -9) leaves its temporary file behind; the next save of that file
    // removes it, and nothing else: not the temporary of a running save, nor another file's.
    void importRemovesTemporaryFilesOfKilledSaves()
    {
        ProjectFixture project;
        // The stale temporary carries the id of a process that has ended, and the live one carries
        // this test's own id, which is running.
        const QByteArray ended = QByteArray::number(endedProcessId());
        QVERIFY(ended != "0");
        const QByteArray running = QByteArray::number(qint64(::getpid()));
        // Temporary names follow the pattern: dot, file name, dot, process id, a dash and hex
        // characters, then .tmp.
        const QString stale = ".SNMP_Manager.xml." + ended + "-0123abcd.tmp";
        const QString live = ".SNMP_Manager.xml." + running + "-0123abcd.tmp";
        const QString other = ".CAN_Rec_Frames.xml." + ended + "-0123abcd.tmp";
        // The contents are unfinished XML, so only the name decides which temporary is removed.
        for (const QString& name : {stale, live, other})
            project.write(name, "<SNMP_Agent_Access><row");
        project.write("rules.csv", csvHeader + csvRule("public", "m"));
        QCOMPARE(run({"import", project.path(), "snmp", project.filePath("rules.csv")}).exitCode, 0);
        // Only the SNMP file's temporary from an ended process is removed. The running process's
        // temporary and the other file's temporary stay.
        QVERIFY(!QFileInfo::exists(project.filePath(stale)));
        QVERIFY(QFileInfo::exists(project.filePath(live)));
        QVERIFY(QFileInfo::exists(project.filePath(other)));
    }

    // bin swapped for a link between the check of the folder and the write of the image: the
    // write happens in the folder it opened, and that open refuses the link.
    void binSwappedForALinkBeforeTheWrite()
    {
        ProjectFixture project;
        // The bank path is prepared while bin is still a real folder. bin is then replaced by a
        // link before the write.
        const Result<QString> bank = prepareBankFile(project.path());
        QVERIFY(bank.ok());
        QVERIFY(QDir(project.filePath("bin")).removeRecursively());
        QVERIFY(QDir(project.path()).mkdir("elsewhere"));
        QVERIFY(QFile::link(project.filePath("elsewhere"), project.filePath("bin")));
        // The write is called directly, so the swap happens exactly between the preparation and
        // the write.
        const Result<QByteArray> written =
            compileAndWriteBankFile(project.files(), TextTable(), bank.value(), SaveFolder::RealFolder);
        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains(QDir::toNativeSeparators(project.filePath("bin")) +
                                          ": it is a symbolic link, not a folder of the project"),
                 qPrintable(written.error()));
        // Nothing at all, not even a hidden temporary, may appear in the folder the link points
        // to.
        QCOMPARE(QDir(project.filePath("elsewhere")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void dumpRefuses_data()
    {
        // Each row holds an input that is not a regular file and the expected message.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        // /dev/zero never ends, so it must be refused as not a regular file rather than read.
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "Cannot read /dev/zero: it is not a regular file";
        QTest::newRow("a folder") << "/tmp"
                                  << "Cannot read /tmp: it is a folder";
    }
    // dump must exit with 2 and name the input with the reason it is refused.
    void dumpRefuses()
    {
        QFETCH(QString, input);
        QFETCH(QString, message);
        const Run result = run({"dump", input});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }

    void outputThatCannotBeWrittenFails()
    {
        // Compiles a valid image, then dumps it with the output going to /dev/full.
        ProjectFixture project;
        QCOMPARE(run({"compile", project.path()}).exitCode, 0);
        // Every write to /dev/full fails with "No space left on device", and the program must
        // report it and exit with 2.
        const Run result = run({"dump", project.filePath("bin/bank.bin")}, QStringLiteral("/dev/full"));
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("cannot write the output: No space left on device")),
                 qPrintable(result.err));
    }

    // 512 rules sharing one text of 47 102 characters: the text is shown once.
    void dumpStaysProportionalToTheImage()
    {
        ProjectFixture project;
        QByteArray rows;
        // The OID has 2 + 47 098 + 1 = 47 101 characters, so with its zero byte it takes 47 102
        // bytes. If it were printed once per rule, 512 copies would come to 24 115 712 characters.
        const QString longOid = QStringLiteral("1.") + QStringLiteral("2.").repeated(23549) + QStringLiteral("3");
        for (int i = 0; i < 512; ++i)
            rows += rowXml({{"IP_Address", QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256)},
                            {"Version", "1"},
                            {"OID", longOid},
                            {"Community_String", ""}});
        project.write("SNMP_Manager.xml", rulesXml("SNMP_Agent_Access", {rows}));
        // Such an OID is refused by validation; the encoder alone still makes the image to dump.
        const Result<QByteArray> image = compileWithoutValidation(project.files());
        QVERIFY(image.ok());
        QVERIFY(writeBankFile(project.filePath("bin/bank.bin"), image.value()).ok());
        for (const QStringList& arguments : {QStringList{"dump", project.filePath("bin/bank.bin")},
                                             QStringList{"dump", project.filePath("bin/bank.bin"), "--json"}}) {
            const Run result = run(arguments);
            QCOMPARE(result.exitCode, 0);
            // The shared OID must appear exactly once, both in the text dump and in the JSON dump.
            QCOMPARE(result.out.count(longOid), 1);
            // The output must stay under 1 000 000 characters, far below what 512 copies would
            // need.
            QVERIFY2(result.out.size() < 1000000, qPrintable(QString::number(result.out.size())));
        }
    }
};

// Runs the tests with a non-GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostile.moc"
