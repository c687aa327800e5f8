/*
 * Checks the XML text helpers against the rules they must match. Each text must survive conversion
 * to the XML string form and back, and must read the same through a text view. The integer readers
 * must give what the integer-text parser gives. An attribute loaded raw and then cooked must equal
 * what pugixml's default parse yields. QtTest runs each _data slot first to supply the rows for
 * the slot of the same name.
 */
#include "common/XmlText.h"
#include "common/IntegerText.h"
#include "common/XmlLoad.h"

#include <QtTest>

class TestXmlText : public QObject {
    Q_OBJECT

private slots:
    void texts_round_trip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << "0x181";
        QTest::newRow("empty") << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("é€x");
        // The row name says this text is longer than the short buffer, so the conversion is
        // checked on the path longer texts take as well as on the short rows above.
        QTest::newRow("longer than the short buffer") << QString(100, u'7');
    }

    void texts_round_trip()
    {
        QFETCH(QString, text);
        // One conversion feeds both readers, so the plain conversion back and the view must agree
        // with each other and with the input.
        const qx::Xml_String xml = qx::Xml_From_QString(text);
        QCOMPARE(qx::Xml_To_QString(xml.c_str()), text);
        const qx::Xml_Text_View view(xml.c_str());
        QCOMPARE(view.view().toString(), text);
    }

    // The short-number shortcut must read exactly as the integer-text rule.
    void integers_follow_the_rule_data()
    {
        QTest::addColumn<QString>("text");
        // Covers decimal and hex at the edge of 32 bits and past it, prefixes with no digits,
        // trailing junk, signs, blanks and leading zeros. Only agreement with the rule is
        // required, whatever the rule decides for each.
        for (const char *t : {"0", "7", "999999999", "1234567890", "2147483648", "0x0", "0XfF", "0xFFFFFFFF",
                              "0x123456789", "0x", "0xG", "12a", "", "-1", " 1", "1 ", "$10", "x10", "00000000012"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }

    void integers_follow_the_rule()
    {
        QFETCH(QString, text);
        const qx::Xml_String xml = qx::Xml_From_QString(text);
        // Both widths are compared, so texts such as "2147483648" or "0x123456789" must match the
        // rule for the 32-bit and the 64-bit reader alike.
        QCOMPARE(qx::Xml_Integer(xml.c_str()), qx::Parse_Integer_Text(text));
        QCOMPARE(qx::Xml_Integer64(xml.c_str()), qx::Parse_Integer_Text64(text));
    }

    // A value read raw and then converted must equal what the default parse
    // gives, whatever the value holds.
    void raw_attributes_convert_as_parsed_data()
    {
        QTest::addColumn<QByteArray>("attribute"); // as written in the file, quotes included
        QTest::newRow("plain") << QByteArray("\"0x181\"");
        QTest::newRow("entities") << QByteArray("\"a&amp;b&lt;&gt;&quot;&apos;\"");
        QTest::newRow("character references") << QByteArray("\"&#36;&#x41;&#X42;\"");
        // Named entities pugixml does not know and malformed references must come out the same
        // both ways.
        QTest::newRow("unknown or broken references") << QByteArray("\"&nbsp;&#;&#x;&\"");
        // Tabs, CR LF and lone CR inside the value test how the default parse treats white space
        // in attributes, which the cooked conversion must repeat.
        QTest::newRow("white space") << QByteArray("\"\tab\r\nline\ncr\rend\"");
        QTest::newRow("single quotes holding a double one") << QByteArray("'say \"1\"'");
        QTest::newRow("double quotes holding a single one") << QByteArray("\"it's\"");
        QTest::newRow("empty") << QByteArray("\"\"");
    }

    void raw_attributes_convert_as_parsed()
    {
        QFETCH(QByteArray, attribute);
        // Wraps the value in a one-element document so both parsers get the same bytes.
        const QByteArray file = "<row v=" + attribute + "/>";
        pugi::xml_document raw, parsed;
        // The first document is loaded with Xml_Raw_Attributes and the second with pugixml's
        // default options; the test passes only if cooking the first's value gives the second's.
        QVERIFY(raw.load_buffer(file.constData(), std::size_t(file.size()), qx::Xml_Raw_Attributes));
        QVERIFY(parsed.load_buffer(file.constData(), std::size_t(file.size())));
        const char *expected = parsed.first_child().attribute("v").value();
        QCOMPARE(qx::Xml_Cooked_Attribute(raw.first_child().attribute("v").value()), qx::Xml_String(expected));
    }
};

QTEST_GUILESS_MAIN(TestXmlText)
#include "tst_xml_text.moc"
