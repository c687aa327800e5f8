#pragma once
// Loading an XML file with pugixml: every file is checked alike, and a file
// that cannot be loaded is told with its name, the reason and the line.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <pugixml.hpp>

namespace qx {

// The largest file of each kind a load takes, far above any real one: a
// larger file is refused before it is read instead of filling the memory.
constexpr qint64 Xml_Small_File_Max_Bytes = qint64(64) << 20; // ParGen.xml, Quorvix.xml, the table files
constexpr qint64 Esi_File_Max_Bytes = qint64(256) << 20;      // vendor ESI files reach about 40 MB
constexpr qint64 EtherCAT_Master_Max_Bytes = qint64(2) << 30; // 32 large slaves make about 400 MB

// For the files the configurator writes as one-text elements: a text of
// blanks only (a host name, a mnemonic, init data) is the user's and must
// come back; texts stay in their elements, so the document has half the nodes.
constexpr unsigned Xml_Element_Text_Options =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// Parse options that keep attribute values as they stand in the file: no
// entity or white-space conversion. Faster for files whose values are plain
// numbers; any other value is passed through Xml_Cooked_Attribute (XmlText.h).
constexpr unsigned Xml_Raw_Attributes =
    pugi::parse_default & ~(pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol);

// Loads path into doc. On failure returns false and fills *error (when given)
// with "path: not well-formed XML: <parser reason> at line N", or the reason the
// file cannot be read or loaded: a file larger than maxBytes is refused unread,
// and a load the memory does not suffice for fails with a message too. The
// document is cleared first, so a failed load leaves it empty.
bool Load_Xml_File(const QString &path, pugi::xml_document &doc, QString *error = nullptr,
                   unsigned options = pugi::parse_default, qint64 maxBytes = Xml_Small_File_Max_Bytes);

// Same as Load_Xml_File for bytes already read from path (named in errors), so
// that what is checked is exactly what is then copied or kept.
bool Load_Xml_Bytes(const QString &path, const QByteArray &bytes, pugi::xml_document &doc,
                    QString *error = nullptr, unsigned options = pugi::parse_default,
                    qint64 maxBytes = Xml_Small_File_Max_Bytes);

// Same as Load_Xml_File for a file that may be absent: *exists says whether it
// was there; a missing file is not an error and leaves doc empty.
bool Load_Xml_File_If_Exists(const QString &path, pugi::xml_document &doc, bool *exists,
                             QString *error = nullptr, unsigned options = pugi::parse_default,
                             qint64 maxBytes = Xml_Small_File_Max_Bytes);

// "path: too large to load: N bytes, the limit is M bytes" when size is above
// maxBytes, else empty: for a reader that takes a file's bytes before loading them.
QString Xml_Size_Fault(const QString &path, qint64 size, qint64 maxBytes);

// "path: too large to load": the memory ran out while it was read or loaded.
QString Xml_Out_Of_Memory_Fault(const QString &path);

// "path: not well-formed XML: <reason> at line N", N counted in the file up to offset.
QString Not_Well_Formed_Text(const QString &path, const QString &reason, std::ptrdiff_t offset);

// 1-based line of a byte offset in data (the parser reports offsets).
int Line_Of_Offset(const char *data, std::size_t size, std::ptrdiff_t offset);

// The first element at document level, whatever its name (null node when none).
pugi::xml_node Root_Element(const pugi::xml_document &doc);

} // namespace qx
