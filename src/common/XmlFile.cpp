#include "common/XmlFile.h"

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

bool Load_Xml_File(const QString &path, pugi::xml_document &doc, QString *error)
{
    doc.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = Native(path) + QStringLiteral(": cannot be read: ") + file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = Native(path) + QStringLiteral(": cannot be read: ") + file.errorString();
        return false;
    }
    // Parse a copy owned by the document; data stays intact for the line count.
    const pugi::xml_parse_result result = doc.load_buffer(data.constData(), std::size_t(data.size()));
    if (result) return true;
    if (error) {
        const int line = Line_Of_Offset(data.constData(), std::size_t(data.size()), result.offset);
        *error = Native(path) + QStringLiteral(": not well-formed XML: %1 at line %2")
                                    .arg(QString::fromUtf8(result.description()))
                                    .arg(line);
    }
    doc.reset();
    return false;
}

bool Load_Xml_File_If_Exists(const QString &path, pugi::xml_document &doc, bool *exists, QString *error)
{
    doc.reset();
    const bool there = QFileInfo(path).isFile();
    if (exists) *exists = there;
    if (!there) return true;
    return Load_Xml_File(path, doc, error);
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
