#pragma once
// The one XML writer of the files the configurator writes. It streams the
// document into bytes as it goes: EtherCAT_Master.xml of many large slaves is
// hundreds of megabytes, and a document built in memory first would double the
// save's time and memory. UTF-8, values escaped so that they read back as
// written.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace qx {

class TXml_Writer {
public:
    struct Style {
        bool indented = true;       // one element per line, two blanks a level
        bool empty_as_pair = false; // an empty text as <a></a> rather than <a/>
    };
    using Attribute = std::pair<const char *, QString>;

    TXml_Writer() = default;
    explicit TXml_Writer(Style style) : m_style(style) {}

    // <?xml version="1.0" encoding="UTF-8"?> on a line of its own.
    void Declaration();
    // An element that holds elements.
    void Open(const char *name);
    void Close(const char *name);
    // An element whose children all stand on its own line.
    void Open_Record(const char *name);
    void Close_Record(const char *name);
    // An element holding text.
    void Put(const char *name, const QString &value) { Put_Named(name, qsizetype(std::strlen(name)), value); }
    template <std::size_t N> void Put(const char (&name)[N], const QString &value)
    {
        Put_Named(name, qsizetype(N - 1), value); // element names are constants: no strlen
    }
    void Put_Flag(const char *name, bool value);
    void Put_Int(const char *name, std::int64_t value);
    void Empty(const char *name) { Put(name, QString()); }
    // An empty element with attributes, in the order given.
    void Put_Attributes(const char *name, std::initializer_list<Attribute> attributes);
    template <class List> void Put_Attribute_List(const char *name, const List &attributes)
    {
        Start_Tag(name);
        for (const auto &[key, value] : attributes) Put_Attribute(key, value);
        End_Empty();
    }
    // <!--text--> at the current level.
    void Comment(const QString &text);

    const QByteArray &Bytes() const;
    // The bytes written; the writer goes on from empty at the same depth.
    QByteArray Take();
    // For writing a large document out in pieces: the storage of a piece
    // already written out, to hold what follows without a new allocation.
    void Give_Room(QByteArray &&room);

private:
    void Put_Named(const char *name, qsizetype n, const QString &value);
    void Indent();
    void Line_End();
    void Tag(const char *name, bool closing);
    void Start_Tag(const char *name);
    void Put_Attribute(const char *name, const QString &value);
    void End_Empty();
    void Escaped(const QString &value, bool attribute);
    void Escaped_From(const QString &value, qsizetype from, bool attribute);
    // n more bytes at the end; where they start.
    char *Grow(qsizetype n)
    {
        if (m_used + n > m_room || !m_data) Make_Room(n); // never null, even for 0 bytes
        char *at = m_data + m_used;
        m_used += n;
        return at;
    }
    void Make_Room(qsizetype n);
    void Raw(const char *text, qsizetype n);
    template <qsizetype N> void Raw(const char (&text)[N]) { Raw(text, N - 1); }

    mutable QByteArray m_bytes; // holds m_used bytes, and room beyond them until Bytes() trims it
    mutable char *m_data = nullptr; // m_bytes' own bytes while m_room is not 0
    mutable qsizetype m_room = 0;    // how far m_data may be written
    qsizetype m_used = 0;
    Style m_style;
    int m_depth = 0;
    bool m_inRecord = false;
};

} // namespace qx
