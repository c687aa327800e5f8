#pragma once
// Loading an XML file with pugixml, and moving texts between pugixml's
// character type and the program's UTF-16 strings.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>

namespace qx {

using Xml_String = std::basic_string<pugi::char_t>;

// Loads path into doc. On failure returns false and fills *error (when given)
// with "path: not well-formed XML: <parser reason> at line N" or the reason the
// file cannot be read. The document is cleared first, so a failed load leaves
// it empty.
bool Load_Xml_File(const QString &path, pugi::xml_document &doc, QString *error = nullptr,
                   unsigned options = pugi::parse_default);

// Same as Load_Xml_File for a file that may be absent: *exists says whether it
// was there; a missing file is not an error and leaves doc empty.
bool Load_Xml_File_If_Exists(const QString &path, pugi::xml_document &doc, bool *exists,
                             QString *error = nullptr,
                             unsigned options = pugi::parse_default);

// 1-based line of a byte offset in data (the parser reports offsets).
int Line_Of_Offset(const char *data, std::size_t size, std::ptrdiff_t offset);

// The first element at document level, whatever its name (null node when none).
pugi::xml_node Root_Element(const pugi::xml_document &doc);

QString Xml_To_QString(const pugi::char_t *text);
Xml_String Xml_From_QString(const QString &text);

// An XML text read with the integer-text rule, without converting it first.
std::optional<std::int32_t> Xml_Integer(const pugi::char_t *text);
std::optional<std::int64_t> Xml_Integer64(const pugi::char_t *text);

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
