/*
 * Text conversions for ESI values. Hex_Fixed_Int parses integers, passing text that contains '#'
 * through Hex_Fix first. Index_Text writes values as 0x-prefixed uppercase hexadecimal with at
 * least four digits.
 */
#include "ethercat/EsiConvert.h"

#include "common/IntegerText.h"

namespace qx {

std::int32_t Hex_Fixed_Int(const QString &text, std::int32_t def)
{
    if (!text.contains(u'#')) return StrToIntDef(text, def);
    return StrToIntDef(Hex_Fix(text), def);
}

QString Index_Text(std::int64_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    // Only the low 32 bits are kept, so at most 8 digits fit rev. Padding gives 5 as "0x0005",
    // while 0x1A00 stays "0x1A00".
    std::uint32_t v = static_cast<std::uint32_t>(value);
    char16_t buf[10];
    int n = 0;
    char16_t rev[8];
    do {
        rev[n++] = digits[v & 0xF];
        v >>= 4;
    } while (v != 0);
    while (n < 4) rev[n++] = u'0';
    int k = 0;
    buf[k++] = u'0';
    buf[k++] = u'x';
    while (n > 0) buf[k++] = rev[--n];
    return QString(reinterpret_cast<const QChar *>(buf), k);
}

} // namespace qx
