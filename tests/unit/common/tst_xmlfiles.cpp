#include "common/FileSaving.h"
#include "common/XmlElement.h"
#include "common/XmlOutput.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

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

QTEST_APPLESS_MAIN(TestXmlFiles)
#include "tst_xmlfiles.moc"
