#include "common/XmlText.h"

#include "common/IntegerText.h"

namespace qx {

QString Xml_To_QString(const pugi::char_t *text)
{
    if (!text) return {};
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

Xml_Whole_Text::Xml_Whole_Text(pugi::xml_node element) : m_text(element.value())
{
    // The first piece may be kept in the element itself (embedded text).
    bool joining = false;
    for (pugi::xml_node ch = element.first_child(); ch; ch = ch.next_sibling()) {
        const pugi::xml_node_type type = ch.type();
        if (type != pugi::node_pcdata && type != pugi::node_cdata) continue;
        if (!*m_text && !joining) {
            m_text = ch.value();
            continue;
        }
        if (!joining) m_joined = m_text;
        joining = true;
        m_joined += ch.value();
    }
    if (joining) m_text = m_joined.c_str();
}

QString Xml_Element_Text(pugi::xml_node element)
{
    const Xml_Whole_Text text(element);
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

namespace {

// Nearly every number in the table files is up to nine decimal digits or
// "0x" with up to eight hex digits. Those always pass the integer-text rule,
// so they are read without its general path; the rest go through it.
// bits: the value of the digits; returns false when the text is not that simple.
bool Simple_Hex(const pugi::char_t *digits, std::uint32_t &bits)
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

bool Simple_Decimal(const pugi::char_t *digits, std::uint32_t &bits)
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

} // namespace

bool Xml_Plain_Number(const pugi::char_t *s, std::uint32_t &bits)
{
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return Simple_Hex(s + 2, bits);
    return Simple_Decimal(s, bits);
}

std::optional<std::int32_t> Xml_Integer(const pugi::char_t *text)
{
    std::uint32_t bits;
    if (text && Xml_Plain_Number(text, bits)) return std::int32_t(bits);
    if constexpr (sizeof(pugi::char_t) == 1)
        return Parse_Integer_Text(std::string_view(reinterpret_cast<const char *>(text ? text : "")));
    else
        return Parse_Integer_Text(Xml_Text_View(text).view());
}

std::optional<std::int64_t> Xml_Integer64(const pugi::char_t *text)
{
    std::uint32_t bits;
    if (text && Xml_Plain_Number(text, bits)) return std::int64_t(bits);
    if constexpr (sizeof(pugi::char_t) == 1)
        return Parse_Integer_Text64(std::string_view(reinterpret_cast<const char *>(text ? text : "")));
    else
        return Parse_Integer_Text64(Xml_Text_View(text).view());
}

// The parser itself converts the value, so the rules are exactly the default
// parse's. A raw value holds at most one of the two quote characters.
Xml_String Xml_Cooked_Attribute(const pugi::char_t *raw)
{
    const Xml_String text = raw ? raw : Xml_String();
    const pugi::char_t quote = text.find('"') == Xml_String::npos ? '"' : '\'';
    const Xml_String element = Xml_String(PUGIXML_TEXT("<a v=")) + quote + text + quote + PUGIXML_TEXT("/>");
    pugi::xml_document doc;
    if (!doc.load_buffer(element.data(), element.size() * sizeof(pugi::char_t))) return text;
    return doc.first_child().attribute(PUGIXML_TEXT("v")).value();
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
