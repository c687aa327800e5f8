#include "ethercat/slave/SlaveConvert.h"

#include "common/IntegerText.h"
#include "common/TextPool.h"

#include <vector>

namespace qx {

std::int32_t Hex_Fixed_Int(const QString &text, std::int32_t def)
{
    if (!text.contains(u'#')) return StrToIntDef(text, def);
    return StrToIntDef(Hex_Fix(text), def);
}

namespace {

// Sub-indices and bit offsets: a few thousand distinct values, repeated
// over tens of thousands of CoE objects.
constexpr std::int64_t Shared_Decimals = 8192;

QString *Decimal_Cache()
{
    thread_local std::vector<QString> cache(Shared_Decimals);
    return cache.data();
}

} // namespace

const QString &Decimal_Text(std::int64_t value, QString &spare)
{
    if (value < 0 || value >= Shared_Decimals) return spare = QString::number(value);
    // A plain pointer needs no per-access initialisation check, unlike the vector.
    thread_local QString *cache = nullptr;
    if (!cache) cache = Decimal_Cache();
    QString &text = cache[std::size_t(value)];
    if (text.isNull()) text = Pooled_Text(QString::number(value));
    return text;
}

QString Decimal_Text(std::int64_t value)
{
    QString spare;
    return Decimal_Text(value, spare);
}

QString Index_Text(std::int64_t value)
{
    static const char digits[] = "0123456789ABCDEF";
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
