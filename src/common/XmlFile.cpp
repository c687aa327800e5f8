/*
 * Loads XML files with pugixml, and converts texts between pugixml's character type and QString. A
 * load resets the document, reads the file into a buffer from pugixml's allocator, and converts a
 * foreign encoding to UTF-8 or else checks the bytes as UTF-8. The buffer is then parsed in place.
 * After a successful parse, text outside the root and a second root element are still rejected.
 * Every failure puts "path: reason" into the optional error string, with a line number counted in
 * whichever bytes the parser's offsets refer to. The text helpers join split element text, decode
 * attribute entities, and view short ASCII numbers without allocating.
 */
#include "common/XmlFile.h"

#include "common/IntegerText.h"
#include "common/XmlEncoding.h"
#include "common/XmlStructure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace qx {

int Line_Of_Offset(const char *data, std::size_t size, std::ptrdiff_t offset)
{
    const std::size_t end = std::min<std::size_t>(size, offset < 0 ? 0 : std::size_t(offset));
    return 1 + int(std::count(data, data + end, '\n'));
}

static QString Native(const QString &path) { return QDir::toNativeSeparators(path); }

static bool Cannot_Read(const QString &path, const QFile &file, QString *error)
{
    if (error) *error = Native(path) + QStringLiteral(": cannot be read: ") + file.errorString();
    return false;
}

// The line of a parse error, counted in the file as it is on disk (the parser
// may have changed its own copy).
static int Line_In_File(const QString &path, std::ptrdiff_t offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // Only the bytes before the offset are read; a file that has since become shorter counts what
    // is left.
    const QByteArray data = file.read(offset < 0 ? 0 : offset);
    return Line_Of_Offset(data.constData(), std::size_t(data.size()), offset);
}

static QString Not_Well_Formed_At(const QString &path, const QString &reason, int line)
{
    return Native(path) + QStringLiteral(": not well-formed XML: %1 at line %2").arg(reason).arg(line);
}

QString Not_Well_Formed_Text(const QString &path, const QString &reason, std::ptrdiff_t offset)
{
    return Not_Well_Formed_At(path, reason, Line_In_File(path, offset));
}

namespace {
// What the parser read: the file itself, or the UTF-8 text converted from it,
// whose offsets are not the file's.
struct Parsed_Text {
    QString path;
    QByteArray converted; // null: the file was parsed as it is
    const QByteArray *original = nullptr; // the file's bytes when they were read before

    int Line(std::ptrdiff_t offset) const
    {
        // Converted text is preferred because the parser's offsets are in it. Next come the bytes
        // a caller supplied, and otherwise the file is read again, since the parser has altered
        // its own buffer.
        const QByteArray *counted = !converted.isNull() ? &converted : original;
        if (!counted) return Line_In_File(path, offset);
        return Line_Of_Offset(counted->constData(), std::size_t(counted->size()), offset);
    }
};
} // namespace

static bool Not_Well_Formed(const Parsed_Text &text, const QString &reason, std::ptrdiff_t offset, QString *error,
                            const QString &hint = QString())
{
    if (error) *error = Not_Well_Formed_At(text.path, reason, text.Line(offset)) + hint;
    return false;
}

namespace {
// A buffer the parser takes over: files are read straight into it, no second copy.
struct Parser_Buffer {
    void *data = nullptr;
    std::size_t size = 0;

    std::string_view Bytes() const { return {static_cast<const char *>(data), size}; }
    bool Allocate(std::size_t n)
    {
        // pugixml's own allocator is used so that load_buffer_inplace_own can later free the
        // buffer. An empty file still gets one byte, so a null result means only that allocation
        // failed.
        data = pugi::get_memory_allocation_function()(n > 0 ? n : 1);
        size = n;
        return data != nullptr;
    }
    void Free()
    {
        if (data) pugi::get_memory_deallocation_function()(data);
        data = nullptr;
    }
};
} // namespace

