/*
 * Turns the bytes of a .lng file into text and splits that text into lines. Decode_Lng_Bytes first
 * looks for a UTF-8, UTF-16LE or UTF-16BE byte-order mark and drops it. Without a mark, the bytes
 * are decoded strictly as UTF-8, and any decoding error switches the whole file to the
 * Windows-1252 table.
 */
#include "lang/LngEncoding.h"

#include <QStringDecoder>

namespace qx {

namespace {

// Code points of the bytes 0x80..0x9F; the five unassigned bytes keep their
// C1 value, as Windows itself maps them.
constexpr char16_t Cp1252_High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString Decode_Windows_1252(const QByteArray &bytes)
{
    // Windows-1252 has one byte per character, so the length is known up front and the loop fills
    // every slot.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        // Bytes below 0x80 and from 0xA0 up equal their code point; only 0x80..0x9F are looked up,
        // with byte 0x85 reading table entry 5.
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? Cp1252_High[b - 0x80] : char16_t(b));
    }
    return text;
}

QString Decode_Strict(QStringConverter::Encoding encoding, QByteArrayView bytes, bool *ok)
{
    // A stateless decoder sees only these bytes, so hasError covers just them; with ok null the
    // possibly malformed text is returned as is.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (ok) *ok = !decoder.hasError();
    return text;
}

bool Starts_With(const QByteArray &bytes, const char *mark, qsizetype length)
{
    return bytes.size() >= length && std::equal(mark, mark + length, bytes.constData());
}

} // namespace

QString Decode_Lng_Bytes(const QByteArray &bytes)
{
    if (Starts_With(bytes, "\xEF\xBB\xBF", 3))
        return Decode_Strict(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3), nullptr);
    if (Starts_With(bytes, "\xFF\xFE", 2))
        return Decode_Strict(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2), nullptr);
    if (Starts_With(bytes, "\xFE\xFF", 2))
        return Decode_Strict(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2), nullptr);
    bool valid = false;
    QString text = Decode_Strict(QStringConverter::Utf8, bytes, &valid);
    return valid ? text : Decode_Windows_1252(bytes);
}

QStringList Split_Lng_Lines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF is a single line end, so "a\r\nb" gives two lines, not two
        // plus an empty one.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // A final line end adds no empty line, while text after the last end is still kept.
    if (start < n) lines.append(text.mid(start));
    return lines;
}

} // namespace qx
