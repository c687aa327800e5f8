#include "common/XmlLoad.h"

#include "common/XmlEncoding.h"
#include "common/XmlStructure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {

namespace {
// Line breaks in n bytes. Every file read is counted, so in a form compilers
// turn into vector instructions: a byte per place of sixteen, summed before
// it can overflow.
std::uint64_t Count_Newlines(const char *p, std::size_t n)
{
    std::uint64_t count = 0;
    while (n > 0) {
        const std::size_t m = std::min<std::size_t>(n, 255 * 16);
        unsigned char lanes[16] = {};
        std::size_t i = 0;
        for (; i + 16 <= m; i += 16)
            for (int b = 0; b < 16; ++b) lanes[b] += p[i + b] == '\n';
        for (; i < m; ++i) count += p[i] == '\n';
        for (const unsigned char lane : lanes) count += lane;
        p += m;
        n -= m;
    }
    return count;
}
} // namespace

int Line_Of_Offset(const char *data, std::size_t size, std::ptrdiff_t offset)
{
    const std::size_t end = std::min<std::size_t>(size, offset < 0 ? 0 : std::size_t(offset));
    return 1 + int(Count_Newlines(data, end));
}

static QString Native(const QString &path) { return QDir::toNativeSeparators(path); }

static bool Fail(QString *error, const QString &why)
{
    if (error) *error = why;
    return false;
}

static bool Cannot_Read(const QString &path, const QFile &file, QString *error)
{
    return Fail(error, Native(path) + QStringLiteral(": cannot be read: ") + file.errorString());
}

QString Xml_Size_Fault(const QString &path, qint64 size, qint64 maxBytes)
{
    if (size <= maxBytes) return QString();
    return Native(path) + QStringLiteral(": too large to load: %1 bytes, the limit is %2 bytes").arg(size).arg(maxBytes);
}

QString Xml_Out_Of_Memory_Fault(const QString &path) { return Native(path) + QStringLiteral(": too large to load"); }

// Line breaks in the file from one offset to another, read a piece at a time;
// -1 when it cannot be opened. A file cut shorter since counts what is left.
static qint64 Newlines_In_File(const QString &path, qint64 from, qint64 to)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || (from > 0 && !file.seek(from))) return -1;
    std::vector<char> piece(std::size_t(64) << 10);
    qint64 count = 0;
    while (from < to) {
        const qint64 got = file.read(piece.data(), std::min<qint64>(qint64(piece.size()), to - from));
        if (got <= 0) break;
        count += qint64(Count_Newlines(piece.data(), std::size_t(got)));
        from += got;
    }
    return count;
}

static QString Not_Well_Formed_At(const QString &path, const QString &reason, qint64 line)
{
    return Native(path) + QStringLiteral(": not well-formed XML: %1 at line %2").arg(reason).arg(line);
}

QString Not_Well_Formed_Text(const QString &path, const QString &reason, std::ptrdiff_t offset)
{
    const qint64 breaks = Newlines_In_File(path, 0, offset < 0 ? 0 : qint64(offset));
    return Not_Well_Formed_At(path, reason, breaks < 0 ? 0 : 1 + breaks);
}

namespace {
// The line breaks before each block of a file, counted as it is read. The
// parser works on the bytes in place and changes them (a line break ending a
// name becomes its end mark), so after a failed parse they cannot be counted
// again; only the failing block is read once more, from the file.
struct Line_Tally {
    static constexpr qint64 Block = qint64(64) << 10;
    std::vector<std::uint64_t> before;
    qint64 size = 0;

    qint64 Line(const QString &path, std::ptrdiff_t offset) const
    {
        const qint64 at = std::clamp<qint64>(offset, 0, size);
        if (before.empty()) return 1;
        const std::size_t k = std::min(std::size_t(at / Block), before.size() - 1);
        const qint64 inBlock = Newlines_In_File(path, qint64(k) * Block, at);
        return 1 + qint64(before[k]) + std::max<qint64>(inBlock, 0);
    }
};

// What the parser read: the file itself, or the UTF-8 text converted from it,
// whose offsets are not the file's.
struct Parsed_Text {
    QString path;
    QByteArray converted; // null: the file was parsed as it is
    const QByteArray *original = nullptr; // the file's bytes when they were read before
    Line_Tally tally; // else how the file was read

