/*
 * Turns the texts of the master file into the numbers and bytes of the EtherCAT region. The small
 * helpers map a null text to the empty text, trim blanks and upper-case in ASCII only, compare
 * exactly with an ASCII word, and read one hex digit. Each reader falls back to its default when
 * the text cannot be read.
 */
#include "image/EtherCATReadRules.h"

#include "common/XmlText.h"

#include <QString>
#include <cstring>

namespace qx::image {
namespace {

const pugi::char_t *Or_Empty(const pugi::char_t *text)
{
    // Static, so the pointer stays valid after the function returns.
    static const pugi::char_t empty[1] = {0};
    return text ? text : empty;
}

// Blanks and control characters, as the file's writer may leave them.
template <typename Char>
bool Is_Blank(Char c)
{
    // Through unsigned, a byte above 0x7F held in a signed char counts as large, never as blank.
    return unsigned(c) <= 0x20;
}

// The text without blanks around it, upper-cased in ASCII only: the codes
// compared with it are ASCII, and no other letter may turn into one of them.
Xml_String Trimmed_Upper(const pugi::char_t *text, bool trim)
{
    Xml_String s(Or_Empty(text));
    std::size_t from = 0, to = s.size();
    if (trim) {
        while (from < to && Is_Blank(s[from])) ++from;
        while (to > from && Is_Blank(s[to - 1])) --to;
    }
    s = s.substr(from, to - from);
    for (pugi::char_t &c : s)
        if (c >= 'a' && c <= 'z') c = pugi::char_t(c - 'a' + 'A');
    return s;
}

bool Equals(const Xml_String &s, const char *ascii)
{
    std::size_t i = 0;
    for (; ascii[i] != 0; ++i)
        if (i >= s.size() || s[i] != pugi::char_t(ascii[i])) return false;
    return i == s.size();
}

int Hex_Digit(char16_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::int32_t Read_Plain(const pugi::char_t *text, std::int32_t def) { return Xml_Integer(Or_Empty(text)).value_or(def); }

std::int32_t Read_Hex_Marked(const pugi::char_t *text, std::int32_t def)
{
    text = Or_Empty(text);
    bool marked = false;
    // The whole text is scanned, so a "#" anywhere switches to the marked path.
    for (const pugi::char_t *p = text; *p; ++p) marked = marked || *p == '#';
    if (!marked) return Read_Plain(text, def);
    Xml_String fixed(text);
    for (std::size_t i = 0; i + 1 < fixed.size(); ++i)
        if (fixed[i] == '#' && (fixed[i + 1] == 'x' || fixed[i + 1] == 'X')) fixed[i] = '0';
    return Read_Plain(fixed.c_str(), def);
}

std::int32_t Read_True_Or_Integer(const pugi::char_t *text)
{
    if (Equals(Trimmed_Upper(text, true), "TRUE")) return 1;
    // The plain rule gets the original text, not the trimmed, upper-cased one.
    return Read_Plain(text, 0);
}

bool Read_Flag(const pugi::char_t *text)
{
    text = Or_Empty(text);
    // Nothing else counts as on: " 1", "01" and "true" are all off.
    return text[0] == '1' && text[1] == 0;
}

std::uint8_t Type_Code(const pugi::char_t *datatype)
{
    static constexpr const char *names[] = {"BIT", "SINT", "INT", "DINT", "USINT", "UINT", "UDINT", "FLOAT32", "STRING"};
    // Not trimmed, unlike Access_Code: " INT" matches no name and gives 1.
    const Xml_String upper = Trimmed_Upper(datatype, false);
    // A code is its name's position in the list plus one, so "INT" at index 2 gives 3.
    for (std::uint8_t code = 1; code <= 9; ++code)
        if (Equals(upper, names[code - 1])) return code;
    return 1;
}

std::uint8_t Access_Code(const pugi::char_t *access)
{
    const Xml_String upper = Trimmed_Upper(access, true);
    if (Equals(upper, "RO")) return 2;
    if (Equals(upper, "WO")) return 1;
    return 3;
}

std::int32_t Read_Bit_Length(const pugi::char_t *text) { return Read_Plain(Trimmed_Upper(text, false).c_str(), 8); }

QByteArray Init_Data(const pugi::char_t *text)
{
    const Xml_Text_View view(Or_Empty(text));
    const QStringView s = view.view();
    const qsizetype odd = s.size() % 2;
    QByteArray data(s.size() / 2 + odd, '\0');
    for (qsizetype k = 0; k < data.size(); ++k) {
        // With an odd length the first pair is "0" and the first character.
        const qsizetype second = 2 * k + 1 - odd;
        const int high = second == 0 ? 0 : Hex_Digit(s[second - 1].unicode());
        const int low = Hex_Digit(s[second].unicode());
        // A pair with a non-hex digit keeps the zero the array was filled with.
        if (high >= 0 && low >= 0) data[k] = char(high * 16 + low);
    }
    return data;
}

QByteArray Eds_File_Text(const pugi::char_t *text)
{
    // As a QString, each character is one UTF-16 unit, trimmed by the same blank rule as above.
    const QString s = Xml_To_QString(Or_Empty(text));
    qsizetype from = 0, to = s.size();
    while (from < to && Is_Blank(s[from].unicode())) ++from;
    while (to > from && Is_Blank(s[to - 1].unicode())) --to;
    QByteArray bytes(to - from, '\0');
    // Only the low byte is kept, so U+0141 becomes 0x41.
    for (qsizetype i = from; i < to; ++i) bytes[i - from] = char(s[i].unicode() & 0xFF);
    return bytes;
}

} // namespace qx::image
