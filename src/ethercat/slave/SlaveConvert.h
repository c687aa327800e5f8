#pragma once
// The number conversions slave preparation applies to ESI texts.

#include <QString>
#include <cstdint>

namespace qx {

// Integer text after the hex fix ("#x" -> "0x"), or def.
std::int32_t Hex_Fixed_Int(const QString &text, std::int32_t def);

// "0x" and at least four upper-case hex digits of the 32-bit pattern.
QString Index_Text(std::int64_t value);

// The decimal text of value; small values are shared, not allocated each time.
QString Decimal_Text(std::int64_t value);
// The same by reference, for loops: the shared text, or spare holding an unshared one.
const QString &Decimal_Text(std::int64_t value, QString &spare);

// A device or slot increment counts only when it is above 0.
inline std::int64_t Increment(std::int32_t deviceInc, std::int32_t slotInc, std::int64_t counter)
{
    return (deviceInc > 0 ? std::int64_t(deviceInc) * counter : 0) + (slotInc > 0 ? std::int64_t(slotInc) * counter : 0);
}

} // namespace qx