    qint64 Line(std::ptrdiff_t offset) const
    {
        const QByteArray *counted = !converted.isNull() ? &converted : original;
        if (!counted) return tally.Line(path, offset);
        return Line_Of_Offset(counted->constData(), std::size_t(counted->size()), offset);
    }
};
} // namespace

static bool Not_Well_Formed(const Parsed_Text &text, const QString &reason, std::ptrdiff_t offset, QString *error,
                            const QString &hint = QString())
{
    return Fail(error, Not_Well_Formed_At(text.path, reason, text.Line(offset)) + hint);
}

namespace {
// A buffer the parser takes over: files are read straight into it, no second
// copy. Freed here unless handed to the parser.
class Parser_Buffer {
public:
    Parser_Buffer() = default;
    Parser_Buffer(const Parser_Buffer &) = delete;
    Parser_Buffer &operator=(const Parser_Buffer &) = delete;
    ~Parser_Buffer() { Free(); }

    char *data() const { return static_cast<char *>(m_data); }
    std::size_t size() const { return m_size; }
    std::string_view Bytes() const { return {data(), m_size}; }
    bool Allocate(std::size_t n)
    {
        Free();
        m_data = pugi::get_memory_allocation_function()(n > 0 ? n : 1);
        m_size = m_data ? n : 0;
        return m_data != nullptr;
    }
    void Free()
    {
        if (m_data) pugi::get_memory_deallocation_function()(m_data);
        m_data = nullptr;
        m_size = 0;
    }
    // The parser frees it from now on.
    void *Release() { return std::exchange(m_data, nullptr); }

private:
    void *m_data = nullptr;
    std::size_t m_size = 0;
};
} // namespace

// Reads the whole file in pieces, counting the line breaks of each block on
// the way while its bytes are at hand.
static bool Read_File(const QString &path, qint64 maxBytes, Parser_Buffer &buffer, Line_Tally &tally, QString *error)
{
    constexpr qint64 Piece = 16 * Line_Tally::Block;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Cannot_Read(path, file, error);
    const qint64 size = std::max<qint64>(file.size(), 0);
    if (size > maxBytes) return Fail(error, Xml_Size_Fault(path, size, maxBytes));
    if (!buffer.Allocate(std::size_t(size))) return Fail(error, Xml_Out_Of_Memory_Fault(path));
    tally.size = size;
    tally.before.reserve(std::size_t(size / Line_Tally::Block + 1));
    std::uint64_t lines = 0;
    for (qint64 done = 0; done < size;) {
        const qint64 n = std::min(Piece, size - done);
        if (file.read(buffer.data() + done, n) != n) {
            buffer.Free();
            return Cannot_Read(path, file, error);
        }
        for (qint64 b = done; b < done + n; b += Line_Tally::Block) {
            tally.before.push_back(lines);
            lines += Count_Newlines(buffer.data() + b, std::size_t(std::min(Line_Tally::Block, done + n - b)));
        }
        done += n;
    }
    return true;
}

// An encoding the parser cannot read, or one it would not check, is turned into UTF-8 first.
static bool To_Parser_Encoding(Parsed_Text &text, Parser_Buffer &buffer, pugi::xml_encoding &encoding, QString *error)
{
    const QString &path = text.path;
    const QByteArray foreign = Foreign_Xml_Encoding(buffer.Bytes());
    if (foreign.isEmpty()) return true;
    QByteArray &utf8 = text.converted;
    const Conversion done = Foreign_To_Utf8(buffer.Bytes(), foreign, utf8);
    buffer.Free();
    if (done != Conversion::Done) {
        const QString name = QString::fromLatin1(foreign);
        return Fail(error, Native(path) + (done == Conversion::Unknown_Encoding
                                               ? QStringLiteral(": the encoding \"%1\" is not known").arg(name)
                                               : QStringLiteral(": the text is not valid %1").arg(name)));
    }
    if (!buffer.Allocate(std::size_t(utf8.size()))) return Fail(error, Xml_Out_Of_Memory_Fault(path));
    std::memcpy(buffer.data(), utf8.constData(), buffer.size());
    encoding = pugi::encoding_utf8;
    return true;
}

// Broken UTF-8 would reach the images as replacement characters.
static bool Valid_Text(const Parsed_Text &text, Parser_Buffer &buffer, QString *error)
{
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
    if (!bytesAreOffsets || result.status == pugi::status_no_document_element || textEnd == 0 ||
        std::size_t(result.offset) + 1 < textEnd)
        return QString();
    return QStringLiteral("; the file ends there (is it cut off?)");
}

