// The language list of Software Options, and the translators' template and check.
#include "app/LanguagePages.h"
#include "lang/LanguageFile.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

class TestLanguagePages : public QObject {
    Q_OBJECT

private slots:
    // Six names fit a page: seven files give pages of 6 and 1, six files a single page. With no
    // files the page count is 0, and Next is still reported as shown.
    void pages_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("seven, page 1") << 7 << 1 << 2 << 6 << false << true;
        QTest::newRow("seven, page 2") << 7 << 2 << 2 << 1 << true << false;
        QTest::newRow("six: one page") << 6 << 1 << 1 << 6 << false << false;
        QTest::newRow("none: Page 1 / 0, Next stays") << 0 << 1 << 0 << 0 << false << true;
    }
    void pages()
    {
        QFETCH(int, files);
        QFETCH(int, page);
        QFETCH(int, pages);
        QFETCH(int, shown);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        // Names L0.lng, L1.lng and so on, in the order they are expected back.
        QStringList names;
        for (int i = 0; i < files; ++i)
            names.append(QStringLiteral("L%1.lng").arg(i));
        const LanguagePage result = languagePage(names, page);
        QCOMPARE(result.pages, pages);
        QCOMPARE(result.names.size(), shown);
        QCOMPARE(result.showPrevious, previous);
        QCOMPARE(result.showNext, next);
        // The first name on page p is L((p - 1) * 6) without its extension, so page 2 of seven
        // starts with L6. Only checked when the page shows any name.
        if (shown > 0)
            QCOMPARE(result.names.first(), QStringLiteral("L%1").arg((page - 1) * 6));
    }

    // Only the three plain, writable .lng files come back, in sorted order. The text file, the
    // folder named like a language file, the symbolic link and the read-only file are all left
    // out.
    void listTakesWritableLanguageFilesSorted()
    {
        QTemporaryDir folder;
        for (const char* name : {"italiano.lng", "English.lng", "Deutsch.lng", "notes.txt", "Locked.lng"})
            testfiles::write(folder.filePath(name), "STR0 = x\n");
        QVERIFY(QDir(folder.path()).mkdir("Folder.lng"));
        QVERIFY(QFile::link(folder.filePath("English.lng"), folder.filePath("Link.lng")));
        // Takes every write permission away, so the file counts as not writable.
        QVERIFY(QFile::setPermissions(folder.filePath("Locked.lng"), QFile::ReadOwner | QFile::ReadGroup));
        QCOMPARE(listLanguageFiles(folder.path()), (QStringList{"Deutsch.lng", "English.lng", "italiano.lng"}));
    }

    // An installed program: the user's own language files beside the shipped ones, the user's
    // winning on an equal name.
    void userFilesComeBeforeTheShippedOnes()
    {
        QTemporaryDir user;
        QTemporaryDir shipped;
        // The user's file starts with a UTF-8 byte order mark; its version must still read as 9.9.
        testfiles::write(user.filePath("Italiano.lng"), "\xEF\xBB\xBF//VERSION 9.9\nSTR12 = Mia\n");
        testfiles::write(user.filePath("Deutsch.lng"), "STR12 = Info\n");
        testfiles::write(shipped.filePath("Italiano.lng"), "//VERSION 1.000\nSTR12 = Informazioni\n");
        testfiles::write(shipped.filePath("English.lng"), "//VERSION 1.000\n");
        testfiles::write(shipped.filePath("DefaultFlag.bmp"), "BM");
        const QStringList folders{user.path(), shipped.path()};
        // The names of both folders merge, and Italiano, present in both, appears once.
        QCOMPARE(listLanguageFiles(folders), (QStringList{"Deutsch.lng", "English.lng", "Italiano.lng"}));
        TextTable table;
        const LoadedLanguage loaded = loadLanguage(table, folders, QStringLiteral("Italiano"));
        QCOMPARE(loaded.version, QStringLiteral("9.9"));
        QCOMPARE(table.text(12), QStringLiteral("Mia"));
        // Neither folder has Deutsch.bmp, so the shipped DefaultFlag.bmp is the answer.
        QCOMPARE(flagPicture(folders, QStringLiteral("Deutsch")), shipped.filePath("DefaultFlag.bmp"));
    }

    void flagFallsBackToTheDefault()
    {
        QTemporaryDir folder;
        // Lookup order: with nothing there the result is empty, then the default flag, then the
        // language's own picture once it exists.
        QCOMPARE(flagPicture(folder.path(), QStringLiteral("Italiano")), QString());
        testfiles::write(folder.filePath("DefaultFlag.bmp"), "BM");
        QCOMPARE(flagPicture(folder.path(), QStringLiteral("Italiano")), folder.filePath("DefaultFlag.bmp"));
        testfiles::write(folder.filePath("Italiano.bmp"), "BM");
        QCOMPARE(flagPicture(folder.path(), QStringLiteral("Italiano")), folder.filePath("Italiano.bmp"));
    }

    void templateReadsBackAsTheBuiltInTable()
    {
        QTemporaryDir folder;
        testfiles::write(folder.filePath("Template.lng"), languageFileTemplate(QStringLiteral("1.000")).toUtf8());
        TextTable table;
        // A marker in every entry shows which entries the template read overwrites.
        for (int i = 0; i < TextTable::Size; ++i)
            table.replace(i, QStringLiteral("something else"));
        QCOMPARE(readLanguageFile(table, folder.filePath("Template.lng")), QStringLiteral("1.000"));
        int differences = 0;
        for (int i = 0; i < TextTable::Size; ++i) {
            // Entries blank by default must keep the marker, so the template leaves them
            // untouched; every other entry must come back as its English default.
            const bool blankByDefault = defaultText(i).trimmed().isEmpty();
            if (blankByDefault ? table.text(i) != QStringLiteral("something else") : table.text(i) != defaultText(i))
                ++differences;
        }
        QCOMPARE(differences, 0);
        // The template also passes the translators' check without a single problem.
        QVERIFY(languageFileProblems(languageFileTemplate(QStringLiteral("1.000"))).isEmpty());
    }

    void problemsNameTheirLines()
    {
        const QString content = QStringLiteral("//VERSION 2.000\n"
                                               "STR12 = Informazioni\n"
                                               "STR13 Opzioni\n"
                                               "STR14=Chiudi\n"
                                               "STR1500 = troppo\n"
                                               "STRx = niente\n"
                                               "STR12 = di nuovo\n"
                                               "// a remark line\n");
        QCOMPARE(languageFileProblems(content),
                 (QStringList{"line 3: no \"=\", the line is ignored: STR13 Opzioni",
                              "line 4: the character in front of \"=\" is dropped; write one blank there: STR14=Chiudi",
                              "line 5: no index from 0 to 1499, the line is ignored: STR1500 = troppo",
                              "line 6: no index from 0 to 1499, the line is ignored: STRx = niente",
                              "line 7: index 12 was given on line 2 already; this line wins: STR12 = di nuovo"}));
    }
};

// No QApplication is created; these tests need no widgets.
QTEST_APPLESS_MAIN(TestLanguagePages)
#include "tst_languagepages.moc"
