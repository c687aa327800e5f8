#include "common/XmlWriter.h"

#include <algorithm>
#include <cstring>

namespace qx {

// Appends go straight into the buffer, which is kept larger than what was
// written and grown by doubling: a large configuration is millions of short
// pieces, and QByteArray's own append costs several times a copy for each.
void TXml_Writer::Make_Room(qsizetype n)
{
    m_bytes.resize(std::max<qsizetype>(2 * m_bytes.size(), m_used + n + 65536));
    m_data = m_bytes.data(); // also parts a buffer shared with a copy of Bytes()
    m_room = m_bytes.size();
}

void TXml_Writer::Raw(const char *text, qsizetype n) { std::memcpy(Grow(n), text, std::size_t(n)); }

// The caller may keep a copy sharing the bytes: the next write makes room
// of its own first.
const QByteArray &TXml_Writer::Bytes() const
{
    m_bytes.resize(m_used);
    m_data = nullptr;
    m_room = 0;
    return m_bytes;
}

QByteArray TXml_Writer::Take()
{
    m_bytes.resize(m_used);
    m_used = 0;
    m_data = nullptr;
    m_room = 0;
    return std::move(m_bytes);
}

void TXml_Writer::Give_Room(QByteArray &&room)
{
    if (m_used != 0 || room.capacity() <= m_bytes.capacity()) return;
    m_bytes = std::move(room);
    m_bytes.resize(m_bytes.capacity());
    m_data = m_bytes.data();
    m_room = m_bytes.size();
}

void TXml_Writer::Declaration() { Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"); }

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

namespace {
// Characters written as they are: printable ASCII without markup.
bool Plain(char16_t c) { return c >= 0x20 && c < 0x80 && c != u'&' && c != u'<' && c != u'>' && c != u'"'; }

qsizetype Plain_Prefix(const char16_t *u, qsizetype n)
{
    qsizetype plain = 0;
    while (plain < n && Plain(u[plain])) ++plain;
    return plain;
}
} // namespace

void TXml_Writer::Put_Named(const char *name, qsizetype n, const QString &value)
{
    Indent();
    const qsizetype size = value.size();
    if (size == 0 && !m_style.empty_as_pair) {
        char *to = Grow(n + 3);
        *to++ = '<';
        std::memcpy(to, name, std::size_t(n));
        std::memcpy(to + n, "/>", 2);
    } else {
        // The common case in one piece: <name>text</name>, the text copied
        // as it is checked.
        const qsizetype start = m_used;
        char *to = Grow(2 * n + 5 + size);
        *to++ = '<';
        std::memcpy(to, name, std::size_t(n));
        to += n;
        *to++ = '>';
        const char16_t *u = reinterpret_cast<const char16_t *>(value.constData());
        qsizetype plain = 0;
        for (; plain < size && Plain(u[plain]); ++plain) to[plain] = char(u[plain]);
        if (plain == size) {
            to += size;
            *to++ = '<';
            *to++ = '/';
            std::memcpy(to, name, std::size_t(n));
            to[n] = '>';
        } else {
            m_used = start + n + 2 + plain; // the rest is escaped
            Escaped_From(value, plain, false);
            Tag(name, true);
        }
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
    Raw("<!--");
    const QByteArray utf8 = text.toUtf8();
    Raw(utf8.constData(), utf8.size());
    Raw("-->");
    Line_End();
}

void TXml_Writer::Indent()
{
    if (m_style.indented && !m_inRecord) std::memset(Grow(qsizetype(m_depth) * 2), ' ', std::size_t(m_depth) * 2);
}

void TXml_Writer::Line_End()
{
    if (m_style.indented && !m_inRecord) Raw("\n");
}

void TXml_Writer::Tag(const char *name, bool closing)
{
    const qsizetype n = qsizetype(std::strlen(name));
    char *to = Grow(n + (closing ? 3 : 2));
    *to++ = '<';
    if (closing) *to++ = '/';
    std::memcpy(to, name, std::size_t(n));
    to[n] = '>';
}

void TXml_Writer::Start_Tag(const char *name)
{
    Indent();
    Raw("<");
    Raw(name, qsizetype(std::strlen(name)));
}

void TXml_Writer::Put_Attribute(const char *name, const QString &value)
{
    Raw(" ");
    Raw(name, qsizetype(std::strlen(name)));
    Raw("=\"");
    Escaped(value, true);
    Raw("\"");
}

void TXml_Writer::End_Empty()
{
    Raw("/>");
    Line_End();
}

// A carriage return is written as a reference: a parser turns a raw one
// into a line feed, and the text would not read back as it was. In an
// attribute a parser also turns tabs and line breaks into blanks.
void TXml_Writer::Escaped(const QString &value, bool attribute)
{
    // Nearly every text is plain ASCII: it is copied straight into the
    // buffer, without a UTF-8 copy of its own (a configuration of big slaves
    // writes millions of them).
    const char16_t *u = reinterpret_cast<const char16_t *>(value.constData());
    const qsizetype n = value.size();
    const qsizetype plain = Plain_Prefix(u, n);
    if (plain) {
        char *to = Grow(plain);
        for (qsizetype i = 0; i < plain; ++i) to[i] = char(u[i]);
    }
    if (plain < n) Escaped_From(value, plain, attribute);
}

// value from index from on, escaped as it needs.
void TXml_Writer::Escaped_From(const QString &value, qsizetype from, bool attribute)
{
    const QByteArray utf8 = QStringView(value).mid(from).toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&': Raw("&amp;"); break;
        case '<': Raw("&lt;"); break;
        case '>': Raw("&gt;"); break;
        case '\r': Raw("&#13;"); break;
        case '"': attribute ? Raw("&quot;") : Raw("\""); break;
        case '\t': attribute ? Raw("&#9;") : Raw("\t"); break;
        case '\n': attribute ? Raw("&#10;") : Raw("\n"); break;
        default: Raw(&c, 1);
        }
    }
}

} // namespace qx
