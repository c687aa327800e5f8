#pragma once
// A translator's template: every entry of a table as STRn = ¶text¶, so that
// loading the file back gives the same table, blanks included.

#include "lang/TextTable.h"

namespace qx {

// The template as text (first line a comment, CR LF line ends). False and
// *error when an entry holds something a .lng line cannot carry.
bool Format_Language_Template(const TText_Table &table, QString &out, QString *error);

// Writes the template as UTF-8 with a byte-order mark, whole or not at all.
bool Export_Language_Template(const TText_Table &table, const QString &path, QString *error);

} // namespace qx
