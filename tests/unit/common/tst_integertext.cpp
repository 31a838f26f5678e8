/*
 * Tests toIntOrDefault through a data table of text and expected value, using -1 as the fallback,
 * plus one test showing that the caller's own fallback comes back. The table pins the accepted
 * form: leading spaces, at most one sign, then decimal digits or a hex prefix ($, x, X, 0x, 0X)
 * with hex digits, all within int range. Anything else gives the fallback.
 */
#include "common/IntegerText.h"

#include <QTest>

using kalidor::toIntOrDefault;

class TestIntegerText : public QObject {
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");

        // Decimal, with sign and leading blanks.
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("plain") << "255" << 255;
        QTest::newRow("leading zeros") << "010" << 10;
        QTest::newRow("plus sign") << "+12" << 12;
        QTest::newRow("minus sign") << "-12" << -12;
        QTest::newRow("leading blanks") << "   12" << 12;
        QTest::newRow("blank before sign") << " -7" << -7;
        QTest::newRow("int max") << "2147483647" << 2147483647;
        // The literal 2147483648 does not fit an int, so the long long literal is narrowed to get
        // INT_MIN.
        QTest::newRow("int min") << "-2147483648" << int(-2147483648LL);

        // Hexadecimal with each of its prefixes.
        QTest::newRow("dollar") << "$7FF" << 2047;
        QTest::newRow("x") << "x7ff" << 2047;
        QTest::newRow("X") << "X1F" << 31;
        QTest::newRow("0x") << "0x1FFFFFFF" << 0x1FFFFFFF;
        QTest::newRow("0X") << "0X20000000" << 0x20000000;
        // The sign comes before the hex prefix, so "-$10" is minus hex 10, which is -16.
        QTest::newRow("negative hex") << "-$10" << -16;
        QTest::newRow("blank before hex") << "  0x10" << 16;
        QTest::newRow("hex int max") << "0x7FFFFFFF" << 2147483647;

        // Everything else gives the fallback.
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("only blanks") << "   " << -1;
        QTest::newRow("trailing blank") << "12 " << -1;
        QTest::newRow("trailing letter") << "12a" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("only sign") << "-" << -1;
        QTest::newRow("blank after sign") << "- 5" << -1;
        QTest::newRow("two signs") << "+-5" << -1;
        QTest::newRow("only dollar") << "$" << -1;
        QTest::newRow("only 0x") << "0x" << -1;
        QTest::newRow("bad hex digit") << "$1G" << -1;
        // Once one prefix is taken, the second "0x" is not a hex digit, so the whole text fails.
        QTest::newRow("hex prefix on decimal digits after 0x0x") << "0x0x1" << -1;
        QTest::newRow("decimal point") << "1.5" << -1;
        QTest::newRow("exponent") << "1e3" << -1;
        QTest::newRow("above int max") << "2147483648" << -1;
        QTest::newRow("below int min") << "-2147483649" << -1;
        QTest::newRow("hex above int max") << "0xFFFFFFFF" << -1;
        QTest::newRow("very long") << "99999999999999999999999" << -1;
        // Only the space character counts as a leading blank: a tab makes the text unreadable.
        QTest::newRow("tab is not a blank") << "\t5" << -1;
        // A digit outside ASCII is refused, even though Unicode counts it as a decimal digit.
        QTest::newRow("full-width digit") << QString::fromUtf8("\xEF\xBC\x95") << -1;
    }

    void conversion()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(toIntOrDefault(text, -1), expected);
    }

    void fallbackIsTheCallersOwn()
    {
        // A bare prefix with no digits gives the fallback, whatever value the caller passes.
        QCOMPARE(toIntOrDefault(u"x", 9), 9);
        QCOMPARE(toIntOrDefault(u"", 1000), 1000);
        QCOMPARE(toIntOrDefault(u"3", 9), 3);
    }
};

QTEST_APPLESS_MAIN(TestIntegerText)
#include "tst_integertext.moc"
