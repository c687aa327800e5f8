#include "common/XmlEncoding.h"

#include <QStringDecoder>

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

} // namespace

QByteArray Foreign_Xml_Encoding(std::string_view bytes)
{
    // A byte-order mark, or a file in two- or four-byte units, decides by itself.
    if (bytes.size() < 6 || bytes.substr(0, 5) != "<?xml") return {};
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string_view::npos) return {};
    const std::size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) return {};
    const QByteArray name =
        QByteArray(declaration.data() + open + 1, qsizetype(close - open - 1)).trimmed().toLower();
    return Parser_Reads(name) ? QByteArray() : name;
}

bool Foreign_To_Utf8(std::string_view bytes, const QByteArray &encoding, QByteArray &utf8)
{
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) return false;
    utf8 = QString(decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())))).toUtf8();
    return true;
}

} // namespace qx
