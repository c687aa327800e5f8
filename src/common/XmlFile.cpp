#include "common/XmlFile.h"

#include "common/IntegerText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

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
    const QByteArray data = file.read(offset < 0 ? 0 : offset);
    return Line_Of_Offset(data.constData(), std::size_t(data.size()), offset);
}

bool Load_Xml_File(const QString &path, pugi::xml_document &doc, QString *error, unsigned options)
{
    doc.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Cannot_Read(path, file, error);
    // Read straight into a buffer the document takes over: no second copy.
    const qint64 size = file.size();
    void *buffer = pugi::get_memory_allocation_function()(std::size_t(size > 0 ? size : 1));
    if (!buffer) {
        if (error) *error = Native(path) + QStringLiteral(": too large to load");
        return false;
    }
    if (file.read(static_cast<char *>(buffer), size) != size) {
        pugi::get_memory_deallocation_function()(buffer);
        return Cannot_Read(path, file, error);
    }
    const pugi::xml_parse_result result = doc.load_buffer_inplace_own(buffer, std::size_t(size), options);
    if (result) return true;
    doc.reset();
    if (error)
        *error = Native(path) + QStringLiteral(": not well-formed XML: %1 at line %2")
                                    .arg(QString::fromUtf8(result.description()))
                                    .arg(Line_In_File(path, result.offset));
    return false;
}

bool Load_Xml_File_If_Exists(const QString &path, pugi::xml_document &doc, bool *exists, QString *error,
                             unsigned options)
{
    doc.reset();
    const bool there = QFileInfo(path).isFile();
    if (exists) *exists = there;
    if (!there) return true;
    return Load_Xml_File(path, doc, error, options);
}

pugi::xml_node Root_Element(const pugi::xml_document &doc) { return doc.document_element(); }

QString Xml_To_QString(const pugi::char_t *text)
{
    if (!text) return {};
    if constexpr (sizeof(pugi::char_t) == 1)
        return QString::fromUtf8(reinterpret_cast<const char *>(text));
    else
        return QString::fromWCharArray(reinterpret_cast<const wchar_t *>(text));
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

// Nearly every number in the table files is up to nine decimal digits or
// "0x" with up to eight hex digits. Those always pass the integer-text rule,
// so they are read here without its general path; the rest go through it.
// bits: the value of the digits; returns false when the text is not that simple.
static bool Simple_Hex(const pugi::char_t *digits, std::uint32_t &bits)
{
    std::uint32_t v = 0;
    int i = 0;
    for (; i < 8; ++i) {
        const unsigned c = unsigned(digits[i]);
        unsigned d = c - '0';
        if (d > 9u) {
            d = (c | 0x20u) - 'a';
            if (d > 5u) break;
            d += 10;
        }
        v = v * 16 + d;
    }
    if (i == 0 || digits[i] != 0) return false;
    bits = v;
    return true;
}

static bool Simple_Decimal(const pugi::char_t *digits, std::uint32_t &bits)
{
    std::uint32_t v = 0;
    int i = 0;
    for (; i < 9; ++i) {
        const unsigned d = unsigned(digits[i]) - '0';
        if (d > 9u) break;
        v = v * 10 + d;
    }
    if (i == 0 || digits[i] != 0) return false;
    bits = v;
    return true;
}

static bool Simple_Number(const pugi::char_t *s, std::uint32_t &bits)
{
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return Simple_Hex(s + 2, bits);
    return Simple_Decimal(s, bits);
}

std::optional<std::int32_t> Xml_Integer(const pugi::char_t *text)
{
    std::uint32_t bits;
    if (text && Simple_Number(text, bits)) return std::int32_t(bits);
    if constexpr (sizeof(pugi::char_t) == 1)
        return Parse_Integer_Text(std::string_view(reinterpret_cast<const char *>(text ? text : "")));
    else
        return Parse_Integer_Text(Xml_Text_View(text).view());
}

std::optional<std::int64_t> Xml_Integer64(const pugi::char_t *text)
{
    std::uint32_t bits;
    if (text && Simple_Number(text, bits)) return std::int64_t(bits);
    if constexpr (sizeof(pugi::char_t) == 1)
        return Parse_Integer_Text64(std::string_view(reinterpret_cast<const char *>(text ? text : "")));
    else
        return Parse_Integer_Text64(Xml_Text_View(text).view());
}

Xml_Text_View::Xml_Text_View(const pugi::char_t *text)
{
    static const pugi::char_t empty[1] = {0};
    if (!text) text = empty;
    int n = 0;
    bool ascii = true;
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
