/*
 * Binds the SDO table dialog to the SDO server table description and the configuration's SDO
 * server file.
 */
#include "canopen/ui/USet_SDO_Server_Access.h"

namespace qx {

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(QWidget *parent)
    : TSDO_Table_Dialog(parent, "FSet_SDO_Server_Access", canopen::SDO_Server_Table(), &TProject_Files::SDO_Server)
{
}

} // namespace qx
