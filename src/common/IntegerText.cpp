#include "common/IntegerText.h"

namespace qx {
namespace {

struct Parsed {
    bool negative = false;
    bool hex = false;
    std::uint64_t magnitude = 0;
};

int Hex_Digit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Splits sign, base and digits; limit is the largest magnitude accepted.
std::optional<Parsed> Parse(QStringView text, std::uint64_t hexLimit, std::uint64_t decLimit)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;
    Parsed p;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        p.negative = text[i] == u'-';
        ++i;
    }
    if (i < n && text[i] == u'$') {
        p.hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        p.hex = true;
        i += 2;
    } else if (i < n && (text[i] == u'x' || text[i] == u'X')) {
        p.hex = true;
        ++i;
    }
    if (i == n) return std::nullopt;
    const int base = p.hex ? 16 : 10;
    const std::uint64_t limit = p.hex ? hexLimit : decLimit;
    for (; i < n; ++i) {
        const int d = Hex_Digit(text[i]);
        if (d < 0 || d >= base) return std::nullopt;
        if (p.magnitude > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base))
            return std::nullopt;
        p.magnitude = p.magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    return p;
}

} // namespace

std::optional<std::int32_t> Parse_Integer_Text(QStringView text)
{
    // A negative decimal may reach 2^31, a positive one 2^31 - 1.
    auto p = Parse(text, 0xFFFFFFFFull, 0x80000000ull);
    if (!p) return std::nullopt;
    if (!p->hex && !p->negative && p->magnitude > 0x7FFFFFFFull) return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(p->magnitude);
    if (p->negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::optional<std::int64_t> Parse_Integer_Text64(QStringView text)
{
    auto p = Parse(text, ~0ull, 0x8000000000000000ull);
    if (!p) return std::nullopt;
    if (!p->hex && !p->negative && p->magnitude > 0x7FFFFFFFFFFFFFFFull) return std::nullopt;
    std::uint64_t bits = p->magnitude;
    if (p->negative) bits = 0ull - bits;
    return static_cast<std::int64_t>(bits);
}

std::int32_t StrToIntDef(QStringView text, std::int32_t def)
{
    return Parse_Integer_Text(text).value_or(def);
}

std::int64_t StrToInt64Def(QStringView text, std::int64_t def)
{
    return Parse_Integer_Text64(text).value_or(def);
}

QString Hex_Fix(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("#x"), QLatin1String("0x"), Qt::CaseInsensitive);
    return out;
}

} // namespace qx
