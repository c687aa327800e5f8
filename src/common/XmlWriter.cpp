#include "common/XmlWriter.h"

namespace qx {

void TXml_Writer::Declaration() { m_bytes += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

void TXml_Writer::Open(const char *name)
{
    Indent();
    Tag(name, false);
    Line_End();
    ++m_depth;
}

void TXml_Writer::Close(const char *name)
{
    --m_depth;
    Indent();
    Tag(name, true);
    Line_End();
}

void TXml_Writer::Open_Record(const char *name)
{
    Indent();
    m_inRecord = true;
    Tag(name, false);
}

void TXml_Writer::Close_Record(const char *name)
{
    Tag(name, true);
    m_inRecord = false;
    Line_End();
}

void TXml_Writer::Put(const char *name, const QString &value)
{
    Indent();
    if (value.isEmpty() && !m_style.empty_as_pair) {
        m_bytes += '<';
        m_bytes += name;
        m_bytes += "/>";
    } else {
        Tag(name, false);
        Escaped(value, false);
        Tag(name, true);
    }
    Line_End();
}

void TXml_Writer::Put_Flag(const char *name, bool value)
{
    static const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    Put(name, value ? one : zero);
}

void TXml_Writer::Put_Int(const char *name, std::int64_t value) { Put(name, QString::number(value)); }

void TXml_Writer::Put_Attributes(const char *name, std::initializer_list<Attribute> attributes)
{
    Put_Attribute_List(name, attributes);
}

void TXml_Writer::Comment(const QString &text)
{
    Indent();
    m_bytes += "<!--";
    m_bytes += text.toUtf8();
    m_bytes += "-->";
    Line_End();
}

void TXml_Writer::Indent()
{
    if (m_style.indented && !m_inRecord) m_bytes.append(qsizetype(m_depth) * 2, ' ');
}

void TXml_Writer::Line_End()
{
    if (m_style.indented && !m_inRecord) m_bytes += '\n';
}

void TXml_Writer::Tag(const char *name, bool closing)
{
    m_bytes += closing ? "</" : "<";
    m_bytes += name;
    m_bytes += '>';
}

void TXml_Writer::Start_Tag(const char *name)
{
    Indent();
    m_bytes += '<';
    m_bytes += name;
}

void TXml_Writer::Put_Attribute(const char *name, const QString &value)
{
    m_bytes += ' ';
    m_bytes += name;
    m_bytes += "=\"";
    Escaped(value, true);
    m_bytes += '"';
}

void TXml_Writer::End_Empty()
{
    m_bytes += "/>";
    Line_End();
}

// A carriage return is written as a reference: a parser turns a raw one
// into a line feed, and the text would not read back as it was. In an
// attribute a parser also turns tabs and line breaks into blanks.
void TXml_Writer::Escaped(const QString &value, bool attribute)
{
    const QByteArray utf8 = value.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&': m_bytes += "&amp;"; break;
        case '<': m_bytes += "&lt;"; break;
        case '>': m_bytes += "&gt;"; break;
        case '\r': m_bytes += "&#13;"; break;
        case '"': m_bytes += attribute ? "&quot;" : "\""; break;
        case '\t': m_bytes += attribute ? "&#9;" : "\t"; break;
        case '\n': m_bytes += attribute ? "&#10;" : "\n"; break;
        default: m_bytes += c;
        }
    }
}

} // namespace qx
