/*
 * Runs the kalidor-cli executable as a separate process and judges only what a script sees: the
 * exit status, standard output, standard error and the files left in a project folder made by
 * ProjectFixture. The status separates three outcomes: 0 for success or mere notices, 1 for
 * findings that check, map or import report, 2 for a bad command line, an unreadable file or a
 * failed compile. Each test builds its own fixture, writes the rule files it needs with rulesXml,
 * rowXml and parGenXml, runs one or more commands and compares the results. Data-driven tests pair
 * a _data function with the test of the same name.
 */
#include "tables/RuleCsv.h"

#include "JsonOutput.h"
#include "ProcessRun.h"
#include "ProjectFixture.h"
#include "RuleRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Runs the real kalidor-cli executable, as scripts do.
class TestCli : public QObject {
    Q_OBJECT

private:
    using Run = ProcessRun;
    // Gives back the exit code and the captured output as text (out, err) and as raw bytes
    // (outBytes).
    static Run run(const QStringList& arguments) { return runCli(arguments); }

private slots:
    void helpPrintsUsage_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
    }
    // Both spellings must exit 0, start with the usage line, name each of the four main commands
    // and write nothing to standard error.
    void helpPrintsUsage()
    {
        QFETCH(QString, option);
        const Run result = run({option});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.startsWith(QStringLiteral("Usage: kalidor-cli")));
        for (const char* command :
             {"compile PROJECT_FOLDER", "check PROJECT_FOLDER", "map PROJECT_FOLDER", "dump IMAGE_FILE"})
            QVERIFY(result.out.contains(QLatin1String(command)));
        QVERIFY(result.err.isEmpty());
    }

    void badCommandLines_data()
    {
        // Each row pairs a command line with a fragment that must appear in the error message.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // With no arguments at all the usage goes to standard error, because it counts as a bad
        // command line.
        QTest::newRow("nothing") << QStringList{} << "Usage:";
        QTest::newRow("unknown") << QStringList{"frobnicate"} << "unknown command 'frobnicate'";
        QTest::newRow("compile without folder") << QStringList{"compile"} << "compile needs a project folder";
        QTest::newRow("compile --output without file") << QStringList{"compile", "x", "--output"} << "--output needs";
        QTest::newRow("check two folders") << QStringList{"check", "a", "b"} << "check needs exactly one";
        QTest::newRow("dump without file") << QStringList{"dump", "--json"} << "dump needs an image file";
        // A project folder that does not exist is reported like a wrong argument, with status 2,
        // not as a finding.
        QTest::newRow("missing project folder")
            << QStringList{"compile", "/nonexistent/project"} << "no project folder at /nonexistent/project";
        QTest::newRow("export without table") << QStringList{"export", "x"} << "export needs a table";
        QTest::newRow("export of an unknown table") << QStringList{"export", "x", "rules"} << "unknown table 'rules'";
        QTest::newRow("import without file") << QStringList{"import", "x", "snmp"} << "import needs a CSV file";
        // The --json option that dump takes is refused by import.
        QTest::newRow("import, an option it does not know")
            << QStringList{"import", "x", "snmp", "f.csv", "--json"} << "unexpected argument '--json'";
    }
    void badCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run result = run(arguments);
        // Status 2 is kept for command-line errors so that scripts can tell them from the findings
        // reported with 1; standard output stays empty.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }

    void compileWritesTheBankFile()
    {
        ProjectFixture project;
        const Run result = run({"compile", project.path()});
        QCOMPARE(result.exitCode, 0);
        // The image always has 96256 bytes, the same size dump expects.
        QCOMPARE(testfiles::read(project.filePath("bin/bank.bin")).size(), 96256);
        QVERIFY(result.out.contains(QStringLiteral("bank.bin")));

        const QString elsewhere = project.filePath("image.bin");
        QCOMPARE(run({"compile", project.path(), "--output", elsewhere}).exitCode, 0);
        // With --output the same project yields byte-identical content at the other path, so the
        // output option changes only where the image goes.
        QCOMPARE(testfiles::read(elsewhere), testfiles::read(project.filePath("bin/bank.bin")));
    }

    void compileWarnsWhenTheParametersWereNeverConfirmed()
    {
        ProjectFixture project;
        const QByteArray defaults = [&] {
            const Run unconfirmed = run({"compile", project.path()});
            // QCOMPARE and QVERIFY return from the enclosing function on failure, which must
            // return void; the checks therefore sit in an inner void lambda, while the outer
            // lambda still returns the image bytes.
            [&] {
                QCOMPARE(unconfirmed.exitCode, 0);
                QVERIFY2(
                    unconfirmed.err.contains(QStringLiteral("warning: The communication parameters of this project "
                                                            "were never confirmed")),
                    qPrintable(unconfirmed.err));
            }();
            return testfiles::read(project.filePath("bin/bank.bin"));
        }();
        // The warning does not stop the image from being written with these bytes at this offset.
        QCOMPARE(defaults.mid(0x10000 + 40, 4).toHex(), QByteArray("c0a802cd")); // the bytes do not change
        // Once ParGen.xml holds a value, the same compile runs with nothing on standard error.
        project.write("ParGen.xml", parGenXml({{"SNMP_Manager_IP1", "10"}}));
        const Run confirmed = run({"compile", project.path()});
        QCOMPARE(confirmed.exitCode, 0);
        QVERIFY2(confirmed.err.isEmpty(), qPrintable(confirmed.err));
    }

    void pingTellsWhetherTheDeviceAnswers()
    {
        // A user without permission to send ICMP echo gets a "not available" message, and the test
        // skips instead of failing.
        const Run answering = run({"ping", "127.0.0.1"});
        if (answering.err.contains(QStringLiteral("not available")))
            QSKIP("this user may send no ICMP echo here");
        QCOMPARE(answering.exitCode, 0);
        // On loopback the answer line reports two attempts.
        QCOMPARE(answering.out, QStringLiteral("127.0.0.1 answers (2 attempts)\n"));
    }

    // A silent device: loopback inside a network namespace of this test's own that ignores echo.
    void pingReportsASilentDevice()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            QSKIP("no unshare program");
        // Only a namespace that could not be made skips: the line "silent loopback" comes before
        // the program runs, so whatever the program says afterwards is judged.
        QProcess process;
        // unshare --net gives the shell a fresh network namespace whose loopback starts down; the
        // shell brings it up, makes the kernel ignore echo requests, prints the marker, then execs
        // the program, which sh receives as $0 from the last argument.
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("--net"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("ip link set lo up && sysctl -qw net.ipv4.icmp_echo_ignore_all=1 && "
                                      "echo 'silent loopback' && exec \"$0\" ping 127.0.0.1"),
                       QStringLiteral(KALIDOR_CLI_PATH)});
        // 20 seconds leaves room for every unanswered ping attempt to time out.
        QVERIFY(process.waitForFinished(20000));
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // A missing marker means the namespace or sysctl step failed before the program ran, so
        // only that case skips.
        if (!output.startsWith(QStringLiteral("silent loopback\n")))
            QSKIP(qPrintable(QStringLiteral("cannot make a network namespace here: ") + errors));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // Standard output holds nothing beyond the marker: no line claims an answer.
        QCOMPARE(output, QStringLiteral("silent loopback\n")); // nothing claims the device answers
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(errors.contains(QStringLiteral("127.0.0.1: Device Not Found!")), qPrintable(errors));
    }

    void failedCompileKeepsTheOldImage()
    {
        // The rule row below has Enable and OID but no IP_Address, so compiling fails on it.
        ProjectFixture project;
        project.write("bin/bank.bin", "previous image");
        project.write("SNMP_Manager.xml", rulesXml("SNMP_Agent_Access", {rowXml({{"Enable", "Y"}, {"OID", "1.3"}})}));
        const Run result = run({"compile", project.path()});
        // A rule error stops compile with status 2, and the earlier image is left untouched rather
        // than truncated.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(
            result.err.contains(QStringLiteral("SNMP_Manager.xml: Error row 1!! The row is stored without the cell")),
            qPrintable(result.err));
        QCOMPARE(testfiles::read(project.filePath("bin/bank.bin")), QByteArray("previous image"));
    }

    // A missing bin folder is made again; a bin that is no folder stops the compilation.
    void binFolder()
    {
        // The first half checks that a deleted bin folder is created again; the second that a
        // plain file named bin is refused with status 2 and left as it was.
        ProjectFixture project;
        QVERIFY(QDir(project.filePath("bin")).removeRecursively());
        QCOMPARE(run({"compile", project.path()}).exitCode, 0);
        QCOMPARE(QFileInfo(project.filePath("bin/bank.bin")).size(), 96256);

        QVERIFY(QDir(project.filePath("bin")).removeRecursively());
        project.write("bin", "not a folder");
        const Run result = run({"compile", project.path()});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("bin: it is not a folder")), qPrintable(result.err));
        QCOMPARE(testfiles::read(project.filePath("bin")), QByteArray("not a folder"));
    }

    void checkOfAValidProject()
    {
        ProjectFixture project;
        project.write("ParGen.xml", parGenXml({{"SNMP_Manager_IP1", "10"}}));
        // The second row is disabled and has no Dim, yet the check passes, so empty standard
        // output and error plus status 0 mean a clean project.
        project.write("CAN_Send_Frames.xml", rulesXml("Transmit_Frames", {rowXml({{"COBID", "1"}, {"Dim", "1"}}),
                                                                          rowXml({{"Enable", "N"}, {"COBID", "2"}})}));
        const Run result = run({"check", project.path()});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.isEmpty());
        QVERIFY(result.err.isEmpty());
    }

    void checkReportsEachFailingFileInDialogOrder()
    {
        ProjectFixture project;
        // Only row 3 is wrong: Dim 9 lies outside 1 to 8.
        project.write("CAN_Send_Frames.xml", rulesXml("Transmit_Frames", {rowXml({{"COBID", "1"}, {"Dim", "1"}}),
                                                                          rowXml({{"COBID", "2"}, {"Dim", "8"}}),
                                                                          rowXml({{"COBID", "3"}, {"Dim", "9"}})}));
        project.write("ParGen.xml", parGenXml({{"SNMP_Manager_SM2", "256"}}));
        project.write("SNMP_Manager.xml",
                      rulesXml("SNMP_Agent_Access", {rowXml({{"IP_Address", "1.2.3"}, {"OID", "1.3"}})}));
        // The files were written in another order; the output follows the fixed order ParGen.xml,
        // SNMP_Manager.xml, CAN_Send_Frames.xml, one line per failing file, with status 1.
        const Run result = run({"check", project.path()});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out,
                 QStringLiteral(
                     "ParGen.xml: Error SNMP Manager!! SUBNET Mask 2 must be between 0 and 255 (element "
                     "SNMP_Manager_SM2)\n"
                     "SNMP_Manager.xml: Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125) "
                     "(column IP_Address)\n"
                     "CAN_Send_Frames.xml: Error row 3!! Dimension must be between 1 and 8 (column Dim)\n"));
    }

    void checkOfAnUnreadableFile()
    {
        ProjectFixture project;
        // Truncated XML makes this file unreadable, while the send file holds a real finding,
        // COB-ID 5000 being above 2047.
        project.write("CAN_Rec_Frames.xml", "<Receive_Frames><row COBID=\"1\">");
        project.write("CAN_Send_Frames.xml", rulesXml("Transmit_Frames", {rowXml({{"COBID", "5000"}, {"Dim", "1"}})}));
        const Run result = run({"check", project.path()});
        // The unreadable file raises the status to 2 and goes to standard error with its line, yet
        // the other files are still checked and their findings printed.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("CAN_Rec_Frames.xml: line 1")), qPrintable(result.err));
        QCOMPARE(
            result.out,
            QStringLiteral("CAN_Send_Frames.xml: Error row 1!! CobID must be between 0 and 2047 (column COBID)\n"));
    }

    // Rules meeting in the data array: position 10 written by a frame and read by a Set rule,
    // 11 written by two frames, 20 read by a sent frame and written by nobody.
    static void writeMeetingRules(const ProjectFixture& project)
    {
        // Frame 0x181 has Dim 2, so Byte1 writes position 10 and Byte2 writes 11; frame 0x182
        // writes 11 with its Byte1. Mnemonics go with rows so the map can name them.
        project.write(
            "CAN_Rec_Frames.xml",
            rulesXml(
                "Receive_Frames",
                {rowXml({{"COBID", "0x181"}, {"Dim", "2"}, {"Byte1", "10"}, {"Byte2", "11"}, {"Mnemonic", "boiler"}}),
                 rowXml({{"COBID", "0x182"}, {"Dim", "1"}, {"Byte1", "11"}})}));
        project.write("SNMP_Manager.xml", rulesXml("SNMP_Agent_Access", {rowXml({{"IP_Address", "192.168.1.125"},
                                                                                 {"OID", "1.3.6.1.2.1.1.5.0"},
                                                                                 {"Mode", "Set"},
                                                                                 {"Position", "10"},
                                                                                 {"Number_Bytes", "1"},
                                                                                 {"Mnemonic", "pump"}})}));
        project.write("CAN_Send_Frames.xml",
                      rulesXml("Transmit_Frames", {rowXml({{"COBID", "0x201"}, {"Dim", "1"}, {"Byte1", "20"}})}));
    }

    // Positions run from 0 to 1999, so 2000 in all; 10, 11 and 20 are each used once, leaving 2000
    // − 3 = 1997 free. The conflict alone makes the status 1.
    void mapJsonNamesWritersReadersAndFindings()
    {
        ProjectFixture project;
        writeMeetingRules(project);
        const Run result = run({"map", "--json", project.path()});
        QCOMPARE(result.exitCode, 1); // a conflict
        QVERIFY(result.err.isEmpty());
        const QJsonObject map = parsedJson(result);

        const QJsonObject counts = map.value("counts").toObject();
        QCOMPARE(counts.value("free").toInt(), 1997);
        QCOMPARE(counts.value("written and read").toInt(), 1);
        QCOMPARE(counts.value("conflict").toInt(), 1);
        QCOMPARE(counts.value("unfed read").toInt(), 1);
        QCOMPARE(counts.value("written").toInt(), 0);
        QCOMPARE(counts.value("read").toInt(), 0);

        // Ranges come sorted by first position: 10, then 11, then 20.
        const QJsonArray ranges = map.value("ranges").toArray();
        QCOMPARE(ranges.size(), 3);
        const QJsonObject first = ranges.at(0).toObject();
        QCOMPARE(first.value("first").toInt(), 10);
        QCOMPARE(first.value("last").toInt(), 10);
        const QJsonObject writer = first.value("writers").toArray().at(0).toObject();
        QCOMPARE(writer.value("table").toString(), "receive");
        QCOMPARE(writer.value("row").toInt(), 1);
        QCOMPARE(writer.value("kind").toString(), "write");
        QCOMPARE(writer.value("what").toString(), "Byte1");
        QCOMPARE(writer.value("mnemonic").toString(), "boiler");
        const QJsonArray readers = first.value("readers").toArray();
        QCOMPARE(readers.size(), 1);
        const QJsonObject reader = readers.at(0).toObject();
        QCOMPARE(reader.value("table").toString(), "snmp");
        QCOMPARE(reader.value("kind").toString(), "read");
        QCOMPARE(reader.value("what").toString(), "Set");
        QCOMPARE(reader.value("first").toInt(), 10);
        QCOMPARE(reader.value("last").toInt(), 10);
        QCOMPARE(reader.value("mnemonic").toString(), "pump");
        // Position 11 has two writers: Byte2 of receive row 1 and Byte1 of receive row 2.
        QCOMPARE(ranges.at(1).toObject().value("writers").toArray().size(), 2);
        QCOMPARE(ranges.at(2).toObject().value("first").toInt(), 20);

        // The conflict comes before the unfed read, and its uses are in row order, as the next
        // checks show.
        const QJsonArray findings = map.value("findings").toArray();
        QCOMPARE(findings.size(), 2);
        const QJsonObject conflict = findings.at(0).toObject();
        QCOMPARE(conflict.value("kind").toString(), "conflict");
        QCOMPARE(conflict.value("position").toInt(), 11);
        const QJsonArray writers = conflict.value("uses").toArray();
        QCOMPARE(writers.size(), 2);
        QCOMPARE(writers.at(0).toObject().value("what").toString(), "Byte2");
        QCOMPARE(writers.at(1).toObject().value("row").toInt(), 2);
        const QJsonObject unfed = findings.at(1).toObject();
        QCOMPARE(unfed.value("kind").toString(), "unfed read");
        QCOMPARE(unfed.value("position").toInt(), 20);
        QCOMPARE(unfed.value("uses").toArray().at(0).toObject().value("table").toString(), "send");
    }

    void mapExitStatus()
    {
        ProjectFixture project;
        writeMeetingRules(project);
        const Run conflict = run({"map", project.path()});
        // In text form a conflict line lists each writer with its column and, if present, its
        // mnemonic.
        QCOMPARE(conflict.exitCode, 1);
        QVERIFY2(conflict.out.contains("conflict at 11: receive row 1 (Byte2, boiler); receive row 2 (Byte1)"),
                 qPrintable(conflict.out));

        // Without the second frame only the unfed read is left: a notice, not a failure.
        project.write("CAN_Rec_Frames.xml",
                      rulesXml("Receive_Frames", {rowXml({{"COBID", "0x181"}, {"Dim", "1"}, {"Byte1", "10"}})}));
        const Run unfed = run({"map", project.path()});
        // An unfed read alone is a notice and leaves the status at 0.
        QCOMPARE(unfed.exitCode, 0);
        QVERIFY2(unfed.out.contains("unfed read at 20: send row 1 (Byte1)"), qPrintable(unfed.out));

        // A broken file turns the map into status 2 with the file named on standard error and
        // nothing on standard output.
        project.write("CAN_Send_Frames.xml", "<Transmit_Frames><row");
        const Run broken = run({"map", project.path()});
        QCOMPARE(broken.exitCode, 2);
        QVERIFY2(broken.err.contains("CAN_Send_Frames.xml"), qPrintable(broken.err));
        QVERIFY(broken.out.isEmpty());
    }

    // Scripts compare what check prints on standard output and its status: the data array's
    // findings go to standard error only.
    void checkWarnsOfTheDataArrayOnStandardError()
    {
        ProjectFixture project;
        writeMeetingRules(project);
        const Run result = run({"check", project.path()});
        // Status stays 0 and standard output stays empty despite the conflict, so a script that
        // compares check's output sees a passing project; each finding goes to standard error with
        // the "data array" prefix.
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.isEmpty());
        QCOMPARE(result.err,
                 QStringLiteral("kalidor-cli: warning: data array: conflict at 11: receive row 1 (Byte2, boiler); "
                                "receive row 2 (Byte1)\n"
                                "kalidor-cli: warning: data array: unfed read at 20: send row 1 (Byte1)\n"));
    }

    void dumpShowsTheImage()
    {
        ProjectFixture project;
        // Sets a station name and the gateway enable in ParGen.xml, then one version-3 SNMP rule
        // with authentication and privacy, and one timed send frame whose second byte is None.
        project.write("ParGen.xml", parGenXml({{"SNMP_Name_of_Station", "boiler"}, {"SNMP_Manager_EN_GAT", "1"}}));
        project.write("SNMP_Manager.xml", rulesXml("SNMP_Agent_Access", {rowXml({{"IP_Address", "192.168.1.125"},
                                                                                 {"Version", "3"},
                                                                                 {"OID", "1.3.6"},
                                                                                 {"User", "ops"},
                                                                                 {"Security_Level", "Auth Priv"},
                                                                                 {"Auth_Mode", "MD5"},
                                                                                 {"Priv_Mode", "AES"},
                                                                                 {"Mode", "Set"},
                                                                                 {"Number_Bytes", "1"}})}));
        project.write("CAN_Send_Frames.xml", rulesXml("Transmit_Frames", {rowXml({{"COBID", "0x181"},
                                                                                  {"Dim", "2"},
                                                                                  {"OnTimer", "Y"},
                                                                                  {"OnChange", "N"},
                                                                                  {"Time", "250"},
                                                                                  {"Byte1", "7"},
                                                                                  {"Byte2", "None"}})}));
        QCOMPARE(run({"compile", project.path()}).exitCode, 0);
        const QString image = project.filePath("bin/bank.bin");

        const Run text = run({"dump", image});
        QCOMPARE(text.exitCode, 0);
        // Each fragment must occur somewhere in the text dump; the frame's positions show a dash
        // for Byte2 and for every byte past Dim.
        for (const char* expected :
             {"Station name:    \"boiler\"", "Gateway:         192.168.0.1",
              "SNMP rules:      1, section at 0x00058000",
              "agent 192.168.1.125, set, flags 0x00027040 [version-3, auth, priv, md5, aes]",
              "OID \"1.3.6\", community/user \"ops\", auth pass \"Kelmbrixoted\", priv pass \"Tanqulombide\"",
              "CAN frame 1: send [send, on-timer], COB-ID 0x00000181 (11-bit), 2 bytes, time 250 ms, time-out 0 ms, "
              "positions 7 - - - - - - -"}) {
            QVERIFY2(text.out.contains(QLatin1String(expected)), expected);
        }
        // The back-reference \1 makes the computed checksum match the stored one exactly, followed
        // by "(ok)".
        QVERIFY(text.out.contains(
            QRegularExpression(QStringLiteral("Checksum: +stored (0x[0-9A-F]{8}), computed \\1 \\(ok\\)"))));

        const Run json = run({"dump", image, "--json"});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject root = parsedJson(json);
        // No bit rate is set in the project, so this is the value the compiler writes when none is
        // given.
        QCOMPARE(root.value("general").toObject().value("canBitRate").toInteger(), 1000000);
        QVERIFY(root.value("checksum").toObject().value("ok").toBool());
        const QJsonObject rule = root.value("snmpRules").toArray().at(0).toObject();
        QCOMPARE(rule.value("oid").toObject().value("text").toString(), QStringLiteral("1.3.6"));
        QCOMPARE(rule.value("oid").toObject().value("address").toInteger(), 0x5C801);
        // The None byte becomes a JSON null in positions, not a number.
        QCOMPARE(root.value("canFrames").toArray().at(0).toObject().value("positions").toArray().at(1).type(),
                 QJsonValue::Null);
    }

    void dumpRefusesOtherFiles()
    {
        ProjectFixture project;
        project.write("short.bin", QByteArray(1000, '\0'));
        // Any size other than 96256 is refused with status 2 before anything is read from the
        // file; the error states both sizes.
        const Run result = run({"dump", project.filePath("short.bin")});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(
            result.err.contains(QStringLiteral("not a configuration image: it has 1000 bytes, an image has 96256")),
            qPrintable(result.err));
        // A missing file is refused with the same status.
        QCOMPARE(run({"dump", project.filePath("missing.bin")}).exitCode, 2);
    }

    void dumpShowsABrokenChecksum()
    {
        ProjectFixture project;
        QCOMPARE(run({"compile", project.path()}).exitCode, 0);
        QByteArray image = testfiles::read(project.filePath("bin/bank.bin"));
        // Changing one byte after the compile leaves the stored checksum as it was, so only the
        // computed one changes.
        image[0x10000 + 100] = 1;
        project.write("bin/bank.bin", image);
        const Run result = run({"dump", project.filePath("bin/bank.bin")});
        // A mismatch is reported in the output but does not change the status, which stays 0.
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.contains(QStringLiteral("stored 0x00000D75, computed 0x00000D76 (MISMATCH)")));
    }

    // A full table through a spreadsheet's text format and back, awkward texts included: the
    // import finds the file's own rows and leaves its bytes alone.
    void fullTableRoundTrip_data()
    {
        // Each row names the table argument and the rule file it maps to.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("snmp") << "snmp"
                              << "SNMP_Manager.xml";
        QTest::newRow("receive") << "receive"
                                 << "CAN_Rec_Frames.xml";
        QTest::newRow("send") << "send"
                              << "CAN_Send_Frames.xml";
    }
    void fullTableRoundTrip()
    {
        QFETCH(QString, table);
        QFETCH(QString, fileName);
        using namespace kalidor;
        const bool snmp = table == QLatin1String("snmp");
        const CanDirection direction = table == QLatin1String("send") ? CanDirection::Send : CanDirection::Receive;
        const RuleFileLayout& layout =
            snmp ? snmpRulesLayout() : (table == QLatin1String("send") ? sendFramesLayout() : receiveFramesLayout());
        const QStringList awkward{"a,b", "say \"hi\"", "two\nlines", "tab\there", "Größe Łódź", "  padded  ", ""};
        QList<RuleRow> rows;
        for (int i = 0; i < layout.tableRows; ++i) {
            RuleRow row = snmp ? validSnmpRule(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1))
                               : validCanFrame(direction, QStringLiteral("0x%1").arg(0x100 + i, 0, 16));
            if (snmp) {
                // With seven awkward texts the mnemonics cycle, e.g. row 8 gets the quoted "say
                // "hi"" text; every community string mixes a semicolon, a comma and a non-ASCII
                // letter.
                cell(row, SnmpColumn::Mnemonic) = awkward.at(i % awkward.size());
                cell(row, SnmpColumn::Community_String) = QStringLiteral("c;%1,é").arg(i);
            }
            rows.append(row);
        }
        ProjectFixture project;
        const QString file = project.filePath(fileName);
        QVERIFY(writeRuleFile(file, rows, layout));
        const QByteArray original = testfiles::read(file);

        const Run exported = run({"export", project.path(), table});
        QCOMPARE(exported.exitCode, 0);
        const QString csv = project.filePath("table.csv");
        QCOMPARE(run({"export", project.path(), table, "--output", csv}).exitCode, 0);
        // Export to standard output and export with --output must give the same bytes.
        QCOMPARE(testfiles::read(csv), exported.outBytes);
        // The header and one line per row; the line breaks inside values stay bare.
        QCOMPARE(exported.outBytes.count("\r\n"), layout.tableRows + 1);

        // Importing rows the file already holds is reported and leaves the file's bytes unchanged.
        const Run imported = run({"import", project.path(), table, csv});
        QCOMPARE(imported.exitCode, 0);
        QVERIFY2(imported.out.contains("holds these rows already"), qPrintable(imported.out + imported.err));
        QCOMPARE(testfiles::read(file), original);

        // The same file, written afresh from its CSV.
        QVERIFY(QFile::remove(file));
        // After the file is deleted, the import writes it anew with the same bytes as
        // writeRuleFile did.
        QCOMPARE(run({"import", project.path(), table, csv}).exitCode, 0);
        QCOMPARE(testfiles::read(file), original);
    }

    // A CSV file the dialog would refuse writes nothing; the error names the line and the column.
    void importRefusesAndWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        const QByteArray header = "IP_Address,Version,Community_String,OID,Mode,Position,Number_Bytes\n";
        const QByteArray good = "10.0.0.1,2,public,1.3.6.1.2.1.1.3.0,Get,0,2\n";
        QTest::newRow("position past the array")
            << header + good + "10.0.0.2,2,public,1.3.6.1.2.1.1.3.0,Get,2000,2\n"
            << "table.csv: Line 3, column Position: Error row 2!! Position must be between 0 and 1999";
        QTest::newRow("a row without its address")
            << header + good + ",2,public,1.3.6.1.2.1.1.3.0,Get,4,2\n" + good << "table.csv: Line 3, column IP_Address";
        QTest::newRow("more rows than the table") << header + good.repeated(513) << "table.csv: Line 514: more rows";
        QTest::newRow("broken quote") << header + "\"10.0.0.1,2\n"
                                      << "table.csv: Line 2: a quoted value is not closed";
        // A misspelled column name is refused on the header line, before any data is read.
        QTest::newRow("unknown column") << QByteArray("IP_Adress\n10.0.0.1\n")
                                        << "table.csv: Line 1: unknown column \"IP_Adress\"";
    }
    void importRefusesAndWritesNothing()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        ProjectFixture project;
        const QString file = project.filePath("SNMP_Manager.xml");
        QVERIFY(kalidor::writeRuleFile(file, {validSnmpRule()}, kalidor::snmpRulesLayout()));
        const QByteArray before = testfiles::read(file);
        project.write("table.csv", csv);
        const Run result = run({"import", project.path(), "snmp", project.filePath("table.csv")});
        // A refused import ends with status 1, prints nothing to standard output, and leaves the
        // rule file byte for byte as it was.
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
        QCOMPARE(testfiles::read(file), before);
        // The folder must hold only the two files the test wrote, so the refused import left no
        // other file behind.
        QCOMPARE(QDir(project.path()).entryList(QDir::Files), (QStringList{"SNMP_Manager.xml", "table.csv"}));
    }

    void importOfASemicolonFileTellsWhatChanged()
    {
        ProjectFixture project;
        const QString file = project.filePath("CAN_Send_Frames.xml");
        QVERIFY(kalidor::writeRuleFile(file, {validCanFrame(kalidor::CanDirection::Send, "0x181")},
                                       kalidor::sendFramesLayout()));
        // Semicolons separate the values and only some columns are given. Frame 0x181 already
        // exists in the file, while 0x182 is new.
        project.write("frames.csv", "COBID;CAN_Type;Dim;OnTimer;Time;Byte1\n"
                                    "0x181;2.0A (11 bits);2;Y;100;10\n"
                                    "0x182;2.0A (11 bits);1;Y;250;12\n");
        const Run result = run({"import", project.path(), "send", project.filePath("frames.csv")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains("Wrote ") && result.out.contains("Rows added: 1 (2)"), qPrintable(result.out));
        const auto saved = kalidor::readRuleFile(file, kalidor::sendFramesLayout());
        // Reading the file back gives both frames, the new one carrying Time 250 from its CSV
        // line.
        QCOMPARE(saved.value().size(), 2);
        QCOMPARE(kalidor::cell(saved.value().at(1), kalidor::SendColumn::Time), QStringLiteral("250"));
    }

    // A rule file that cannot be read is never written over: the import moves it aside first.
    void importKeepsAnUnreadableFileAside()
    {
        ProjectFixture project;
        // The XML is cut off, so the existing rule file cannot be read.
        project.write("SNMP_Manager.xml", "<SNMP_Agent_Access><row Enable=\"Y\"");
        project.write("rules.csv", kalidor::ruleCsvContent({validSnmpRule()}, kalidor::snmpRulesLayout()));
        const Run result = run({"import", project.path(), "snmp", project.filePath("rules.csv")});
        QCOMPARE(result.exitCode, 0);
        // The import still succeeds with status 0 and reports the name under which it kept the old
        // file.
        QVERIFY2(result.out.contains("Kept the unreadable file as"), qPrintable(result.out));
        const QStringList kept = QDir(project.path()).entryList({"SNMP_Manager.xml.unreadable-*"}, QDir::Files);
        // Exactly one kept file matches the pattern, holding the unreadable bytes unchanged, while
        // the rule file now holds the imported row.
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testfiles::read(project.filePath(kept.first())), QByteArray("<SNMP_Agent_Access><row Enable=\"Y\""));
        QCOMPARE(kalidor::readRuleFile(project.filePath("SNMP_Manager.xml"), kalidor::snmpRulesLayout()).value(),
                 QList<kalidor::RuleRow>{validSnmpRule()});
    }
};

// Starts a QCoreApplication without a GUI, since the tests only launch processes and read files.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
