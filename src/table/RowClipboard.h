#pragma once
#include <QStringList>

namespace qx {
// The one row clipboard of the table editors: cell texts of columns 1..last.
QStringList &Row_Clipboard();
} // namespace qx
