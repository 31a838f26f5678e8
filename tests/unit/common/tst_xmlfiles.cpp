#include "common/ControlEscapes.h"
#include "common/FileReading.h"
#include "common/FileSaving.h"
#include "common/XmlElement.h"
#include "common/XmlOutput.h"

#include "TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/file.h>
#include <unistd.h>

using namespace kalidor;

namespace {

using Write = std::function<Status(const QString& path)>;

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestXmlFiles : public QObject {
    Q_OBJECT

private slots:
    // Whatever stands before the root (a declaration, a comment, both) must not hide the data.
    void rootIsTheDocumentElement_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("bare") << QByteArray("<Par_Gen><A>1</A></Par_Gen>");
        QTest::newRow("declaration") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Par_Gen><A>1</A></Par_Gen>");
        QTest::newRow("comment first") << QByteArray("<!-- hand edited -->\n<Par_Gen><A>1</A></Par_Gen>");
        QTest::newRow("both and trailing comment")
            << QByteArray("<?xml version=\"1.0\"?><!--x--><Par_Gen>\n  <A>1</A>\n</Par_Gen><!--SW_VERSION = 1.000-->");
    }
    void rootIsTheDocumentElement()
    {
        QFETCH(QByteArray, document);
        const Result<XmlElement> parsed = parseXmlDocument(document, QStringLiteral("ParGen.xml"));
        QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
        QCOMPARE(parsed.value().name, QStringLiteral("Par_Gen"));
        const XmlElement* a = parsed.value().child(u"A");
        QVERIFY(a);
        QCOMPARE(a->plainText(), std::optional<QString>(QStringLiteral("1")));
    }

    void onlyElementsAreRows()
    {
        const Result<XmlElement> parsed =
            parseXmlDocument("<Receive_Frames><row COBID=\"1\"/><!-- a note --><row COBID=\"2\"/>\n</Receive_Frames>",
                             QStringLiteral("f"));
        QVERIFY(parsed.ok());
        QCOMPARE(parsed.value().children.size(), std::size_t(2));
        QCOMPARE(parsed.value().children[1].attribute(u"COBID"), std::optional<QString>(QStringLiteral("2")));
    }

    void absentAttributeDiffersFromEmpty()
    {
        const Result<XmlElement> parsed =
            parseXmlDocument("<r><row Enable=\"\" COBID=\" 0x10 \"/></r>", QStringLiteral("f"));
        QVERIFY(parsed.ok());
        const XmlElement& row = parsed.value().children.front();
        QCOMPARE(row.attribute(u"Enable"), std::optional<QString>(QString()));
        QCOMPARE(row.attribute(u"Mnemonic"), std::nullopt);
        QCOMPARE(row.attribute(u"COBID"), std::optional<QString>(QStringLiteral(" 0x10 ")));
        QCOMPARE(row.attribute(u"cobid"), std::nullopt); // names are case-sensitive
    }

    void elementTextKeepsBlanksAndRefusesChildren()
    {
        const Result<XmlElement> parsed =
            parseXmlDocument("<r><name>   </name><empty/><nested><x>1</x></nested><cdata><![CDATA[a<b]]></cdata></r>",
                             QStringLiteral("f"));
        QVERIFY(parsed.ok());
        const XmlElement& root = parsed.value();
        QCOMPARE(root.child(u"name")->plainText(), std::optional<QString>(QStringLiteral("   ")));
        QCOMPARE(root.child(u"empty")->plainText(), std::optional<QString>(QString()));
        QCOMPARE(root.child(u"nested")->plainText(), std::nullopt);
        QCOMPARE(root.child(u"cdata")->plainText(), std::optional<QString>(QStringLiteral("a<b")));
        QCOMPARE(root.child(u"missing"), nullptr);
    }

    void parseErrorNamesFileAndLine()
    {
        const Result<XmlElement> parsed =
            parseXmlDocument("<r>\n<a></b>\n</r>", QStringLiteral("C:/p/SNMP_Manager.xml"));
        QVERIFY(!parsed.ok());
        QVERIFY2(parsed.error().startsWith(QStringLiteral("C:/p/SNMP_Manager.xml: line 2")),
                 qPrintable(parsed.error()));
    }