static bool Read_File(const QString &path, Parser_Buffer &buffer, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Cannot_Read(path, file, error);
    // A negative size is read as 0, so a size that cannot be determined yields an empty buffer.
    if (!buffer.Allocate(std::size_t(std::max<qint64>(file.size(), 0)))) {
        if (error) *error = Native(path) + QStringLiteral(": too large to load");
        return false;
    }
    // A short read frees the buffer and is reported as an unreadable file.
    if (file.read(static_cast<char *>(buffer.data), qint64(buffer.size)) == qint64(buffer.size)) return true;
    buffer.Free();
    return Cannot_Read(path, file, error);
}

// An encoding the parser cannot read, or one it would not check, is turned into UTF-8 first.
static bool To_Parser_Encoding(Parsed_Text &text, Parser_Buffer &buffer, pugi::xml_encoding &encoding, QString *error)
{
    const QString &path = text.path;
    const QByteArray foreign = Foreign_Xml_Encoding(buffer.Bytes());
    // Undeclared, UTF-8 and Latin-1 files are parsed as they are, with the encoding left for the
    // parser to detect.
    if (foreign.isEmpty()) return true;
    QByteArray &utf8 = text.converted;
    const Conversion done = Foreign_To_Utf8(buffer.Bytes(), foreign, utf8);
    // The original bytes are no longer needed; the converted text stays in text.converted for
    // counting lines.
    buffer.Free();
    if (done != Conversion::Done) {
        const QString name = QString::fromLatin1(foreign);
        if (error)
            *error = Native(path) + (done == Conversion::Unknown_Encoding
                                         ? QStringLiteral(": the encoding \"%1\" is not known").arg(name)
                                         : QStringLiteral(": the text is not valid %1").arg(name));
        return false;
    }
    if (!buffer.Allocate(std::size_t(utf8.size()))) {
        if (error) *error = Native(path) + QStringLiteral(": too large to load");
        return false;
    }
    std::memcpy(buffer.data, utf8.constData(), buffer.size);
    // The parser is told that the new bytes are UTF-8 instead of detecting an encoding from them.
    encoding = pugi::encoding_utf8;
    return true;
}

// Broken UTF-8 would reach the images as replacement characters.
static bool Valid_Text(const Parsed_Text &text, Parser_Buffer &buffer, QString *error)
{
    // Converted text was already checked by the decoder, and bytes the parser reads as Latin-1 or
    // as wide units need no UTF-8 check.
    if (!text.converted.isNull() || !Parser_Reads_As_Utf8(buffer.Bytes())) return true;
    const std::ptrdiff_t bad = Invalid_Utf8_At(buffer.Bytes());
    if (bad < 0) return true;
    buffer.Free();
    return Not_Well_Formed(text, QStringLiteral("a byte that is not UTF-8 (declare the file's encoding, or save it as UTF-8)"),
                           bad, error);
}

// Where the text ends, blanks after it not counted.
static std::size_t Text_End(std::string_view bytes)
{
    std::size_t n = bytes.size();
    while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\t' || bytes[n - 1] == '\n' || bytes[n - 1] == '\r')) --n;
    return n;
}

// The parser's reason, put in the engineer's terms where it can be: an empty
// file reads as a bare syntax error.
static QString Parse_Fault(const pugi::xml_parse_result &result, std::size_t textEnd)
{
    if (result.status != pugi::status_no_document_element) return QString::fromUtf8(result.description());
    return textEnd == 0 ? QStringLiteral("the file is empty") : QStringLiteral("no root element");
}

// A file that stops short (a copy cut off) fails at its very end.
static QString Cut_Off_Hint(const pugi::xml_parse_result &result, std::size_t textEnd, bool bytesAreOffsets)
{
    // The hint is given only when offsets count these bytes, the fault is not a missing root, and
    // the offset reaches the last non-blank byte. With textEnd 100, an offset of 99 gets the hint
    // and 98 does not.
    if (!bytesAreOffsets || result.status == pugi::status_no_document_element || textEnd == 0 ||
        std::size_t(result.offset) + 1 < textEnd)
        return QString();
    return QStringLiteral("; the file ends there (is it cut off?)");
}

