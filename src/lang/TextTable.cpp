/*
 * Holds the numbered texts and overlays .lng text on them. A new table has Size entries, each a
 * single blank. Apply_Language_Text replaces only the entries that lines name, so the others keep
 * their value. Load_Language_File reads at most the limit plus one byte and rejects anything
 * larger, even when the file grew after its size was checked.
 */
#include "lang/TextTable.h"

#include "lang/LngEncoding.h"
#include "lang/LngLine.h"

#include <QDir>
#include <QFile>

namespace qx {

namespace {
// Far above any real language file; keeps a wrong path from filling memory.
constexpr qint64 Max_Language_File_Bytes = 16 * 1024 * 1024;

const QString &Blank()
{
    static const QString blank(QLatin1Char(' '));
    return blank;
}
} // namespace

TText_Table::TText_Table() : Entries(Size, Blank()) {}

void TText_Table::Apply_Language_Text(const QString &text)
{
    for (const QString &line : Split_Lng_Lines(text)) {
        if (auto entry = Parse_Lng_Line(line, Size)) Entries[entry->Index] = std::move(entry->Text);
    }
}

bool TText_Table::Load_Language_File(const QString &path, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    if (file.size() > Max_Language_File_Bytes)
        return fail(QStringLiteral("language file larger than %1 bytes").arg(Max_Language_File_Bytes));
    const QByteArray bytes = file.read(Max_Language_File_Bytes + 1);
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    if (bytes.size() > Max_Language_File_Bytes)
        return fail(QStringLiteral("language file larger than %1 bytes").arg(Max_Language_File_Bytes));
    Apply_Language_Text(Decode_Lng_Bytes(bytes));
    return true;
}

const QString &TText_Table::Text(int n) const
{
    // An index outside the table gets the static blank, whose reference stays valid for the life
    // of the program.
    return n >= 0 && n < Entries.size() ? Entries[n] : Blank();
}

void TText_Table::Set_Text(int n, const QString &text)
{
    if (n >= 0 && n < Entries.size()) Entries[n] = text;
}

} // namespace qx