    void emptyDocumentIsAnError()
    {
        QVERIFY(!parseXmlDocument("", QStringLiteral("f")).ok());
        QVERIFY(!parseXmlDocument("<!-- only a comment -->", QStringLiteral("f")).ok());
    }

    void missingFileIsAnErrorNamingIt()
    {
        QTemporaryDir dir;
        const Result<XmlElement> read = readXmlFile(dir.filePath(QStringLiteral("nothing.xml")));
        QVERIFY(!read.ok());
        QVERIFY(read.error().contains(QStringLiteral("nothing.xml")));
    }

    // Files are written in one line, without declaration or indentation, attributes in the order
    // they were set, and special characters escaped so they read back unchanged.
    void writtenBytesAreExact()
    {
        const QByteArray bytes = buildXml([](QXmlStreamWriter& xml) {
            xml.writeStartElement(QStringLiteral("Transmit_Frames"));
            xml.writeStartElement(QStringLiteral("row"));
            xml.writeAttribute(QStringLiteral("Enable"), QStringLiteral("Y"));
            xml.writeAttribute(QStringLiteral("COBID"), QStringLiteral(" 010"));
            xml.writeAttribute(QStringLiteral("Dim"), QString());
            xml.writeAttribute(QStringLiteral("Mnemonic"), QStringLiteral("a<b & \"c\"\tè"));
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeComment(QStringLiteral("SW_VERSION = 1.000"));
        });
        QCOMPARE(bytes, QByteArray("<Transmit_Frames><row Enable=\"Y\" COBID=\" 010\" Dim=\"\" "
                                   "Mnemonic=\"a&lt;b &amp; &quot;c&quot;&#9;\xC3\xA8\"/></Transmit_Frames>"
                                   "<!--SW_VERSION = 1.000-->\n"));

        const Result<XmlElement> back = parseXmlDocument(bytes, QStringLiteral("f"));
        QVERIFY(back.ok());
        QCOMPARE(back.value().children.front().attribute(u"Mnemonic"),
                 std::optional<QString>(QStringLiteral("a<b & \"c\"\tè")));
    }

    void saveReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
        testfiles::write(path, "old content that is longer");
        const Status saved = saveFile(path, "new");
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(testfiles::read(path), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ParGen.xml")});
    }