static bool Parse_Whole(const Parsed_Text &text, pugi::xml_document &doc, Parser_Buffer buffer, unsigned options,
                        pugi::xml_encoding encoding, QString *error)
{
    // Stray text and the text end are measured before parsing, because the parse rewrites the
    // bytes in place.
    const std::ptrdiff_t stray = Xml_Stray_Text(buffer.Bytes());
    const std::size_t textEnd = Text_End(buffer.Bytes());
    // When the parser decodes the bytes into another form itself, its offsets may not count these
    // bytes, so no cut-off hint is drawn from them.
    const bool bytesAreOffsets = encoding == pugi::encoding_utf8 || Parser_Reads_As_Utf8(buffer.Bytes());
    // doc takes over the buffer and frees it with pugixml's deallocator, so no caller frees it
    // after this call.
    const pugi::xml_parse_result result = doc.load_buffer_inplace_own(buffer.data, buffer.size, options, encoding);
    if (!result)
        return Not_Well_Formed(text, Parse_Fault(result, textEnd), result.offset, error,
                               Cut_Off_Hint(result, textEnd, bytesAreOffsets));
    if (stray >= 0) return Not_Well_Formed(text, QStringLiteral("text outside the root element"), stray, error);
    // Any second root element is reported at the parser's offset for that node.
    if (const pugi::xml_node second = Second_Root_Element(doc))
        return Not_Well_Formed(text, QStringLiteral("a second root element"), second.offset_debug(), error);
    return true;
}

static bool Load_Read(Parsed_Text &text, Parser_Buffer buffer, pugi::xml_document &doc, QString *error,
                      unsigned options)
{
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (!To_Parser_Encoding(text, buffer, encoding, error) || !Valid_Text(text, buffer, error)) return false;
    if (Parse_Whole(text, doc, buffer, options, encoding, error)) return true;
    doc.reset(); // a failed load keeps nothing
    return false;
}

bool Load_Xml_File(const QString &path, pugi::xml_document &doc, QString *error, unsigned options)
{
    // Resetting first means every failure, even one before parsing, leaves doc empty.
    doc.reset();
    Parser_Buffer buffer;
    Parsed_Text text{path, {}};
    return Read_File(path, buffer, error) && Load_Read(text, buffer, doc, error, options);
}

bool Load_Xml_Bytes(const QString &path, const QByteArray &bytes, pugi::xml_document &doc, QString *error,
                    unsigned options)
{
    doc.reset();
    Parser_Buffer buffer;
    if (!buffer.Allocate(std::size_t(bytes.size()))) {
        if (error) *error = Native(path) + QStringLiteral(": too large to load");
        return false;
    }
    std::memcpy(buffer.data, bytes.constData(), buffer.size);
    // original points at the caller's bytes for line counting, so they must stay alive until the
    // load returns.
    Parsed_Text text{path, {}, &bytes};
    return Load_Read(text, buffer, doc, error, options);
}

bool Load_Xml_File_If_Exists(const QString &path, pugi::xml_document &doc, bool *exists, QString *error,
                             unsigned options)
{
    doc.reset();
    const QFileInfo info(path);
    if (exists) *exists = info.exists();
    // A missing path succeeds and leaves doc empty; callers tell the two cases apart by *exists.
    if (!info.exists()) return true;
    // A folder in the file's place is not a missing file: the build would go
    // on with defaults as if the user had never saved anything.
    if (!info.isFile()) {
        if (error) *error = Native(path) + QStringLiteral(": not a file");
        return false;
    }
    return Load_Xml_File(path, doc, error, options);
}

pugi::xml_node Root_Element(const pugi::xml_document &doc) { return doc.document_element(); }

QString Xml_To_QString(const pugi::char_t *text)
{
    if (!text) return {};
    // pugi::char_t is either one byte of UTF-8 or a wchar_t, depending on how pugixml is built.
    if constexpr (sizeof(pugi::char_t) == 1)
        return QString::fromUtf8(reinterpret_cast<const char *>(text));
    else
        return QString::fromWCharArray(reinterpret_cast<const wchar_t *>(text));
}

