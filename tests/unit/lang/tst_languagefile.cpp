/*
 * Tests the language-file layer: applyLanguageText turns "STR<n> = text" lines into entries of a
 * TextTable and returns the first //VERSION value, decodeTextFile turns raw file bytes into text,
 * and loadProgramLanguage reads <languageName>.lng from the state's language folder into a
 * ProgramState. Each data-driven slot pairs a _data function, which declares columns and adds
 * rows, with a slot of the same name that fetches them. The loading slots show the fallback to
 * English.lng and then to the built-in texts. They also show that loading switches the error
 * wording readRegularFile produces, which a scope guard turns back to English so that later slots
 * are not affected.
 */
#include "common/ErrorWording.h"
#include "common/FileReading.h"
#include "lang/LanguageFile.h"
#include "lang/TextFileDecoding.h"
#include "lang/TextId.h"
#include "lang/TextTable.h"
#include "project/ProgramLanguage.h"
#include "project/ProgramState.h"

#include "TestFiles.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

class TestLanguageFile : public QObject {
    Q_OBJECT

private slots:
    // One line applied to the built-in table: which entry changes and to what.
    void textLines_data()
    {
        // Index names the entry that is read after the line is applied, so a row can check either
        // the entry that changed or one that had to stay at its built-in text (12 is
        // "Information", 1 is "Step 1", 0 is "Begin").
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << "STR12 = Hello" << 12 << "Hello";
        // This row and the next read the same line from both sides: without a blank before "=",
        // entry 1 receives the text and entry 12 keeps its default.
        QTest::newRow("no blank before = sets entry 1") << "STR12=Hello" << 1 << "Hello";
        QTest::newRow("no blank before = leaves 12") << "STR12=Hello" << 12 << "Information";
        QTest::newRow("STR1=Hello has no index") << "STR1=Hello" << 1 << "Step 1";
        QTest::newRow("lower case str ignored") << "str12 = Hello" << 12 << "Information";
        QTest::newRow("blanks around the number") << "STR 12 = Hello" << 12 << "Hello";
        QTest::newRow("line indented") << "   STR12 = Hello   " << 12 << "Hello";
        QTest::newRow("remark cut") << "STR12 = Hello /#/ button caption" << 12 << "Hello";
        QTest::newRow("only a remark") << "STR12 = /#/ only a remark" << 12 << "Information";
        QTest::newRow("empty text") << "STR12 =" << 12 << "Information";
        // Text between two guard marks keeps its leading and trailing blanks, which are otherwise
        // trimmed away as in the "line indented" row.
        QTest::newRow("guards keep blanks")
            << QString::fromUtf8("STR12 = \xC2\xB6 Opened \xC2\xB6") << 12 << " Opened ";
        QTest::newRow("guard at end only") << QString::fromUtf8("STR12 = \xC2\xB6"
                                                                "Active : \xC2\xB6")
                                           << 12 << "Active : ";
        QTest::newRow("trailing guard") << QString::fromUtf8("STR12 = Opened : \xC2\xB6") << 12 << "Opened : ";
        // Only the text between the first and the second guard is taken; " rest" after the second
        // guard is dropped.
        QTest::newRow("text after second guard dropped") << QString::fromUtf8("STR12 = \xC2\xB6"
                                                                              "a \xC2\xB6 rest")
                                                         << 12 << "a ";
        // The table holds entries 0 to 1499, so 1500 is one past the end; the line changes nothing
        // and entry 1499 keeps its default single blank.
        QTest::newRow("index 1500 ignored") << "STR1500 = x" << 1499 << " ";
        QTest::newRow("index -1 ignored") << "STR-1 = x" << 0 << "Begin";
        QTest::newRow("index 1499") << "STR1499 = last" << 1499 << "last";
        QTest::newRow("index not a number") << "STRab = x" << 0 << "Begin";
        QTest::newRow("no equals sign") << "STR12 Hello" << 12 << "Information";
        QTest::newRow("equals in text kept") << "STR12 = a = b" << 12 << "a = b";
        // Two guards with nothing between them give a truly empty entry, unlike "STR12 =" in the
        // "empty text" row, which leaves the default in place.
        QTest::newRow("empty entry made by guards") << QString::fromUtf8("STR12 = \xC2\xB6\xC2\xB6") << 12 << "";
    }
    void textLines()
    {
        QFETCH(QString, line);
        QFETCH(int, index);
        QFETCH(QString, expected);
        // A fresh table for each row, so every row starts from the built-in texts.
        TextTable table;
        applyLanguageText(table, line);
        QCOMPARE(table.text(index), expected);
    }

    void laterLineWinsAndLineEndsVary()
    {
        TextTable table;
        // CRLF, a lone CR and a lone LF each end a line, and STR12 appears twice: the later value
        // replaces the earlier one.
        applyLanguageText(table, u"STR12 = first\r\nSTR13 = second\rSTR14 = third\nSTR12 = again");
        QCOMPARE(table.text(12), QStringLiteral("again"));
        QCOMPARE(table.text(13), QStringLiteral("second"));
        QCOMPARE(table.text(14), QStringLiteral("third"));
    }