    // XML 1.0 holds no other control character than tab and the line breaks, no U+FFFE or U+FFFF
    // and no half of a surrogate pair: the writer drops them, so they are found first.
    void unwritableCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("at");
        QTest::newRow("plain") << QStringLiteral("public") << qsizetype(-1);
        QTest::newRow("tab, line feed, carriage return") << QStringLiteral("a\tb\nc\rd") << qsizetype(-1);
        QTest::newRow("DEL and C1 are XML") << QStringLiteral("\u007F\u0085\u009F") << qsizetype(-1);
        QTest::newRow("a pair beyond the basic plane") << QStringLiteral("\U0001F600") << qsizetype(-1);
        QTest::newRow("\\x01") << QStringLiteral("pub\u0001lic") << qsizetype(3);
        QTest::newRow("NUL") << QString(QChar(0)) << qsizetype(0);
        QTest::newRow("\\x0b") << QStringLiteral("a\u000B") << qsizetype(1);
        QTest::newRow("\\x1b") << QStringLiteral("ab\u001B") << qsizetype(2);
        QTest::newRow("U+FFFE") << QStringLiteral("x\uFFFE") << qsizetype(1);
        QTest::newRow("U+FFFF") << QStringLiteral("\uFFFF") << qsizetype(0);
        QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) + u'a' << qsizetype(0);
        QTest::newRow("lone low surrogate") << u'a' + QString(QChar(0xDC00)) << qsizetype(1);
    }
    void unwritableCharacters()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, at);
        QCOMPARE(firstUnwritableCharacter(text), at);
        if (at >= 0)
            return;
        // What is found nowhere reads back unchanged.
        const QByteArray bytes = buildXml([&](QXmlStreamWriter& xml) {
            xml.writeEmptyElement(QStringLiteral("r"));
            xml.writeAttribute(QStringLiteral("a"), text);
        });
        QCOMPARE(parseXmlDocument(bytes, QStringLiteral("f")).value().attribute(u"a"), std::optional<QString>(text));
    }

    // A message quotes at most the start of a text, its control characters visible.
    void messageExcerpts()
    {
        QCOMPARE(messageExcerpt(QStringLiteral("pub\u0001lic\u001B\t\uFFFE")),
                 QStringLiteral("pub\\x01lic\\x1b\\x09\\uFFFE"));
        QCOMPARE(messageExcerpt(QString(31000000, u'x')), QString(60, u'x') + QChar(0x2026));
        QCOMPARE(messageExcerpt(QString(60, u'y')), QString(60, u'y'));
    }

    // A save refuses to write a file larger than the program reads back: the old file stays.
    void saveRefusesWhatCannotBeReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SNMP_Manager.xml"));
        testfiles::write(path, "old");
        const Status saved = saveReadableFile(path, QByteArray(MaxTextFileSize + 1, 'x'));
        QVERIFY(!saved.ok());
        QVERIFY2(saved.error().contains(QStringLiteral("it would have 33554433 bytes, more than the 33554432")),
                 qPrintable(saved.error()));
        QCOMPARE(testfiles::read(path), QByteArray("old"));
        QCOMPARE(entries(dir), QStringList{QStringLiteral("SNMP_Manager.xml")});
    }

    // A file the program could not read goes aside before a new one is written, and comes back
    // when the write fails; when even that fails, the place it is kept is named.
    void replacingAnUnreadableFile_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("after");  // what the path holds afterwards ("" nothing)
        QTest::addColumn<bool>("keptNamed"); // keptAs names the old file
        QTest::addColumn<bool>("putBack");
        const Write writes = [](const QString& path) { return saveFile(path, "new"); };
        const Write fails = [](const QString&) { return Status::failure(QStringLiteral("No space left on device")); };
        const Write takesThePlace = [](const QString& path) {
            QDir().mkdir(path); // what stands there now keeps the old file from coming back
            return Status::failure(QStringLiteral("No space left on device"));
        };
        QTest::newRow("written") << true << writes << "new" << true << false;
        QTest::newRow("write fails: put back") << true << fails << "old" << false << true;
        QTest::newRow("put back fails: named") << true << takesThePlace << "" << true << false;
        QTest::newRow("nothing to keep") << false << fails << "" << false << false;
    }
    void replacingAnUnreadableFile()
    {
        QFETCH(bool, present);
        QFETCH(Write, write);
        QFETCH(QString, after);
        QFETCH(bool, keptNamed);
        QFETCH(bool, putBack);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SNMP_Manager.xml"));
        if (present)
            testfiles::write(path, "old");
        const UnreadableReplacement replaced = replaceUnreadableFile(path, [&] { return write(path); });
        QCOMPARE(replaced.status.ok(), after == QLatin1String("new"));
        QCOMPARE(replaced.putBack, putBack);
        QCOMPARE(!replaced.keptAs.isEmpty(), keptNamed);
        if (keptNamed)
            QCOMPARE(testfiles::read(replaced.keptAs), QByteArray("old"));
        if (after.isEmpty())
            QVERIFY(!QFileInfo(path).isFile());
        else
            QCOMPARE(testfiles::read(path), after.toUtf8());
        // Nothing else was left in the folder: no temporary, no second copy.
        const qsizetype expected = (QFileInfo::exists(path) ? 1 : 0) + (keptNamed ? 1 : 0);
        QCOMPARE(entries(dir).size(), expected);
    }

    // A file kept aside earlier (the settings, kept at the start) and put back after a failed
    // write goes to the same place again at the next save.
    void aFileKeptEarlierGoesToTheSamePlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kalidor.xml"));
        testfiles::write(path, "old");
        const Result<QString> kept = keepAside(path);
        QVERIFY(kept.ok() && !QFileInfo::exists(path));
        const auto fails = [] { return Status::failure(QStringLiteral("No space left on device")); };
        QVERIFY(replaceUnreadableFile(path, fails, kept.value()).putBack);
        QCOMPARE(testfiles::read(path), QByteArray("old"));
        const UnreadableReplacement written = replaceUnreadableFile(
            path, [&] { return saveFile(path, "new"); }, kept.value());
        QVERIFY(written.status.ok());
        QCOMPARE(written.keptAs, kept.value());
        QCOMPARE(testfiles::read(kept.value()), QByteArray("old"));
        QCOMPARE(testfiles::read(path), QByteArray("new"));
    }

    // Temporary files of saves killed midway are removed by the next save of the same file: only
    // regular files of exactly its temporary naming whose writer is gone.
    void saveRemovesTemporariesOfKilledSaves()
    {
        QProcess ended;
        ended.start(QStringLiteral("true"), {});
        QVERIFY(ended.waitForStarted(10000));
        const QString gone = QString::number(ended.processId());
        QVERIFY(ended.waitForFinished(10000));
        const QString running = QString::number(::getpid());
        QTemporaryDir dir;
        const auto name = [&](const QString& pid, const char* random) {
            return QStringLiteral(".ParGen.xml.%1-%2.tmp").arg(pid, QLatin1String(random));
        };
        const QString stale = name(gone, "0123abcd");
        const QString live = name(running, "0123abcd");
        const QString locked = name(gone, "fedcba98");
        const QString folder = name(gone, "89abcdef");
        const QString link = name(gone, "aaaaaaaa");
        const QStringList others{QStringLiteral(".ParGen.xml.0123abcd.tmp"), // no writer named
                                 QStringLiteral(".ParGen.xml.%1-0123ABCD.tmp").arg(gone),
                                 QStringLiteral(".ParGen.xml.%1-0123abcd.tmp.old").arg(gone),
                                 QStringLiteral(".ParGen.xml.bak.%1-0123abcd.tmp").arg(gone),
                                 QStringLiteral(".Kalidor.xml.%1-0123abcd.tmp").arg(gone)};
        for (const QString& file : QStringList{stale, live, locked} + others)
            testfiles::write(dir.filePath(file), "half");
        QVERIFY(QDir(dir.path()).mkdir(folder));
        testfiles::write(dir.filePath(QStringLiteral("target")), "not a temporary");
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("target")), dir.filePath(link)));
        // A writer in another process space: its id means nothing here, its lock does.
        QFile held(dir.filePath(locked));
        QVERIFY(held.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

        QVERIFY(saveFile(dir.filePath(QStringLiteral("ParGen.xml")), "<Par_Gen/>").ok());
        QStringList expected =
            QStringList{QStringLiteral("ParGen.xml"), QStringLiteral("target"), live, locked, folder, link} + others;
        expected.sort();
        QCOMPARE(entries(dir), expected);
        QCOMPARE(testfiles::read(dir.filePath(QStringLiteral("target"))), QByteArray("not a temporary"));
    }

    // The project's bin is opened once as a folder that is no link: a link in its place is refused
    // and nothing is written through it; a folder that is named through a link (a project kept on
    // another disk) is fine where that is allowed.
    void realFolderRefusesALink()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), dir.filePath(QStringLiteral("bin"))));
        const QString bank = dir.filePath(QStringLiteral("bin/bank.bin"));
        const Status refused = saveFile(bank, "image", SaveFolder::RealFolder);
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error().contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("bin"))) +
                                          QStringLiteral(": it is a symbolic link, not a folder of the project")),
                 qPrintable(refused.error()));
        QVERIFY(QDir(dir.filePath(QStringLiteral("elsewhere")))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        QVERIFY(saveFile(bank, "image").ok());
        QCOMPARE(testfiles::read(dir.filePath(QStringLiteral("elsewhere/bank.bin"))), QByteArray("image"));
    }

    void failedSaveNamesTheFileAndKeepsWhatWasThere()
    {
        QTemporaryDir dir;
        // A folder standing where the file should go cannot be replaced by a file.
        const QString path = dir.filePath(QStringLiteral("Kalidor.xml"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kalidor.xml")));
        testfiles::write(path + QStringLiteral("/inside.txt"), "kept");
        const Status saved = saveFile(path, "new");
        QVERIFY(!saved.ok());
        QVERIFY2(saved.error().contains(QDir::toNativeSeparators(path)), qPrintable(saved.error()));
        QCOMPARE(testfiles::read(path + QStringLiteral("/inside.txt")), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestXmlFiles)
#include "tst_xmlfiles.moc"