std::string_view Xml_Trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// m_text starts at the element's own value, which is the first piece when the text is embedded in
// the element.
Xml_Whole_Text::Xml_Whole_Text(pugi::xml_node element) : m_text(element.value())
{
    // The first piece may be kept in the element itself (embedded text).
    bool joining = false;
    for (pugi::xml_node ch = element.first_child(); ch; ch = ch.next_sibling()) {
        const pugi::xml_node_type type = ch.type();
        if (type != pugi::node_pcdata && type != pugi::node_cdata) continue;
        // The first text piece is used where it lies, without a copy. Only a second piece starts
        // m_joined: "ab" followed by a CDATA "cd" becomes "abcd".
        if (!*m_text && !joining) {
            m_text = ch.value();
            continue;
        }
        if (!joining) m_joined = m_text;
        joining = true;
        m_joined += ch.value();
    }
    // m_text then points into m_joined, so the text lives only as long as this object.
    if (joining) m_text = m_joined.c_str();
}

QString Xml_Element_Text(pugi::xml_node element)
{
    const Xml_Whole_Text text(element);
    // An element without text yields a null QString, not an empty string built from "".
    return *text.get() ? Xml_To_QString(text) : QString();
}

Xml_String Xml_From_QString(const QString &text)
{
    if constexpr (sizeof(pugi::char_t) == 1) {
        const QByteArray utf8 = text.toUtf8();
        return Xml_String(reinterpret_cast<const pugi::char_t *>(utf8.constData()), std::size_t(utf8.size()));
    } else {
        const std::wstring wide = text.toStdWString();
        return Xml_String(reinterpret_cast<const pugi::char_t *>(wide.data()), wide.size());
    }
}

namespace detail {

std::optional<std::int32_t> Xml_Integer_General(const pugi::char_t *text)
{
    // A null text is read as "", which leaves the result to the integer-text rule for empty input.
    if constexpr (sizeof(pugi::char_t) == 1)
        return Parse_Integer_Text(std::string_view(reinterpret_cast<const char *>(text ? text : "")));
    else
        return Parse_Integer_Text(Xml_Text_View(text).view());
}

std::optional<std::int64_t> Xml_Integer64_General(const pugi::char_t *text)
{
    if constexpr (sizeof(pugi::char_t) == 1)
        return Parse_Integer_Text64(std::string_view(reinterpret_cast<const char *>(text ? text : "")));
    else
        return Parse_Integer_Text64(Xml_Text_View(text).view());
}

} // namespace detail

// The parser itself converts the value, so the rules are exactly the default
// parse's. A raw value holds at most one of the two quote characters.
Xml_String Xml_Cooked_Attribute(const pugi::char_t *raw)
{
    const Xml_String text = raw ? raw : Xml_String();
    // The quote chosen is one the raw value does not contain, so `say "hi"` is wrapped in single
    // quotes.
    const pugi::char_t quote = text.find('"') == Xml_String::npos ? '"' : '\'';
    const Xml_String element = Xml_String(PUGIXML_TEXT("<a v=")) + quote + text + quote + PUGIXML_TEXT("/>");
    pugi::xml_document doc;
    // When the wrapped value does not parse, the raw text is returned as it stands.
    if (!doc.load_buffer(element.data(), element.size() * sizeof(pugi::char_t))) return text;
    return doc.first_child().attribute(PUGIXML_TEXT("v")).value();
}

Xml_Text_View::Xml_Text_View(const pugi::char_t *text)
{
    static const pugi::char_t empty[1] = {0};
    if (!text) text = empty;
    int n = 0;
    bool ascii = true;
    // Up to 64 ASCII characters are widened into m_short. A 65th character or any non-ASCII one
    // falls back to a full conversion into m_long, so "1234" becomes a four-character view over
    // m_short.
    for (; text[n] != 0; ++n) {
        if (n == Short || unsigned(text[n]) > 0x7F) {
            ascii = false;
            break;
        }
        m_short[n] = char16_t(text[n]);
    }
    if (ascii) {
        m_view = QStringView(m_short, n);
    } else {
        m_long = Xml_To_QString(text);
        m_view = QStringView(m_long);
    }
}

} // namespace qx
