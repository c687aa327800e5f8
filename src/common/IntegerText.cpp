/*
 * Reads integer texts under one rule for both UTF-16 and 8-bit input. Parse steps over blanks, a
 * sign and a hexadecimal prefix, then builds an unsigned magnitude, refusing any digit that would
 * take it past a limit. Parse32 and Parse64 turn that magnitude into a signed value: decimal keeps
 * the signed range, while hexadecimal is taken as a bit pattern. The public functions only choose
 * the width and the text type, and Hex_Fix is a separate text rewrite.
 */
#include "common/IntegerText.h"

namespace qx {
namespace {

struct Parsed {
    bool negative = false;
    bool hex = false;
    std::uint64_t magnitude = 0;
};

char16_t Unit(QChar c) { return c.unicode(); }
// Goes through unsigned char so that bytes from 0x80 up become 0x80..0xFF rather than negative
// values, which Hex_Digit then refuses.
char16_t Unit(char c) { return static_cast<unsigned char>(c); }

int Hex_Digit(char16_t u)
{
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Splits sign, base and digits; limit is the largest magnitude accepted.
// Text is UTF-16 or 8-bit (UTF-8 or Latin-1): every character the rule
// accepts is ASCII, so both read alike.
template <typename Text>
std::optional<Parsed> Parse(Text text, std::uint64_t hexLimit, std::uint64_t decLimit)
{
    qsizetype i = 0;
    const qsizetype n = qsizetype(text.size());
    while (i < n && text[i] == u' ') ++i;
    Parsed p;
    // Only spaces are skipped before the sign; a tab or a trailing blank falls to the digit loop
    // and is refused.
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
    // Empty text, a lone sign or a bare prefix such as "-" or "0x" has no digits and is refused.
    if (i == n) return std::nullopt;
    const std::uint64_t base = p.hex ? 16 : 10;
    const std::uint64_t limit = p.hex ? hexLimit : decLimit;
    // Divide once per text, not per digit: numbers are read by the thousand.
    // Constant divisors let the compiler avoid a hardware division.
    const std::uint64_t cutoff = p.hex ? limit / 16 : limit / 10;
    const std::uint64_t lastDigitLimit = p.hex ? limit % 16 : limit % 10;
    for (; i < n; ++i) {
        const int d = Hex_Digit(Unit(text[i]));
        // Letters a to f are refused in decimal because their value is 10 or more.
        if (d < 0 || std::uint64_t(d) >= base) return std::nullopt;
        if (p.magnitude > cutoff || (p.magnitude == cutoff && std::uint64_t(d) > lastDigitLimit))
            return std::nullopt;
        p.magnitude = p.magnitude * base + static_cast<std::uint64_t>(d);
    }
    return p;
}

template <typename Text>
std::optional<std::int32_t> Parse32(Text text)
{
    // A negative decimal may reach 2^31, a positive one 2^31 - 1.
    auto p = Parse(text, 0xFFFFFFFFull, 0x80000000ull);
    if (!p) return std::nullopt;
    // "-2147483648" passes here; "2147483648" reaches the same magnitude but is refused for having
    // no minus sign.
    if (!p->hex && !p->negative && p->magnitude > 0x7FFFFFFFull) return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(p->magnitude);
    // Negating in unsigned arithmetic wraps: "-1" gives 0xFFFFFFFF, read as -1, and "-0xFFFFFFFF"
    // gives 1.
    if (p->negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

template <typename Text>
std::optional<std::int64_t> Parse64(Text text)
{
    auto p = Parse(text, ~0ull, 0x8000000000000000ull);
    if (!p) return std::nullopt;
    if (!p->hex && !p->negative && p->magnitude > 0x7FFFFFFFFFFFFFFFull) return std::nullopt;
    std::uint64_t bits = p->magnitude;
    if (p->negative) bits = 0ull - bits;
    return static_cast<std::int64_t>(bits);
}

} // namespace

std::optional<std::int32_t> Parse_Integer_Text(QStringView text) { return Parse32(text); }
std::optional<std::int32_t> Parse_Integer_Text(std::string_view text) { return Parse32(text); }
std::optional<std::int64_t> Parse_Integer_Text64(QStringView text) { return Parse64(text); }
std::optional<std::int64_t> Parse_Integer_Text64(std::string_view text) { return Parse64(text); }

std::int32_t StrToIntDef(QStringView text, std::int32_t def)
{
    return Parse_Integer_Text(text).value_or(def);
}

QString Hex_Fix(const QString &text)
{
    QString out = text;
    // "#x1F" and "#X1F" both become "0x1F", wherever they occur in the text.
    out.replace(QLatin1String("#x"), QLatin1String("0x"), Qt::CaseInsensitive);
    return out;
}

} // namespace qx
