#pragma once
// How the texts of EtherCAT_Master.xml become the numbers of the EtherCAT
// region. A text that a rule cannot read gives the rule's default; nothing is
// reported. A null text reads as the empty text (a missing element).

#include <QByteArray>
#include <cstdint>
#include <pugixml.hpp>

namespace qx::image {

// The integer-text rule.
std::int32_t Read_Plain(const pugi::char_t *text, std::int32_t def);
// "#x" in any case becomes "0x" first: ESI texts are carried over as they came.
std::int32_t Read_Hex_Marked(const pugi::char_t *text, std::int32_t def);
// 1 for "TRUE" in any case with blanks around it, else plain with default 0.
std::int32_t Read_True_Or_Integer(const pugi::char_t *text);
// On exactly for "1".
bool Read_Flag(const pugi::char_t *text);

// 1 BIT, 2 SINT, 3 INT, 4 DINT, 5 USINT, 6 UINT, 7 UDINT, 8 FLOAT32, 9 STRING
// (any letter case, nothing around it); 1 for anything else.
std::uint8_t Type_Code(const pugi::char_t *datatype);
// 2 for RO, 1 for WO (any case, blanks around it ignored), 3 for anything else.
std::uint8_t Access_Code(const pugi::char_t *access);
// Plain from the upper-cased text, default 8.
std::int32_t Read_Bit_Length(const pugi::char_t *text);

// The bytes of an init command: the text as hexadecimal digit pairs, with a
// "0" in front when its length is odd; a pair that is not two hex digits
// gives 0. "123" gives 01 23, "" gives nothing.
QByteArray Init_Data(const pugi::char_t *text);
// The trimmed text, one byte per character (the low byte of its UTF-16 unit).
QByteArray Eds_File_Text(const pugi::char_t *text);

} // namespace qx::image
