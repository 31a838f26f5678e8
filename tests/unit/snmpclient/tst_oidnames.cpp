// OID names from MIB files through net-snmp's parser, both ways, from a small MIB of the tests'
// own that imports nothing.
#include "snmpclient/NetSnmpMibs.h"

#include "MibFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

class TestOidNames : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Reads the MIB files of `folders` as the windows do, and waits for the end.
    static QStringList load(const QStringList& folders)
    {
        NetSnmpMibs& mibs = NetSnmpMibs::instance();
        mibs.startLoad(folders, TextTable());
        [&] { QVERIFY(mibs.waitForLoad(60000)); }();
        return mibs.takeProblems();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::copy(QStringLiteral(KALIDOR_TEST_DATA_DIR "/mibs/KALIDOR-TEST-MIB.txt"),
                            m_folder.filePath("KALIDOR-TEST-MIB.txt")));
        const QStringList problems = load({m_folder.path()});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void namesOfNumbers_data()
    {
        QTest::addColumn<QString>("numeric");
        QTest::addColumn<QString>("name");
        QTest::newRow("a scalar's instance") << "1.3.6.1.2.1.1.4.0"
                                             << "KALIDOR-TEST-MIB::kalidorContact.0";
        QTest::newRow("leading dot") << ".1.3.6.1.2.1.1.7.0"
                                     << "KALIDOR-TEST-MIB::kalidorServices.0";
        QTest::newRow("a table index") << "1.3.6.1.4.1.9999.1.12.3"
                                       << "KALIDOR-TEST-MIB::kalidorPumpSpeed.12.3";
        QTest::newRow("no MIB names it") << "1.3.6.1.4.1.8888.1.0"
                                         << "";
        // The parser would give the root to the module ("KALIDOR-TEST-MIB::iso.3.6.1"), a name
        // that, typed, is no OID.
        QTest::newRow("above the module's branches") << "1.3.6.1"
                                                     << "";
        QTest::newRow("not an OID") << "1.3.x"
                                    << "";
    }
    void namesOfNumbers()
    {
        QFETCH(QString, numeric);
        QFETCH(QString, name);
        QCOMPARE(NetSnmpMibs::instance().nameOf(numeric), name);
    }

    void numbersOfNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("numeric");
        QTest::newRow("module and name") << "KALIDOR-TEST-MIB::kalidorContact.0"
                                         << "1.3.6.1.2.1.1.4.0";
        QTest::newRow("name alone") << "kalidorServices.0"
                                    << "1.3.6.1.2.1.1.7.0";
        QTest::newRow("blanks around") << "  kalidorPumpSpeed.5 "
                                       << "1.3.6.1.4.1.9999.1.5";
        QTest::newRow("unknown name") << "kalidorNothing.0"
                                      << "";
        QTest::newRow("unknown module") << "OTHER-MIB::kalidorContact.0"
                                        << "";
        QTest::newRow("already a number") << "1.3.6.1.2.1.1.4.0"
                                          << "";
        QTest::newRow("an index beyond 32 bits") << "kalidorPumpSpeed.4294967297"
                                                 << "";
        // The parser would take them as patterns and find some node.
        QTest::newRow("a pattern") << "kalidor.*"
                                   << "";
        QTest::newRow("a pattern for any") << "a*"
                                           << "";
    }
    void numbersOfNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, numeric);
        QCOMPARE(NetSnmpMibs::instance().numericOf(name).value_or(QString()), numeric);
    }

    // A broken file is reported, and the names of the good one stay.
    void problemsOfABrokenFileAreReported()
    {
        QFile broken(m_folder.filePath("BROKEN-MIB.txt"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BROKEN-MIB DEFINITIONS ::= BEGIN\nIMPORTS nothingHere FROM MISSING-MIB;\n"
                     "brokenThing OBJECT IDENTIFIER ::= { nothingHere 1 }\nEND\n");
        broken.close();
        const QStringList problems = load({m_folder.path()});
        QVERIFY2(!problems.isEmpty() && problems.join('\n').contains("MISSING-MIB"), qPrintable(problems.join('\n')));
        QCOMPARE(NetSnmpMibs::instance().nameOf("1.3.6.1.2.1.1.4.0"),
                 QStringLiteral("KALIDOR-TEST-MIB::kalidorContact.0"));
        // Unchanged folders are not read again.
        QVERIFY(load({m_folder.path()}).isEmpty());
    }

    // A chain of imports as deep as the bound is read whole, through the parser; one file more
    // and the chain's head is left out, named once, while the rest keep their names.
    void importChainUpToTheBound_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("headLeftOut");
        QTest::newRow("64 deep") << 64 << false;
        QTest::newRow("65 deep") << 65 << true;
    }
    void importChainUpToTheBound()
    {
        QFETCH(int, length);
        QFETCH(bool, headLeftOut);
        const QTemporaryDir folder;
        mibfiles::writeImportChain(QDir(folder.path()), length);
        QStringList problems = load({folder.path()});
        // The parser keeps the orphans of a broken file read before and tries them at each load.
        problems.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Cannot adopt OID")); });
        const QString leftOut =
            QStringLiteral("Not read, imports nested more than 64 modules deep: %1/CHAIN0-MIB.txt").arg(folder.path());
        QCOMPARE(problems, headLeftOut ? QStringList{leftOut} : QStringList());
        // chain<i> is 1.3.6.1.4.1.9999.2 and a 1 for each module after it.
        const auto numeric = [&](int i) {
            return QStringLiteral("1.3.6.1.4.1.9999.2") + QStringLiteral(".1").repeated(length - 1 - i);
        };
        NetSnmpMibs& mibs = NetSnmpMibs::instance();
        QCOMPARE(mibs.numericOf(QStringLiteral("CHAIN0-MIB::chain0")).value_or(QString()),
                 headLeftOut ? QString() : numeric(0));
        QCOMPARE(mibs.numericOf(QStringLiteral("CHAIN1-MIB::chain1")).value_or(QString()), numeric(1));
        QCOMPARE(mibs.nameOf(numeric(length - 2)), QStringLiteral("CHAIN%1-MIB::chain%1").arg(length - 2));
    }
};

QTEST_GUILESS_MAIN(TestOidNames)
#include "tst_oidnames.moc"
