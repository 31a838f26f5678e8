// The update check: version texts, the answer rules, and the request against a local server.
#include "app/UpdateCheck.h"

#include "LocalHttpServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace kalidor;

class TestUpdateCheck : public QObject {
    Q_OBJECT

private slots:
    // A version must read as one digit, a point and three digits, taken after the blanks; the
    // number is digit × 1000 + the three digits, so 2.010 gives 2010. Anything else gives -1.
    void convVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("1.234") << "VER. 1.234" << 1234;
        QTest::newRow("2.010") << "VER. 2.010" << 2010;
        QTest::newRow("own version") << "VER. 1.000" << 1000;
        QTest::newRow("no blank: the whole text") << "3.141" << 3141;
        QTest::newRow("blanks around") << "VER.   1.500  " << 1500;
        QTest::newRow("two-digit major") << "VER. 12.34" << -1;
        QTest::newRow("too short") << "VER. 1.2" << -1;
        QTest::newRow("letters") << "VER. a.bcd" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void convVersion()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(versionNumber(text), number);
    }

    // The whole check against a server on 127.0.0.1.
    void checkAgainstALocalServer_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("newer");
        // The local rows show the answer compared with 1000: only a larger number reports an
        // update, so 1.000 itself does not.
        QTest::newRow("newer") << QByteArray("200 OK") << QByteArray() << QByteArray("VER. 1.100") << true;
        QTest::newRow("older") << QByteArray("200 OK") << QByteArray() << QByteArray("VER. 0.900") << false;
        QTest::newRow("the same") << QByteArray("200 OK") << QByteArray() << QByteArray("VER. 1.000") << false;
        QTest::newRow("VER. 0.000") << QByteArray("200 OK") << QByteArray() << QByteArray("VER. 0.000") << false;
        // The "VER." prefix is matched without regard to case, and a trailing CRLF is tolerated.
        QTest::newRow("lower case") << QByteArray("200 OK") << QByteArray() << QByteArray("ver. 1.100\r\n") << true;
        // A malformed body, an error status or a redirect reports false through the same finished
        // signal.
        QTest::newRow("malformed") << QByteArray("200 OK") << QByteArray() << QByteArray("<html>1.100</html>") << false;
        QTest::newRow("error status") << QByteArray("500 Internal Server Error") << QByteArray()
                                      << QByteArray("VER. 9.999") << false;
        QTest::newRow("redirect not followed")
            << QByteArray("302 Found") << QByteArray("Location: /newer\r\n") << QByteArray("VER. 9.999") << false;
    }
    void checkAgainstALocalServer()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, headers);
        QFETCH(QByteArray, body);
        QFETCH(bool, newer);
        LocalHttpServer server;
        server.answer(body, status, headers);
        UpdateCheck check(updateCheckUrl(server.site(), QStringLiteral("TQ3804")));
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.checkVersion();
        // wait runs the event loop for up to 5 s until finished is emitted.
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.size(), 1);
        // The first argument of the single finished signal tells whether a newer version was
        // found.
        QCOMPARE(finished.first().first().toBool(), newer);
        QCOMPARE(server.requests.size(), 1); // a redirect brings no second request
        const QByteArray request = server.requests.first();
        // The request path carries the software code as the nomesw query value.
        QVERIFY2(request.startsWith("GET /home/download/GetversionSW.asp?nomesw=TQ3804 HTTP/1."), request.constData());
        // Headers must match these exact lines, and no Cookie header may be sent.
        QVERIFY(request.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
        QVERIFY(request.contains("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
        QVERIFY(!request.contains("Cookie"));
    }

    void aServerThatNeverAnswersEndsWithTheTimeOut()
    {
        LocalHttpServer server;
        // A silent server accepts the connection but never answers.
        server.silent = true;
        UpdateCheck check(updateCheckUrl(server.site(), QStringLiteral("TQ3804")));
        // The 300 ms time-out is far below the 5 s wait, so the check's own time-out is what ends
        // it.
        check.setTimeout(300);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.checkVersion();
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toBool(), false);
        // Once finished, the check no longer reports itself as running.
        QVERIFY(!check.running());
    }

    // A flood ends the check at the size bound, a drip at the overall time-out; neither reports an
    // update, and the flood is not kept in memory.
    void endlessAnswersEndWithinTheBounds_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<int>("periodMs");
        QTest::addColumn<int>("timeoutMs");
        // The flood sends 64 KiB chunks with no pause and has a 10 s time-out, so its size bound
        // must end it first. The drip sends one byte every 200 ms, so data keeps arriving and only
        // the overall 1 s time-out can end it.
        QTest::newRow("flood") << QByteArray(64 * 1024, 'V') << 0 << 10000;
        QTest::newRow("one byte every 200 ms") << QByteArray("V") << 200 << 1000;
    }
    void endlessAnswersEndWithinTheBounds()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(int, periodMs);
        QFETCH(int, timeoutMs);
        LocalHttpServer server;
        server.answerEndlessly(chunk, periodMs);
        UpdateCheck check(updateCheckUrl(server.site(), QStringLiteral("TQ3804")));
        check.setTimeout(timeoutMs);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QElapsedTimer clock;
        clock.start();
        check.checkVersion();
        QVERIFY(finished.wait(timeoutMs + 5000));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!check.running());
        // The drip must end between 900 ms and 3000 ms after starting. The flood must stop after
        // the server has sent less than 16 MiB in all.
        if (periodMs > 0)
            QVERIFY2(clock.elapsed() >= timeoutMs - 100 && clock.elapsed() < timeoutMs + 2000,
                     qPrintable(QString::number(clock.elapsed())));
        else
            QVERIFY2(server.sentEndless < 16 * 1024 * 1024, qPrintable(QString::number(server.sentEndless)));
    }

    void onlyTheLatestCheckReports()
    {
        // The slow server never answers; the fast one answers with version 2.000.
        LocalHttpServer slow;
        slow.silent = true;
        LocalHttpServer fast;
        fast.answer("VER. 2.000");
        UpdateCheck check(updateCheckUrl(slow.site(), QStringLiteral("TQ3804")));
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.checkVersion();
        // Waits until the slow server holds the first request, so the second check replaces a
        // request that is still in flight.
        QTRY_COMPARE(slow.requests.size(), 1);
        check.setUrl(updateCheckUrl(fast.site(), QStringLiteral("TQ3804")));
        check.checkVersion();
        QVERIFY(finished.wait(5000));
        // Exactly one report comes, from the fast server, and it is true because 2000 is above
        // 1000.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        // The earlier request is dropped: its connection closes, and it reports nothing then or later.
        QTRY_COMPARE_WITH_TIMEOUT(slow.closedConnections, 1, 5000);
        // Lets any late signal from the dropped request arrive before the final count.
        QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
