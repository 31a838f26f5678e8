#include <QProcess>
#include <QTest>

// Runs the real kalidor-cli executable, as scripts do.
class TestCli : public QObject {
    Q_OBJECT

private:
    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    static Run run(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(KALIDOR_CLI_PATH), arguments);
        if (!process.waitForFinished(30000))
            return {-1, QString(), QStringLiteral("did not finish")};
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

private slots:
    void helpPrintsUsage_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
    }
    void helpPrintsUsage()
    {
        QFETCH(QString, option);
        const Run result = run({option});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.startsWith(QStringLiteral("Usage: kalidor-cli")));
        QVERIFY(result.err.isEmpty());
    }

    void unknownOrMissingCommandFails()
    {
        const Run unknown = run({QStringLiteral("frobnicate")});
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY(unknown.err.contains(QStringLiteral("unknown command 'frobnicate'")));
        QVERIFY(unknown.out.isEmpty());

        const Run none = run({});
        QCOMPARE(none.exitCode, 2);
        QVERIFY(none.err.contains(QStringLiteral("Usage:")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