static bool Parse_Whole(const Parsed_Text &text, pugi::xml_document &doc, Parser_Buffer &buffer, unsigned options,
                        pugi::xml_encoding encoding, QString *error)
{
    const std::ptrdiff_t stray = Xml_Stray_Text(buffer.Bytes());
    const std::size_t textEnd = Text_End(buffer.Bytes());
    const bool bytesAreOffsets = encoding == pugi::encoding_utf8 || Parser_Reads_As_Utf8(buffer.Bytes());
    const std::size_t size = buffer.size();
    const pugi::xml_parse_result result = doc.load_buffer_inplace_own(buffer.Release(), size, options, encoding);
    // Nodes the memory had no room for: the parser stopped there, yet the text is not at fault.
    if (result.status == pugi::status_out_of_memory) return Fail(error, Xml_Out_Of_Memory_Fault(text.path));
    if (!result)
        return Not_Well_Formed(text, Parse_Fault(result, textEnd), result.offset, error,
                               Cut_Off_Hint(result, textEnd, bytesAreOffsets));
    if (stray >= 0) return Not_Well_Formed(text, QStringLiteral("text outside the root element"), stray, error);
    if (const pugi::xml_node second = Second_Root_Element(doc))
        return Not_Well_Formed(text, QStringLiteral("a second root element"), second.offset_debug(), error);
    return true;
}

static bool Load_Read(Parsed_Text &text, Parser_Buffer &buffer, pugi::xml_document &doc, QString *error,
                      unsigned options)
{
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (!To_Parser_Encoding(text, buffer, encoding, error) || !Valid_Text(text, buffer, error)) return false;
    if (Parse_Whole(text, doc, buffer, options, encoding, error)) return true;
    doc.reset(); // a failed load keeps nothing
    return false;
}

// A load the memory does not suffice for (reading, converting or parsing a
// large file) fails like any other, instead of ending the program.
template <class Load>
static bool Within_Memory(const QString &path, pugi::xml_document &doc, QString *error, Load load)
{
    try {
        return load();
    } catch (const std::bad_alloc &) {
        doc.reset(); // frees what the parser holds before the message is made
        return Fail(error, Xml_Out_Of_Memory_Fault(path));
    }
}

bool Load_Xml_File(const QString &path, pugi::xml_document &doc, QString *error, unsigned options, qint64 maxBytes)
{
    doc.reset();
    return Within_Memory(path, doc, error, [&] {
        Parser_Buffer buffer;
        Parsed_Text text{path, {}, nullptr, {}};
        return Read_File(path, maxBytes, buffer, text.tally, error) && Load_Read(text, buffer, doc, error, options);
    });
}

bool Load_Xml_Bytes(const QString &path, const QByteArray &bytes, pugi::xml_document &doc, QString *error,
                    unsigned options, qint64 maxBytes)
{
    doc.reset();
    if (const QString tooLarge = Xml_Size_Fault(path, bytes.size(), maxBytes); !tooLarge.isEmpty())
        return Fail(error, tooLarge);
    return Within_Memory(path, doc, error, [&] {
        Parser_Buffer buffer;
        if (!buffer.Allocate(std::size_t(bytes.size()))) return Fail(error, Xml_Out_Of_Memory_Fault(path));
        std::memcpy(buffer.data(), bytes.constData(), buffer.size());
        Parsed_Text text{path, {}, &bytes, {}};
        return Load_Read(text, buffer, doc, error, options);
    });
}

bool Load_Xml_File_If_Exists(const QString &path, pugi::xml_document &doc, bool *exists, QString *error,
                             unsigned options, qint64 maxBytes)
{
    doc.reset();
    const QFileInfo info(path);
    if (exists) *exists = info.exists();
    if (!info.exists()) return true;
    // A folder in the file's place is not a missing file: the build would go
    // on with defaults as if the user had never saved anything.
    if (!info.isFile()) return Fail(error, Native(path) + QStringLiteral(": not a file"));
    return Load_Xml_File(path, doc, error, options, maxBytes);
}

pugi::xml_node Root_Element(const pugi::xml_document &doc) { return doc.document_element(); }

} // namespace qx
