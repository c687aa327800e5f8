#pragma once
// The one XML writer of the files the configurator writes. It streams the
// document into bytes as it goes: EtherCAT_Master.xml of many large slaves is
// hundreds of megabytes, and a document built in memory first would double the
// save's time and memory. UTF-8, values escaped so that they read back as
// written.

#include <QByteArray>
#include <QString>
#include <cstdint>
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
    void Put(const char *name, const QString &value);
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
    // For writing a large document out in pieces: the bytes since the last
    // Clear_Written, and forgetting them (the room stays for what follows).
    QByteArrayView Written() const { return {m_bytes.constData(), m_used}; }
    void Clear_Written() { m_used = 0; }
    // The bytes written; the writer goes on from empty at the same depth.
    QByteArray Take();

private:
    void Indent();
    void Line_End();
    void Tag(const char *name, bool closing);
    void Start_Tag(const char *name);
    void Put_Attribute(const char *name, const QString &value);
    void End_Empty();
    void Escaped(const QString &value, bool attribute);
    char *Grow(qsizetype n); // n more bytes at the end; where they start
    void Raw(const char *text, qsizetype n);
    template <qsizetype N> void Raw(const char (&text)[N]) { Raw(text, N - 1); }

    mutable QByteArray m_bytes; // holds m_used bytes, and room beyond them until Bytes() trims it
    qsizetype m_used = 0;
    Style m_style;
    int m_depth = 0;
    bool m_inRecord = false;
};

} // namespace qx
