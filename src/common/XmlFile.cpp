#include "common/XmlFile.h"

#include "common/IntegerText.h"
#include "common/XmlEncoding.h"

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
    const QByteArray data = file.read(offset < 0 ? 0 : offset);
    return Line_Of_Offset(data.constData(), std::size_t(data.size()), offset);
}

QString Not_Well_Formed_Text(const QString &path, const QString &reason, std::ptrdiff_t offset)
{
    return Native(path) + QStringLiteral(": not well-formed XML: %1 at line %2").arg(reason).arg(Line_In_File(path, offset));
}

static bool Not_Well_Formed(const QString &path, const QString &reason, std::ptrdiff_t offset, QString *error)
{
    if (error) *error = Not_Well_Formed_Text(path, reason, offset);
    return false;
}

// The parser is lenient where XML is not: a second root element is a broken
// file (two files run together, say), not something to read past.
static bool Check_Single_Root(const QString &path, const pugi::xml_document &doc, QString *error)
{
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            return Not_Well_Formed(path, QStringLiteral("a second root element"), n.offset_debug(), error);
    return true;
}

static bool Is_Xml_Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where text stands outside the root element (the parser passes over it), or -1.
// Before the root only blanks, the declaration, comments and a document type
// may stand; after it the file ends with a markup's '>'. Read before parsing,
// which changes the buffer; files in two- or four-byte encodings are left to the parser.
static std::ptrdiff_t Stray_Text(const char *data, std::size_t size)
{
    if (size >= 2 && (data[0] == 0 || data[1] == 0 || static_cast<unsigned char>(data[0]) >= 0xFE)) return -1;
    const std::string_view text(data, size);
    std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (;;) {
        while (i < size && Is_Xml_Blank(text[i])) ++i;
        if (i >= size) return -1; // no root at all: the parser says so
        if (text[i] != '<') return std::ptrdiff_t(i);
        std::size_t end = std::string_view::npos;
        if (text.substr(i, 2) == "<?") end = text.find("?>", i + 2);
        else if (text.substr(i, 4) == "<!--") end = text.find("-->", i + 4);
        else if (text.substr(i, 9) == "<!DOCTYPE") end = text.find(text.find('[', i) < text.find('>', i) ? "]>" : ">", i);
        else break; // the root element
        if (end == std::string_view::npos) return -1;
        i = text.find('>', end) + 1;
    }
    std::size_t last = size;
    while (last > 0 && Is_Xml_Blank(text[last - 1])) --last;
    return last > 0 && text[last - 1] != '>' ? std::ptrdiff_t(last - 1) : -1;
}

// The file's bytes as UTF-8 in a new parser buffer (the old one is freed), or
// nullptr when the encoding is unknown. size follows the new length.
static void *Converted_To_Utf8(void *buffer, std::size_t &size, const QByteArray &encoding)
{
    QByteArray utf8;
    const bool known = Foreign_To_Utf8(std::string_view(static_cast<const char *>(buffer), size), encoding, utf8);
    pugi::get_memory_deallocation_function()(buffer);
    if (!known) return nullptr;
    size = std::size_t(utf8.size());
    void *converted = pugi::get_memory_allocation_function()(size > 0 ? size : 1);
    if (converted) std::memcpy(converted, utf8.constData(), size);
    return converted;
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
    std::size_t length = std::size_t(size);
    pugi::xml_encoding encoding = pugi::encoding_auto;
    const QByteArray foreign = Foreign_Xml_Encoding(std::string_view(static_cast<const char *>(buffer), length));
    if (!foreign.isEmpty()) {
        buffer = Converted_To_Utf8(buffer, length, foreign);
        if (!buffer) {
            if (error) *error = Native(path) + QStringLiteral(": the encoding \"%1\" is not known").arg(QString::fromLatin1(foreign));
            return false;
        }
        encoding = pugi::encoding_utf8;
    }
    const std::ptrdiff_t stray = Stray_Text(static_cast<const char *>(buffer), length);
    const pugi::xml_parse_result result = doc.load_buffer_inplace_own(buffer, length, options, encoding);
    if (result && stray >= 0) Not_Well_Formed(path, QStringLiteral("text outside the root element"), stray, error);
    else if (result && Check_Single_Root(path, doc, error)) return true;
    if (!result) Not_Well_Formed(path, QString::fromUtf8(result.description()), result.offset, error);
    doc.reset();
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

namespace detail {

std::optional<std::int32_t> Xml_Integer_General(const pugi::char_t *text)
{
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
