/*
 * One process-wide row list, created on first use and shared by every table model through Copy_Row
 * and Paste_Row.
 */
#include "table/RowClipboard.h"

namespace qx {
QStringList &Row_Clipboard()
{
    static QStringList clipboard;
    return clipboard;
}
} // namespace qx
