#include "common/XmlEncoding.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstring>

namespace qx {
namespace {

// Encodings named the parser reads itself, lower case. UTF-16 and UTF-32 files
// are told by their bytes, whatever their declaration says.
bool Parser_Reads(const QByteArray &name)
{
    static const char *const own[] = {"utf-8", "utf8", "iso-8859-1", "latin1", "us-ascii", "ascii"};
    for (const char *n : own)
        if (name == n) return true;
    return name.startsWith("utf-16") || name.startsWith("utf-32") || name.startsWith("ucs-");
}

// The encoding an XML declaration at the very start names, lower case; empty
// when there is none. A byte-order mark, or a file in two- or four-byte
// units, has no such declaration: its bytes decide.
QByteArray Declared_Encoding(std::string_view bytes)
{
    if (bytes.size() < 6 || bytes.substr(0, 5) != "<?xml") return {};
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string_view::npos) return {};
    const std::size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) return {};
    return QByteArray(declaration.data() + open + 1, qsizetype(close - open - 1)).trimmed().toLower();
}

// The encoding of a file in two- or four-byte units, told by its byte-order
// mark or by the units of its first '<'; empty for any other file. UTF-32
// comes first: its marks begin like UTF-16's.
QByteArray Wide_Encoding(std::string_view bytes)
{
    static const struct {
        std::string_view start;
        const char *name;
    } marks[] = {{{"\0\0\xFE\xFF", 4}, "UTF-32BE"}, {{"\xFF\xFE\0\0", 4}, "UTF-32LE"},
                 {{"\0\0\0<", 4}, "UTF-32BE"},     {{"<\0\0\0", 4}, "UTF-32LE"},
                 {"\xFE\xFF", "UTF-16BE"},          {"\xFF\xFE", "UTF-16LE"},
                 {{"\0<", 2}, "UTF-16BE"},           {{"<\0", 2}, "UTF-16LE"}};
    for (const auto &m : marks)
        if (bytes.substr(0, m.start.size()) == m.start) return m.name;
    return {};
}

// Length of the UTF-8 sequence at p[0], or 0 when it is not one (RFC 3629).
std::size_t Sequence_Length(const unsigned char *p, std::size_t left)
{
    const unsigned char c = p[0];
    std::size_t len = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3;
    else if (c >= 0xF0 && c <= 0xF4) len = 4;
    if (len == 0 || len > left) return 0;
    if (c == 0xE0) low = 0xA0;  // overlong
    if (c == 0xED) high = 0x9F; // surrogates
    if (c == 0xF0) low = 0x90;  // overlong
    if (c == 0xF4) high = 0x8F; // above U+10FFFF
    if (p[1] < low || p[1] > high) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return len;
}

} // namespace

QByteArray Foreign_Xml_Encoding(std::string_view bytes)
{
    if (QByteArray wide = Wide_Encoding(bytes); !wide.isEmpty()) return wide;
    const QByteArray name = Declared_Encoding(bytes);
    return name.isEmpty() || Parser_Reads(name) ? QByteArray() : name;
}

bool Parser_Reads_As_Utf8(std::string_view bytes)
{
    if (!Wide_Encoding(bytes).isEmpty()) return false;
    // Any other name, "UTF-16" over single bytes included, is read as UTF-8.
    const QByteArray name = Declared_Encoding(bytes);
    return name != "iso-8859-1" && name != "latin1";
}

std::ptrdiff_t Invalid_Utf8_At(std::string_view bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Plain ASCII, the bulk of every file: 32 bytes a step.
        while (i + 32 <= n) {
            std::uint64_t w[4];
            std::memcpy(w, p + i, 32);
            if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) != 0) break;
            i += 32;
        }
        if (i == n) break;
        std::uint64_t eight = 0;
        if (i + 8 <= n && (std::memcpy(&eight, p + i, 8), (eight & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = Sequence_Length(p + i, n - i);
        if (len == 0) return std::ptrdiff_t(i);
        i += len;
    }
    return -1;
}

Conversion Foreign_To_Utf8(std::string_view bytes, const QByteArray &encoding, QByteArray &utf8)
{
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) return Conversion::Unknown_Encoding;
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // The decoder lets a lone surrogate through; UTF-8 would carry it as '?'.
    if (decoder.hasError() || !text.isValidUtf16()) return Conversion::Broken_Text;
    utf8 = text.toUtf8();
    return Conversion::Done;
}

} // namespace qx
