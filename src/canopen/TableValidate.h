#pragma once
// A table file checked without its dialog: loaded as the dialog shows it and
// checked as its OK does.

#include "canopen/TableDefs.h"

#include <QString>

namespace qx::canopen {

// Empty when the file passes or is absent. Otherwise one line naming the file:
// "<file>: <the dialog's first error message>", or the reason it cannot be read.
QString First_Table_Error(const TTable_Def &def, const QString &path);

} // namespace qx::canopen
