/*
 * Parses one .lng line into an index and a text. Parse_Lng_Line trims the line and requires a
 * leading STR and an '='; Line_Index then reads the number and Line_Value the text, and either
 * failing means the line sets nothing. The value loses a /#/ comment, then one opening pilcrow and
 * everything from the next pilcrow on.
 */
#include "lang/LngLine.h"

#include "common/IntegerText.h"

namespace qx {

namespace {
constexpr QChar Pilcrow(0x00B6);
const QString Comment_Mark = QStringLiteral("/#/");
} // namespace

QStringView Trim_Blanks_And_Controls(QStringView text)
{
    // Anything at or below U+0020 counts as blank, so tabs and other control characters are
    // trimmed too.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20) ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

// The index stands between "STR" and the character before the first "=":
// that character is taken as the separating blank, whatever it is.
static std::optional<int> Line_Index(QStringView line, qsizetype equalPos, int tableSize)
{
    // In "STR12 = x" the '=' is at 6, giving 6-1-3 = 2 characters, "12"; in "STR12=x" the '2' is
    // taken as the separator and the index becomes 1.
    const qsizetype length = equalPos - 1 - 3;
    if (length <= 0) return std::nullopt;
    const auto index = Parse_Integer_Text(Trim_Blanks_And_Controls(line.mid(3, length)));
    if (!index || *index < 0 || *index >= tableSize) return std::nullopt;
    return *index;
}

static std::optional<QString> Line_Value(QStringView line, qsizetype equalPos)
{
    QStringView value = Trim_Blanks_And_Controls(line.mid(equalPos + 1));
    // An empty value sets nothing, so the entry keeps its text; "¶¶" passes this check and yields
    // an empty string.
    if (value.isEmpty()) return std::nullopt;
    const qsizetype comment = value.indexOf(Comment_Mark);
    if (comment >= 0) {
        value = Trim_Blanks_And_Controls(value.left(comment));
        if (value.isEmpty()) return std::nullopt;
    }
    if (value.startsWith(Pilcrow)) value = value.mid(1);
    const qsizetype closing = value.indexOf(Pilcrow);
    if (closing >= 0) value = value.left(closing);
    return value.toString();
}

std::optional<TLng_Entry> Parse_Lng_Line(QStringView rawLine, int tableSize)
{
    const QStringView line = Trim_Blanks_And_Controls(rawLine);
    if (!line.startsWith(QLatin1String("STR"))) return std::nullopt;
    const qsizetype equalPos = line.indexOf(QLatin1Char('='));
    if (equalPos < 0) return std::nullopt;
    const auto index = Line_Index(line, equalPos, tableSize);
    if (!index) return std::nullopt;
    auto value = Line_Value(line, equalPos);
    if (!value) return std::nullopt;
    return TLng_Entry{*index, std::move(*value)};
}

} // namespace qx
