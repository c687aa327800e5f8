/*
 * Writes small documents with TXml_Writer and checks them two ways: values put as element text and
 * as attributes must load back unchanged, and the two layouts must produce exact bytes. Open and
 * Close bracket an element, Put, Put_Flag and Put_Attributes add children inside it, Comment is
 * written after the closed root, and Bytes returns the whole output.
 */
#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "common/XmlWriter.h"

#include <QtTest>

using namespace qx;

class TestXmlWriter : public QObject {
    Q_OBJECT
private slots:
    // Whatever a user types comes back from the file as it was typed, as an
    // element text and as an attribute.
    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << QString("   ");
        QTest::newRow("markup") << QString("a<b>&c\"d'e");
        QTest::newRow("line breaks and tabs") << QString("a\r\nb\tc\rd\n");
        QTest::newRow("entity look-alike") << QString("&amp;&#13;");
        QTest::newRow("non-latin") << QString::fromUtf8("Linea Nord \xc3\xa9 \xe6\xbc\xa2");
    }
    void valuesReadBackAsWritten()
    {
        QFETCH(QString, value);
        TXml_Writer w;
        w.Open("Root");
        // The same value goes out as element text and as attribute A, so both escaping paths are
        // checked.
        w.Put("Text", value);
        w.Put_Attributes("row", {{"A", value}, {"B", QStringLiteral("x")}});
        w.Close("Root");
        // A comment after the root must not stop the load or change which element Root_Element
        // finds.
        w.Comment(QStringLiteral("SW_VERSION = 1.001"));
        pugi::xml_document doc;
        QString error;
        // Loaded with Xml_Element_Text_Options, the options paired with Xml_Element_Text; on
        // failure the loader's error text becomes the test message.
        QVERIFY2(Load_Xml_Bytes("test.xml", w.Bytes(), doc, &error, Xml_Element_Text_Options), qPrintable(error));
        const pugi::xml_node root = Root_Element(doc);
        QCOMPARE(Xml_Element_Text(root.child("Text")), value);
        QCOMPARE(Xml_To_QString(root.child("row").attribute("A").value()), value);
        // Attributes keep the order given, so A is first, before B.
        QCOMPARE(QString(root.child("row").first_attribute().name()), QString("A"));
    }

    void layouts()
    {
        TXml_Writer indented;
        indented.Open("R");
        indented.Put("E", QString());
        indented.Put_Attributes("row", {{"A", "1"}});
        indented.Close("R");
        indented.Comment("c");
        // The default layout is a two-space indent and one line per element, with empty elements
        // self-closed and a newline after every line, the comment's included.
        QCOMPARE(indented.Bytes(), QByteArray("<R>\n  <E/>\n  <row A=\"1\"/>\n</R>\n<!--c-->\n"));

        TXml_Writer raw({.indented = false, .empty_as_pair = true});
        raw.Open("R");
        raw.Put("E", QString());
        raw.Put_Flag("F", true);
        raw.Close("R");
        // With indented false nothing breaks lines, empty_as_pair writes the empty element as an
        // open and close pair, and Put_Flag true writes 1.
        QCOMPARE(raw.Bytes(), QByteArray("<R><E></E><F>1</F></R>"));
    }
};

QTEST_GUILESS_MAIN(TestXmlWriter)
#include "tst_xml_writer.moc"
