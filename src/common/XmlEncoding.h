#pragma once
// The parser reads UTF-8 and ISO-8859-1 by itself and takes any other
// declared encoding for UTF-8, which turns accented letters into garbage
// without a word. A file written with another declared 8-bit encoding
// (windows-1252, say, from a text editor) is converted first, and so is a file
// in two- or four-byte units, so that every file is checked as UTF-8 text.

#include <QByteArray>
#include <cstddef>
#include <string_view>

namespace qx {

// The encoding to convert from: UTF-16 or UTF-32 (told by the byte-order mark
// or the units of the first '<'), else the one the XML declaration names when
// the parser cannot read it itself; empty for every other file.
QByteArray Foreign_Xml_Encoding(std::string_view bytes);

enum class Conversion { Done, Unknown_Encoding, Broken_Text };

// bytes, in the named encoding, as UTF-8 (without a byte-order mark).
Conversion Foreign_To_Utf8(std::string_view bytes, const QByteArray &encoding, QByteArray &utf8);

// True when the parser takes bytes for UTF-8: no mark or zero bytes of a
// wider encoding, and not declared ISO-8859-1. The parser passes broken
// UTF-8 on unchecked, so such files are checked first.
bool Parser_Reads_As_Utf8(std::string_view bytes);

// Where bytes stop being UTF-8 (a stray, overlong, surrogate or cut-off
// sequence), or -1.
std::ptrdiff_t Invalid_Utf8_At(std::string_view bytes);

} // namespace qx