    void versionLine_data()
    {
        QTest::addColumn<QString>("content");
        // applyLanguageText returns no value when no version line exists; value_or maps that to an
        // empty string, matching this column's convention.
        QTest::addColumn<QString>("version"); // empty: none
        QTest::newRow("plain") << "//VERSION 1.002\nSTR0 = x"
                               << "1.002";
        // The keyword is matched after leading blanks and regardless of case.
        QTest::newRow("indented lower case") << "   //version 2.0"
                                             << "2.0";
        QTest::newRow("first of two") << "//VERSION 1.0\n//VERSION 2.0"
                                      << "1.0";
        // A line of "//" followed by other text is not a version line.
        QTest::newRow("none") << "STR0 = x\n// a remark"
                              << "";
    }
    void versionLine()
    {
        QFETCH(QString, content);
        QFETCH(QString, version);
        TextTable table;
        const std::optional<QString> found = applyLanguageText(table, content);
        QCOMPARE(found.value_or(QString()), version);
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const QString text = QString::fromUtf8("STR12 = Caf\xC3\xA9 \xE2\x82\xAC");
        // Both UTF-16 forms are built by hand from the same text: the mark first, then each 16-bit
        // unit split into its low and high byte, low byte first for LE and high byte first for BE.
        QByteArray utf16le("\xFF\xFE", 2);
        QByteArray utf16be("\xFE\xFF", 2);
        for (const QChar c : text) {
            utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << text;
        QTest::newRow("utf-16 le mark") << utf16le << text;
        QTest::newRow("utf-16 be mark") << utf16be << text;
        // The same text with each non-ASCII character stored as one Windows-1252 byte, which must
        // decode to the same string as the marked forms.
        QTest::newRow("windows-1252") << QByteArray("STR12 = Caf\xE9 \x80") << text;
        // A byte with no Windows-1252 assignment decodes to the code point of the same value
        // instead of failing or becoming a replacement character.
        QTest::newRow("windows-1252 unassigned byte") << QByteArray("\x81") << QString(QChar(0x81));
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(decodeTextFile(bytes), expected);
    }

    void guardMarkWorksInWindows1252()
    {
        TextTable table;
        // The guard mark stored as a single Windows-1252 byte is still recognised once decoded, so
        // the blank after the colon survives.
        applyLanguageText(table, decodeTextFile("STR11 = Aperta : \xB6"));
        QCOMPARE(table.text(11), QStringLiteral("Aperta : "));
    }

    void loadLanguage_data()
    {
        QTest::addColumn<QString>("languageName");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("expectedText12");
        QTest::addColumn<QString>("expectedVersion");
        // Each listed file is written with version 1.001 and STR12 = "<name> 12", so the text of
        // entry 12 shows which file was read.
        QTest::newRow("named file") << "Italiano" << QStringList{"Italiano", "English"} << "Italiano"
                                    << "Italiano 12"
                                    << "1.001";
        QTest::newRow("missing file falls back to English.lng") << "Deutsch" << QStringList{"English"} << "English"
                                                                << "English 12"
                                                                << "1.001";
        // With neither file present, the name falls back to English, entry 12 keeps its built-in
        // text and the version reads "NO VER.".
        QTest::newRow("no file at all keeps built-in texts") << "Deutsch" << QStringList{} << "English"
                                                             << "Information"
                                                             << "NO VER.";
    }
    void loadLanguage()
    {
        QFETCH(QString, languageName);
        QFETCH(QStringList, files);
        QFETCH(QString, expectedName);
        QFETCH(QString, expectedText12);
        QFETCH(QString, expectedVersion);

        QTemporaryDir dir;
        ProgramState state;
        state.languageFolder = dir.path();
        state.languageName = languageName;
        for (const QString& name : files)
            testfiles::write(dir.filePath(name + ".lng"), ("//VERSION 1.001\nSTR12 = " + name + " 12\n").toUtf8());
        // No written file sets entry 13, so only a reset to the defaults inside
        // loadProgramLanguage can bring back its built-in text.
        state.texts.replace(13, QStringLiteral("left over from the previous language"));

        loadProgramLanguage(state);
        QCOMPARE(state.languageName, expectedName);
        QCOMPARE(state.texts.text(12), expectedText12);
        QCOMPARE(state.languageVersion, expectedVersion);
        QCOMPARE(state.texts.text(13), QStringLiteral("Options")); // always starts from English
    }

    void fileWithoutVersionShowsNoVersion()
    {
        QTemporaryDir dir;
        ProgramState state;
        state.languageFolder = dir.path();
        state.languageName = QStringLiteral("Italiano");
        // A version left over from an earlier load, so the test can tell that it is overwritten
        // rather than kept.
        state.languageVersion = QStringLiteral("9.999");
        testfiles::write(dir.filePath("Italiano.lng"), "STR12 = Informazioni\n");
        loadProgramLanguage(state);
        QCOMPARE(state.languageVersion, QStringLiteral("NO VER."));
        QCOMPARE(state.texts.text(12), QStringLiteral("Informazioni"));
    }

    void folderNamedLikeTheFileIsNoLanguageFile()
    {
        QTemporaryDir dir;
        ProgramState state;
        state.languageFolder = dir.path();
        state.languageName = QStringLiteral("Italiano");
        // A folder with the file's name is not read as a language; with no English.lng present
        // either, loading ends at the built-in texts.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Italiano.lng")));
        loadProgramLanguage(state);
        QCOMPARE(state.languageName, QStringLiteral("English"));
        QCOMPARE(state.texts.text(12), QStringLiteral("Information"));
    }

    // The errors of the lower layers follow the program's language; an entry the file leaves
    // blank keeps its English, and a switch back to English leaves no translated error.
    void errorsFollowTheProgramsLanguage()
    {
        // setErrorTexts({}) runs when the slot ends, even on a failed check, so translated error
        // wording cannot leak into later slots.
        const auto english = qScopeGuard([] { setErrorTexts({}); });
        QTemporaryDir dir;
        ProgramState state;
        state.languageFolder = dir.path();
        state.languageName = QStringLiteral("Italiano");
        testfiles::write(dir.filePath("Italiano.lng"),
                         "STR1464 = Impossibile leggere %1: %2\nSTR1465 = \nSTR1470 = ha %1 byte, oltre %2\n");
        const QString missing = QDir::toNativeSeparators(dir.filePath("missing.xml"));
        const QString large = QDir::toNativeSeparators(dir.filePath("large.xml"));
        testfiles::write(large, "<Par_Gen/>");
        // Before any language is loaded, the error uses the built-in English wording.
        QCOMPARE(readRegularFile(missing).error(), QStringLiteral("Cannot read %1: no such file").arg(missing));

        loadProgramLanguage(state);
        // The frame is now Italian, but the reason stays in English because the file provides no
        // non-blank text for it.
        QCOMPARE(readRegularFile(missing).error(), QStringLiteral("Impossibile leggere %1: no such file").arg(missing));
        // The limit of 4 bytes against the 10 bytes of "<Par_Gen/>" yields the too-large reason
        // with %1 = 10 and %2 = 4.
        QCOMPARE(readRegularFile(large, 4).error(),
                 QStringLiteral("Impossibile leggere %1: ha 10 byte, oltre 4").arg(large));

        state.languageName = QStringLiteral("English");
        // Loading English again replaces the translated wording with the built-in English one.
        loadProgramLanguage(state);
        QCOMPARE(
            readRegularFile(large, 4).error(),
            QStringLiteral("Cannot read %1: it has 10 bytes, more than the 4 a file of this kind may have").arg(large));
    }

    // The English of every error is the built-in text of its entry, and the shipped Italian file
    // translates each one with the same places for file names and numbers.
    void everyErrorHasItsEntry()
    {
        TextTable italian;
        // The shipped file is located relative to the test data folder; a read failure is reported
        // with its error text.
        const Result<QByteArray> shipped =
            readRegularFile(QStringLiteral(KALIDOR_TEST_DATA_DIR "/../../LANGUAGE/Italiano.lng"));
        QVERIFY2(shipped.ok(), qPrintable(shipped.error()));
        applyLanguageText(italian, decodeTextFile(shipped.value()));
        // Matches a percent sign followed by one digit, the placeholders filled by arg().
        static const QRegularExpression place(QStringLiteral("%\\d"));
        for (int error = 0; error < int(ErrorText::Count); ++error) {
            // Error texts occupy consecutive entries starting at TextId::ErrorTextsFirst, one per
            // ErrorText value up to Count.
            const int index = TextId::ErrorTextsFirst + error;
            const QString english = englishErrorText(ErrorText(error));
            QVERIFY(!english.trimmed().isEmpty());
            QCOMPARE(defaultText(index), english);
            const QString translated = italian.text(index);
            // An untranslated entry would still equal the English default, so inequality shows the
            // shipped file fills it.
            QVERIFY2(translated != english, qPrintable(translated));
            QStringList englishPlaces;
            QStringList translatedPlaces;
            for (const QRegularExpressionMatch& match : place.globalMatch(english))
                englishPlaces.append(match.captured());
            for (const QRegularExpressionMatch& match : place.globalMatch(translated))
                translatedPlaces.append(match.captured());
            // Sorting compares the placeholders as a multiset, so a translation may reorder them
            // but may not drop or add one.
            englishPlaces.sort();
            translatedPlaces.sort();
            QCOMPARE(translatedPlaces, englishPlaces);
        }
    }
};

// The tests need no QApplication; the moc include is required because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_APPLESS_MAIN(TestLanguageFile)
#include "tst_languagefile.moc"
