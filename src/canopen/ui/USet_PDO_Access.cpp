/*
 * Binds the shared table dialog to the PDO table and its project file.
 */
#include "canopen/ui/USet_PDO_Access.h"

namespace qx {

TFSet_PDO_Access::TFSet_PDO_Access(QWidget *parent)
    : TTable_Dialog(parent, "FSet_PDO_Access", canopen::PDO_Table(), &TProject_Files::PDO)
{
}

} // namespace qx
