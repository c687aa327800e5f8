#pragma once
// One line of a .lng file: STR<index> = <text>, with "/#/" comments and
// pilcrows that keep leading and trailing blanks.

#include <QString>
#include <QStringView>
#include <optional>

namespace qx {

struct TLng_Entry {
    int Index = 0;
    QString Text;
};

// The entry a line sets, or nothing for a line that sets none (header,
// comment, malformed line, index outside the table, empty value).
std::optional<TLng_Entry> Parse_Lng_Line(QStringView line, int tableSize);

// Trims characters up to and including the blank from both ends.
QStringView Trim_Blanks_And_Controls(QStringView text);

} // namespace qx
