/*
 * Tests the XML loading and text helpers used for the program's table files. Each slot writes
 * bytes into m_dir, loads them with Load_Xml_File, Load_Xml_File_If_Exists or Load_Xml_Bytes into
 * a pugi::xml_document, and checks either the root's text or the exact error message, which starts
 * with the native path. Declared 8-bit encodings and UTF-16/32 files are converted before parsing.
 * A broken file reports a reason and a line counted in the file as written, and a failed load
 * leaves no root. The other slots check that Xml_String and Xml_Text_View round-trip QString text,
 * that Xml_Integer agrees with Parse_Integer_Text, and that Xml_Cooked_Attribute agrees with
 * pugixml's own attribute parsing.
 */
#include "common/XmlFile.h"
#include "common/IntegerText.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

// m_dir lives as long as the test object, so every slot writes into one folder, which is removed
// when the object is destroyed. Slots reuse names such as enc.xml, and Write overwrites them.
class TestXmlFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // WriteOnly truncates an existing file. The path is returned even when the open fails, so such
    // a failure shows up as a failed load in the caller.
    QString Write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(content);
        return path;
    }

private slots:
    void loads_and_finds_the_root()
    {
        pugi::xml_document doc;
        // A declaration and a comment come before the element, so the root has to be found past
        // them.
        const QString path = Write("ok.xml", "<?xml version=\"1.0\"?>\n<!--c-->\n<Any><a>1</a></Any>");
        QString error;
        QVERIFY(qx::Load_Xml_File(path, doc, &error));
        // Root_Element gives the first element, skipping the declaration and comment nodes.
        QCOMPARE(QString::fromUtf8(qx::Root_Element(doc).name()), "Any");
    }

    // Declared 8-bit encodings the parser does not read itself are converted; others are read as they stand.
    void declared_encodings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        // The 0x80 byte must come out as the euro sign, which shows the windows-1252 table is
        // applied rather than plain Latin-1.
        QTest::newRow("windows-1252") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9\x80x</a>")
                                      << QString::fromUtf8("é€x");
        // Single quotes around the declaration's values are read as well.
        QTest::newRow("ISO-8859-15, single quotes") << QByteArray("<?xml version='1.0' encoding='ISO-8859-15'?><a>\xA4</a>")
                                                    << QString::fromUtf8("€");
        QTest::newRow("ISO-8859-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>")
                                    << QString::fromUtf8("é");
        QTest::newRow("UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>")
                               << QString::fromUtf8("é");
        QTest::newRow("no declaration") << QByteArray("<a>\xC3\xA9</a>") << QString::fromUtf8("é");
        // The declaration claims UTF-16, but the bytes are single bytes; they are read as UTF-8 as
        // they stand.
        QTest::newRow("UTF-16 declared over UTF-8 bytes")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xC3\xA9</a>") << QString::fromUtf8("é");
    }
    void declared_encodings()
    {
        QFETCH(QByteArray, content);
        pugi::xml_document doc;
        const QString path = Write("enc.xml", content);
        QString error;
        QVERIFY2(qx::Load_Xml_File(path, doc, &error), qPrintable(error));
        // QTEST compares the result with the current row's "text" column.
        QTEST(qx::Xml_To_QString(qx::Root_Element(doc).child_value()), "text");
    }

    // Files in two- or four-byte units read alike, with or without a mark, and are
    // checked like any other: text after the root, or a lone surrogate, is refused.
    void wide_encodings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault"); // empty: reads "é€x"
        const QString text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>é€x</a>");
        // QStringEncoder writes no byte order mark unless asked, so the rows that want a mark
        // prepend U+FEFF to the text.
        auto units = [](const QString &t, QStringConverter::Encoding e) { return QByteArray(QStringEncoder(e).encode(t)); };
        QTest::newRow("UTF-16LE with mark") << units(u'\xFEFF' + text, QStringConverter::Utf16LE) << "";
        QTest::newRow("UTF-16BE with mark") << units(u'\xFEFF' + text, QStringConverter::Utf16BE) << "";
        // With no mark, the unit width and byte order have to be recognised from how "<?xml" is
        // laid out in the bytes.
        QTest::newRow("UTF-16LE, no mark") << units(text, QStringConverter::Utf16LE) << "";
        QTest::newRow("UTF-32LE with mark") << units(u'\xFEFF' + text, QStringConverter::Utf32LE) << "";
        QTest::newRow("UTF-32BE, no mark") << units(text, QStringConverter::Utf32BE) << "";
        QTest::newRow("text after the root") << units(u'\xFEFF' + text + "\nx", QStringConverter::Utf16LE)
                                             << "not well-formed XML: text outside the root element";
        // The length is passed because the literal holds zero bytes, and a plain char pointer
        // would end the array at the first of them.
        QTest::newRow("lone surrogate") << QByteArray("\xFF\xFE<\0a\0>\0\x00\xD8<\0/\0a\0>\0", 18)
                                        << "the text is not valid UTF-16LE";
    }
    void wide_encodings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        pugi::xml_document doc;
        const QString path = Write("wide.xml", content);
        QString error;
        // A load succeeds exactly when the row names no fault.
        QCOMPARE(qx::Load_Xml_File(path, doc, &error), fault.isEmpty());
        if (fault.isEmpty())
            QCOMPARE(qx::Xml_To_QString(qx::Root_Element(doc).child_value()), QString::fromUtf8("é€x"));
        else
            QVERIFY2(error.startsWith(QDir::toNativeSeparators(path)) && error.contains(fault), qPrintable(error));
    }

    void unknown_encoding_is_named()
    {
        pugi::xml_document doc;
        const QString path = Write("enc.xml", "<?xml version=\"1.0\" encoding=\"x-none\"?><a/>");
        QString error;
        QVERIFY(!qx::Load_Xml_File(path, doc, &error));
        // An unknown declared encoding is named in quotes, without the "not well-formed XML"
        // prefix.
        QCOMPARE(error, QDir::toNativeSeparators(path) + ": the encoding \"x-none\" is not known");
    }

    // Whatever is broken, the message names the file, the reason and the line, and nothing is kept.
    void names_file_reason_and_line_data()
    {
        QTest::addColumn<QByteArray>("content");
        // An empty reason means the file must load.
        QTest::addColumn<QString>("reason");
        QTest::newRow("tags mismatch") << QByteArray("<a>\n<b>\n</a>\n") << "Start-end tags mismatch at line 3";
        QTest::newRow("second root") << QByteArray("<a/>\n\n<b/>\n") << "a second root element at line 3";
        QTest::newRow("text after the root") << QByteArray("<a/>\nx\n") << "text outside the root element at line 2";
        QTest::newRow("text before the root") << QByteArray("<?xml version=\"1.0\"?>\nx<a/>") << "text outside the root element at line 2";
        // Blanks, newlines and a tab around the root are allowed.
        QTest::newRow("blanks around the root") << QByteArray("\n  <a/>\n\t\n") << "";
        QTest::newRow("latin-1 byte, no declaration") << QByteArray("<a>\ncaf\xE9</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 2";
        QTest::newRow("latin-1 byte, declared UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xE9</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 2";
        // A UTF-16 declaration over single bytes is read as UTF-8, so 0xE9 fails as in the rows
        // above.
        QTest::newRow("latin-1 byte, declared UTF-16 but single bytes") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a>\xE9</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 2";
        // Overlong forms, encoded surrogates and a sequence cut off at the end of the file are
        // refused like stray bytes.
        QTest::newRow("overlong slash") << QByteArray("<a>\xC0\xAF</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 1";
        QTest::newRow("surrogate") << QByteArray("<a>\xED\xA0\x80</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 1";
        QTest::newRow("cut off at the end") << QByteArray("<a/><!--\xE2\x82") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 1";
        QTest::newRow("two-, three- and four-byte letters") << QByteArray("<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 plain ASCII</a>") << "";
        // The "]>" inside the entity literal, the comment and the processing instruction must not
        // end the document type early.
        QTest::newRow("document type with ]> inside a literal and a comment")
            << QByteArray("<!DOCTYPE a [<!ENTITY e \"]>\"><!-- ]> --><?pi ]>?>]>\n<a/>") << "";
        // Converted files: the line is counted in the text as the file holds it.
        QTest::newRow("UTF-16, tags mismatch")
            << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                              .encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a>\n<b>\n\n</a>\n")))
            << "Start-end tags mismatch at line 5";
        QTest::newRow("windows-1252, text after the root")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<a>" + QByteArray(12, '\xE4') + "</a>\nx\n\n\n\n\n\n\n\n\n\n\n\n")
            << "text outside the root element at line 3";
        QTest::newRow("empty") << QByteArray() << "the file is empty at line 1";
        QTest::newRow("blanks only") << QByteArray("\xEF\xBB\xBF\r\n  \r\n") << "no root element at line 2";
        QTest::newRow("only a comment") << QByteArray("<!-- nothing -->\n") << "no root element at line 1";
        // The error lies where the file ends, so the hint that the file may be cut off is added.
        QTest::newRow("cut off") << QByteArray("<a>\n<b>text</b>\n<c x=\"1\"/\n")
                                 << "Error parsing start element tag at line 3; the file ends there (is it cut off?)";
        // Here the mismatch is not at the end, since a comment follows it, so no hint is added.
        QTest::newRow("mismatch before the end") << QByteArray("<a>\n</b>\n<!-- end -->\n") << "Start-end tags mismatch at line 2";
        QTest::newRow("document type never closed") << QByteArray("<!DOCTYPE a [ <a/>") << "Error parsing document type declaration at line 1";
        QTest::newRow("declaration, comments and document type")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a > b -->\n<!DOCTYPE a [<!ENTITY e \"x\">]>\n<a/>\n<!-- end -->\n")
            << "";
    }
    void names_file_reason_and_line()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        pugi::xml_document doc;
        const QString path = Write("bad.xml", content);
        QString error;
        // The file is loaded first; the same bytes are then given to Load_Xml_Bytes under the same
        // path after the file has been rewritten.
        QCOMPARE(qx::Load_Xml_File(path, doc, &error), reason.isEmpty());
        // The same bytes in hand, with the file changed since: they are what is judged and counted.
        Write("bad.xml", "\n\n\n\n\n\n\n\n<changed/>");
        QString inHand;
        pugi::xml_document handDoc;
        QCOMPARE(qx::Load_Xml_Bytes(path, content, handDoc, &inHand), reason.isEmpty());
        if (reason.isEmpty()) return;
        QCOMPARE(error, QDir::toNativeSeparators(path) + ": not well-formed XML: " + reason);
        // Both ways must give the identical message.
        QCOMPARE(inHand, error);
        // After a failed load, Root_Element returns a null node, which tests false.
        QVERIFY(!qx::Root_Element(doc));
        QVERIFY(!qx::Root_Element(handDoc));
    }

    // Load_Xml_File_If_Exists returns true for an absent file and reports the absence through
    // exists, while Load_Xml_File treats the same absence as an error.
    void missing_file()
    {
        pugi::xml_document doc;
        bool exists = true;
        QString error;
        QVERIFY(qx::Load_Xml_File_If_Exists(m_dir.filePath("none.xml"), doc, &exists, &error));
        QVERIFY(!exists);
        QVERIFY(!qx::Load_Xml_File(m_dir.filePath("none.xml"), doc, &error));
        QVERIFY(error.contains("none.xml: cannot be read"));
        // A folder in the file's place is an error, not a missing file.
        QVERIFY(QDir(m_dir.path()).mkdir("folder.xml"));
        QVERIFY(!qx::Load_Xml_File_If_Exists(m_dir.filePath("folder.xml"), doc, &exists, &error));
        QVERIFY2(error.endsWith("folder.xml: not a file"), qPrintable(error));
    }

    void texts_round_trip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << "0x181";
        QTest::newRow("empty") << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("é€x");
        // A hundred characters, which the row's name means to go past Xml_String's short buffer.
        QTest::newRow("longer than the short buffer") << QString(100, u'7');
    }

    void texts_round_trip()
    {
        QFETCH(QString, text);
        // Xml_From_QString gives a UTF-8 Xml_String, and both Xml_To_QString and Xml_Text_View
        // must give back the same QString.
        const qx::Xml_String xml = qx::Xml_From_QString(text);
        QCOMPARE(qx::Xml_To_QString(xml.c_str()), text);
        const qx::Xml_Text_View view(xml.c_str());
        QCOMPARE(view.view().toString(), text);
    }

    // The short-number shortcut must read exactly as the integer-text rule.
    void integers_follow_the_rule_data()
    {
        QTest::addColumn<QString>("text");
        // The rows straddle the 32-bit limits: 2147483648 fits only in 64 bits, 0x123456789 needs
        // nine hex digits, and the rest are refused forms, blanks or leading zeros.
        for (const char *t : {"0", "7", "999999999", "1234567890", "2147483648", "0x0", "0XfF", "0xFFFFFFFF",
                              "0x123456789", "0x", "0xG", "12a", "", "-1", " 1", "1 ", "$10", "x10", "00000000012"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }

    void integers_follow_the_rule()
    {
        QFETCH(QString, text);
        const qx::Xml_String xml = qx::Xml_From_QString(text);
        // Both results are optionals, so refusals must match as well as values.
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
        // References that pugixml does not know, or cannot complete, must come out as the default
        // parse leaves them.
        QTest::newRow("unknown or broken references") << QByteArray("\"&nbsp;&#;&#x;&\"");
        // Tabs, CR LF, LF and a lone CR inside a value: cooking must turn them into what the
        // default parse makes of them.
        QTest::newRow("white space") << QByteArray("\"\tab\r\nline\ncr\rend\"");
        QTest::newRow("single quotes holding a double one") << QByteArray("'say \"1\"'");
        QTest::newRow("double quotes holding a single one") << QByteArray("\"it's\"");
        QTest::newRow("empty") << QByteArray("\"\"");
    }

    void raw_attributes_convert_as_parsed()
    {
        QFETCH(QByteArray, attribute);
        // The attribute goes into a one-element document such as <row v="0x181"/>.
        const QByteArray file = "<row v=" + attribute + "/>";
        pugi::xml_document raw, parsed;
        // With Xml_Raw_Attributes the value is kept as written; the second document parses it with
        // pugixml's default options.
        QVERIFY(raw.load_buffer(file.constData(), std::size_t(file.size()), qx::Xml_Raw_Attributes));
        QVERIFY(parsed.load_buffer(file.constData(), std::size_t(file.size())));
        const char *expected = parsed.first_child().attribute("v").value();
        // The cooked raw value must equal the default parse's value exactly.
        QCOMPARE(qx::Xml_Cooked_Attribute(raw.first_child().attribute("v").value()), qx::Xml_String(expected));
    }
};

QTEST_GUILESS_MAIN(TestXmlFile)
#include "tst_xml_file.moc"
