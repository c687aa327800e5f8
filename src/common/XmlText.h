#pragma once
// Moving texts between pugixml's character type and the program's UTF-16
// strings, and reading numbers straight from a loaded document's texts.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <pugixml.hpp>

namespace qx {

using Xml_String = std::basic_string<pugi::char_t>;

QString Xml_To_QString(const pugi::char_t *text);

// s without the blanks and line breaks that lay it out in the file.
std::string_view Xml_Trimmed(std::string_view s);

// The element's whole text: every text and CDATA piece, joined. The parser
// splits a text where a comment or CDATA section stands inside it, and the
// usual child_value() gives only the first piece. Nothing is copied in the
// usual case of one piece. Not copyable: the text may live inside the object.
class Xml_Whole_Text {
public:
    explicit Xml_Whole_Text(pugi::xml_node element);
    Xml_Whole_Text(const Xml_Whole_Text &) = delete;
    Xml_Whole_Text &operator=(const Xml_Whole_Text &) = delete;

    const pugi::char_t *get() const { return m_text; }
    operator const pugi::char_t *() const { return m_text; }

private:
    Xml_String m_joined;
    const pugi::char_t *m_text;
};

// The same as a QString (null when the element has no text).
QString Xml_Element_Text(pugi::xml_node element);
Xml_String Xml_From_QString(const QString &text);

// True for the common plain number (up to nine decimal digits, or "0x" and
// up to eight hex digits), with its digits' value in bits.
bool Xml_Plain_Number(const pugi::char_t *s, std::uint32_t &bits);

// An XML text read with the integer-text rule, without converting it first.
std::optional<std::int32_t> Xml_Integer(const pugi::char_t *text);
std::optional<std::int64_t> Xml_Integer64(const pugi::char_t *text);

// The value the default parse gives for an attribute read raw (loaded with
// Xml_Raw_Attributes).
Xml_String Xml_Cooked_Attribute(const pugi::char_t *raw);

// A view of an XML text as UTF-16 without allocating for short ASCII texts,
// which is what numbers are. The view lives as long as this object.
class Xml_Text_View {
public:
    explicit Xml_Text_View(const pugi::char_t *text);
    Xml_Text_View(const Xml_Text_View &) = delete;
    Xml_Text_View &operator=(const Xml_Text_View &) = delete;
    QStringView view() const { return m_view; }

private:
    static constexpr int Short = 64;
    char16_t m_short[Short];
    QString m_long;
    QStringView m_view;
};

} // namespace qx
