/*
 * Tests the lower layers of XML loading: encoding detection and conversion, reading a file in
 * blocks, the UTF-8 check, size limits and failing allocations. Each slot writes bytes into m_dir
 * and loads them with Load_Xml_File, Load_Xml_File_If_Exists or Load_Xml_Bytes into a
 * pugi::xml_document. It then checks the root's text or the exact error message, which starts with
 * the native path. Line numbers in errors are counted in the file as written, deep in large files
 * and around the offsets 65536 and 131072. Failing_Allocations swaps pugixml's global allocator
 * for the length of a scope, so that memory failures can be forced and their message checked.
 */
#include "common/XmlEncoding.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

namespace {

// While one lives, pugixml's allocations of a size or more fail.
class Failing_Allocations {
public:
    // Saves the allocator pair pugixml has now, then sets the threshold and installs Allocate with
    // std::free, which is the release that matches the std::malloc in Allocate.
    explicit Failing_Allocations(std::size_t from)
        : m_allocate(pugi::get_memory_allocation_function()), m_free(pugi::get_memory_deallocation_function())
    {
        s_from = from;
        pugi::set_memory_management_functions(Allocate, std::free);
    }
    // Restores the saved pair, so allocations fail only while the object lives; copying is deleted
    // so that the pair is restored only once.
    ~Failing_Allocations() { pugi::set_memory_management_functions(m_allocate, m_free); }
    Failing_Allocations(const Failing_Allocations &) = delete;
    Failing_Allocations &operator=(const Failing_Allocations &) = delete;

private:
    // Requests of s_from bytes or more get nullptr, and smaller ones come from std::malloc.
    static void *Allocate(std::size_t size) { return size >= s_from ? nullptr : std::malloc(size); }
    // Kept static because pugixml's allocation function is a plain function pointer with no
    // per-object state; a second live instance would overwrite it.
    static inline std::size_t s_from = 0;
    pugi::allocation_function m_allocate;
    pugi::deallocation_function m_free;
};

} // namespace

