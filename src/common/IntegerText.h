#pragma once
// The one rule by which the program reads a number from a text: optional
// leading blanks, an optional sign, then decimal digits or hexadecimal digits
// after "$", "0x", "0X", "x" or "X", and nothing after the digits.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qx {

// Decimal must fit a signed 32-bit value; hexadecimal may use all 32 bits and
// is taken as the bit pattern (0xFFFFFFFF reads as -1).
std::optional<std::int32_t> Parse_Integer_Text(QStringView text);
// The same rule on 8-bit text (UTF-8 as in XML files), without conversion.
std::optional<std::int32_t> Parse_Integer_Text(std::string_view text);

// Same rule in 64 bits (decimal in signed 64-bit range, hexadecimal up to 64 bits).
std::optional<std::int64_t> Parse_Integer_Text64(QStringView text);
std::optional<std::int64_t> Parse_Integer_Text64(std::string_view text);

// The value, or def when the text is not an integer text.
std::int32_t StrToIntDef(QStringView text, std::int32_t def);

// Every "#x" in any letter case becomes "0x" (ESI files write hex as #x...).
QString Hex_Fix(const QString &text);

} // namespace qx