class TestXmlLoad : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // WriteOnly truncates a file left by an earlier row. The path is returned even if the open
    // fails, so such a failure shows up as a failed load.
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
        // The root follows a declaration and a comment, which Root_Element has to skip.
        const QString path = Write("ok.xml", "<?xml version=\"1.0\"?>\n<!--c-->\n<Any><a>1</a></Any>");
        QString error;
        QVERIFY(qx::Load_Xml_File(path, doc, &error));
        // The root's name is read as UTF-8 and must be the element, not a declaration node.
        QCOMPARE(QString::fromUtf8(qx::Root_Element(doc).name()), "Any");
    }

    // Declared 8-bit encodings the parser does not read itself are converted; others are read as they stand.
    void declared_encodings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        // The 0x80 byte has to become the euro sign, so the windows-1252 table is used, not plain
        // Latin-1.
        QTest::newRow("windows-1252") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9\x80x</a>")
                                      << QString::fromUtf8("é€x");
        QTest::newRow("ISO-8859-15, single quotes") << QByteArray("<?xml version='1.0' encoding='ISO-8859-15'?><a>\xA4</a>")
                                                    << QString::fromUtf8("€");
        QTest::newRow("ISO-8859-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>")
                                    << QString::fromUtf8("é");
        QTest::newRow("UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>")
                               << QString::fromUtf8("é");
        QTest::newRow("no declaration") << QByteArray("<a>\xC3\xA9</a>") << QString::fromUtf8("é");
        // The UTF-16 claim is ignored for single-byte content, and the bytes are read as UTF-8.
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
        // The root's text is compared with the row's "text" column.
        QTEST(qx::Xml_To_QString(qx::Root_Element(doc).child_value()), "text");
    }

    // Files in two- or four-byte units read alike, with or without a mark, and are
    // checked like any other: text after the root, or a lone surrogate, is refused.
    void wide_encodings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault"); // empty: reads "é€x"
        const QString text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>é€x</a>");
        // No byte order mark is written unless U+FEFF is put at the front of the text, as the
        // marked rows do.
        auto units = [](const QString &t, QStringConverter::Encoding e) { return QByteArray(QStringEncoder(e).encode(t)); };
        QTest::newRow("UTF-16LE with mark") << units(u'\xFEFF' + text, QStringConverter::Utf16LE) << "";
        QTest::newRow("UTF-16BE with mark") << units(u'\xFEFF' + text, QStringConverter::Utf16BE) << "";
        QTest::newRow("UTF-16LE, no mark") << units(text, QStringConverter::Utf16LE) << "";
        QTest::newRow("UTF-32LE with mark") << units(u'\xFEFF' + text, QStringConverter::Utf32LE) << "";
        QTest::newRow("UTF-32BE, no mark") << units(text, QStringConverter::Utf32BE) << "";
        QTest::newRow("text after the root") << units(u'\xFEFF' + text + "\nx", QStringConverter::Utf16LE)
                                             << "not well-formed XML: text outside the root element";
        // The explicit length of 18 keeps the zero bytes, at which a plain char pointer would end
        // the array.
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
        // Success exactly when the row names no fault.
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
        // An unknown encoding is named in quotes, without the well-formedness prefix.
        QCOMPARE(error, QDir::toNativeSeparators(path) + ": the encoding \"x-none\" is not known");
    }

    // Whatever is broken, the message names the file, the reason and the line, and nothing is kept.
    void names_file_reason_and_line_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // The line is that of </a>, the tag that fails to match the open <b>.
        QTest::newRow("tags mismatch") << QByteArray("<a>\n<b>\n</a>\n") << "Start-end tags mismatch at line 3";
        QTest::newRow("second root") << QByteArray("<a/>\n\n<b/>\n") << "a second root element at line 3";
        QTest::newRow("text after the root") << QByteArray("<a/>\nx\n") << "text outside the root element at line 2";
        QTest::newRow("text before the root") << QByteArray("<?xml version=\"1.0\"?>\nx<a/>") << "text outside the root element at line 2";
        // Whitespace of any of these kinds around the root is accepted.
        QTest::newRow("blanks around the root") << QByteArray("\n  <a/>\n\t\n") << "";
        QTest::newRow("latin-1 byte, no declaration") << QByteArray("<a>\ncaf\xE9</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 2";
        QTest::newRow("latin-1 byte, declared UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xE9</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 2";
        // Declared UTF-16 over single bytes reads as UTF-8, so 0xE9 is refused.
        QTest::newRow("latin-1 byte, declared UTF-16 but single bytes") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a>\xE9</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 2";
        // Overlong forms, encoded surrogates and a sequence cut short at the end are all refused
        // as bytes that are not UTF-8.
        QTest::newRow("overlong slash") << QByteArray("<a>\xC0\xAF</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 1";
        QTest::newRow("surrogate") << QByteArray("<a>\xED\xA0\x80</a>") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 1";
        QTest::newRow("cut off at the end") << QByteArray("<a/><!--\xE2\x82") << "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8) at line 1";
        QTest::newRow("two-, three- and four-byte letters") << QByteArray("<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 plain ASCII</a>") << "";
        // Each "]>" here lies inside a literal, comment or instruction and must not close the
        // document type.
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
        // The bad tag is where the file ends, so the cut-off hint is appended.
        QTest::newRow("cut off") << QByteArray("<a>\n<b>text</b>\n<c x=\"1\"/\n")
                                 << "Error parsing start element tag at line 3; the file ends there (is it cut off?)";
        // The comment after the mismatch means the error is not at the end, so there is no hint.
        QTest::newRow("mismatch before the end") << QByteArray("<a>\n</b>\n<!-- end -->\n") << "Start-end tags mismatch at line 2";
        QTest::newRow("document type never closed") << QByteArray("<!DOCTYPE a [ <a/>") << "Error parsing document type declaration at line 1";
        QTest::newRow("declaration, comments and document type")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a > b -->\n<!DOCTYPE a [<!ENTITY e \"x\">]>\n<a/>\n<!-- end -->\n")
            << "";
        // Deep in a file, after lines the parser changes in its own copy as it
        // goes (a line break that ends a name, line breaks in attribute values,
        // references and CR LF pairs in texts): counted in the file as it is.
        const auto deep = [](const char *name, const QByteArray &unit, const QByteArray &tail, const QByteArray &fault,
                             const QString &reason) {
            // The fault follows 12000 copies of the unit, far into the file, after text the parser
            // rewrites in its own copy.
            const QByteArray content = "<a>\n" + unit.repeated(12000) + tail;
            const auto line = 1 + content.left(content.lastIndexOf(fault)).count('\n');
            QTest::newRow(name) << content << QStringLiteral("%1 at line %2").arg(reason).arg(line);
        };
        deep("deep: names ending a line", "<e\n a=\"1\"/>\n", "</b>\n", "</b>", "Start-end tags mismatch");
        deep("deep: line breaks in attribute values", "<e a=\"x\n\ny\"/>\n", "</b>\n", "</b>", "Start-end tags mismatch");
        deep("deep: references and CR LF", "<e>a&amp;\r\n\r\nb</e>\r\n", "</b>\r\n", "</b>", "Start-end tags mismatch");
        // The value opened by "\"1" never closes properly; the error is expected on the line where
        // "\"1" stands.
        deep("deep: attribute value never closed", "<e\n/>\n", "<c x=\"1\n\n\n/>\n</a>\n", "\"1", "Error parsing element attribute");
        deep("deep: second root", "<e\n/>\n", "</a>\n\n<b/>\n", "<b/>", "a second root element");
        deep("deep: text after the root", "<e\n/>\n", "</a>\nx\n", "x", "text outside the root element");
        deep("deep: byte that is not UTF-8", "<e\n/>\n", "<f>\xE9</f></a>\n", "\xE9",
             "a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8)");
        // Around the borders of the blocks a file is counted in as it is read.
        for (const int at : {65534, 65535, 65536, 65537, 131072}) {
            const QByteArray content = "<a>" + QByteArray(at - 3, '\n') + "</b>\n";
            QTest::newRow(qPrintable(QStringLiteral("mismatch at byte %1").arg(at)))
                << content << QStringLiteral("Start-end tags mismatch at line %1").arg(at - 2);
        }
        const QByteArray cutAtBorder = "<a>" + QByteArray(131072 - 12, '\n') + "<c x=\"1\"/";
        QTest::newRow("cut off at a block's end")
            << cutAtBorder << "Error parsing start element tag at line 131061; the file ends there (is it cut off?)";
    }
    void names_file_reason_and_line()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        pugi::xml_document doc;
        const QString path = Write("bad.xml", content);
        QString error;
        // Loaded first from the file; the bytes are later given again to Load_Xml_Bytes after the
        // file has been rewritten.
        QCOMPARE(qx::Load_Xml_File(path, doc, &error), reason.isEmpty());
        // The same bytes in hand, with the file changed since: they are what is judged and counted.
        Write("bad.xml", "\n\n\n\n\n\n\n\n<changed/>");
        QString inHand;
        pugi::xml_document handDoc;
        QCOMPARE(qx::Load_Xml_Bytes(path, content, handDoc, &inHand), reason.isEmpty());
        if (reason.isEmpty()) return;
        QCOMPARE(error, QDir::toNativeSeparators(path) + ": not well-formed XML: " + reason);
        // The file and the bytes in hand must give the identical message.
        QCOMPARE(inHand, error);
        // A null root after failure shows neither document kept a partial tree.
        QVERIFY(!qx::Root_Element(doc));
        QVERIFY(!qx::Root_Element(handDoc));
    }

    // The check reads ASCII in long steps; a text whose length is a whole
    // number of steps must end where it ends, whatever byte follows in memory.
    void utf8_check_stops_at_the_end_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("bad_at"); // -1: valid
        // Lengths on both sides of 8, 32 and 64, so the text ends both partway through a step and
        // on a step's end.
        for (const int n : {7, 8, 31, 32, 33, 64}) QTest::addRow("%d ASCII bytes", n) << n << -1;
        QTest::newRow("a stray byte after 40") << 64 << 40;
    }
    void utf8_check_stops_at_the_end()
    {
        QFETCH(int, length);
        QFETCH(int, bad_at);
        // The view covers length bytes. The 0xFF appended after them lies outside it, and reading
        // it would report length instead of -1.
        std::string bytes(std::size_t(length), 'a');
        if (bad_at >= 0) bytes[std::size_t(bad_at)] = '\xFF';
        bytes += '\xFF'; // beyond the text
        // Invalid_Utf8_At returns the offset of the first invalid byte, or -1; for the last row
        // that is 40.
        QCOMPARE(qx::Invalid_Utf8_At(std::string_view(bytes.data(), std::size_t(length))), std::ptrdiff_t(bad_at));
    }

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

    // A file over its kind's limit is refused with its size and the limit, by
    // every way of loading; one at the limit loads.
    void refuses_a_file_over_its_limit_data()
    {
        // The file is 14 bytes, so a limit of 13 refuses it and 14 loads it: a file at the limit
        // passes.
        QTest::addColumn<QString>("way");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("loads");
        for (const char *way : {"file", "file if it exists", "bytes"}) {
            QTest::addRow("%s, one byte over", way) << way << qint64(13) << false;
            QTest::addRow("%s, at the limit", way) << way << qint64(14) << true;
        }
    }
    void refuses_a_file_over_its_limit()
    {
        QFETCH(QString, way);
        QFETCH(qint64, limit);
        QFETCH(bool, loads);
        const QByteArray content = "<a>\n<b/>\n</a>\n";
        QCOMPARE(content.size(), 14);
        const QString path = Write("limit.xml", content);
        pugi::xml_document doc;
        QString error;
        bool exists = false;
        const unsigned options = pugi::parse_default;
        // Each way takes the parse options and the byte limit as its last two arguments.
        const bool loaded = way == "bytes" ? qx::Load_Xml_Bytes(path, content, doc, &error, options, limit)
                            : way == "file" ? qx::Load_Xml_File(path, doc, &error, options, limit)
                                            : qx::Load_Xml_File_If_Exists(path, doc, &exists, &error, options, limit);
        QCOMPARE(loaded, loads);
        // A refused file leaves no root.
        QCOMPARE(bool(qx::Root_Element(doc)), loads);
        if (!loads)
            QCOMPARE(error, QDir::toNativeSeparators(path) + ": too large to load: 14 bytes, the limit is 13 bytes");
    }

    // Without a limit given, the one of small files holds, and a larger file
    // is refused before it is read (a sparse file: nothing is on the disk).
    void default_limit_refuses_unread()
    {
        const QString path = m_dir.filePath("huge.xml");
        QFile file(path);
        // Resizing an empty file to one byte past the default limit makes it sparse; the expected
        // message shows that the limit is 67108864 bytes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qx::Xml_Small_File_Max_Bytes + 1));
        file.close();
        pugi::xml_document doc;
        QString error;
        // Called without options or a limit, so the default limit applies and the file is refused
        // by its size.
        QVERIFY(!qx::Load_Xml_File(path, doc, &error));
        QCOMPARE(error, QDir::toNativeSeparators(path) + ": too large to load: 67108865 bytes, the limit is 67108864 bytes");
    }

    // When the memory does not suffice, for the file's bytes or for the
    // parser's nodes, the load fails with a message like any other.
    void out_of_memory_is_told_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("failFrom"); // allocations of this many bytes or more fail
        // The file is 4007 bytes, so holding its bytes needs an allocation above the 2000-byte
        // threshold.
        QTest::newRow("the file's bytes") << QByteArray("<a>" + QByteArray(4000, ' ') + "</a>") << 2000;
        // This file is only 407 bytes, below the threshold; the row expects the failure to arise
        // from the parser's allocations instead.
        QTest::newRow("the parser's nodes") << QByteArray("<a>" + QByteArray("<b/>").repeated(100) + "</a>") << 2000;
    }
    void out_of_memory_is_told()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, failFrom);
        const QString path = Write("memory.xml", content);
        pugi::xml_document doc;
        QString fromFile, fromBytes;
        {
            // Allocations fail only inside this block, and the destructor restores pugixml's
            // functions at its closing brace.
            const Failing_Allocations failing{std::size_t(failFrom)};
            QVERIFY(!qx::Load_Xml_File(path, doc, &fromFile));
            QVERIFY(!qx::Load_Xml_Bytes(path, content, doc, &fromBytes));
        }
        // A memory failure reads "too large to load" with no sizes, unlike the message for a
        // limit.
        QCOMPARE(fromFile, QDir::toNativeSeparators(path) + ": too large to load");
        QCOMPARE(fromBytes, fromFile);
        // With the allocator restored, the same file loads into the same document.
        QVERIFY(qx::Load_Xml_File(path, doc, &fromFile)); // with the memory back
    }
};

QTEST_GUILESS_MAIN(TestXmlLoad)
#include "tst_xml_load.moc"
