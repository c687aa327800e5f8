/*
 * Binds the SDO table dialog to the SDO client table description and the configuration's SDO
 * client file.
 */
#include "canopen/ui/USet_SDO_Client_Access.h"

namespace qx {

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget *parent)
    : TSDO_Table_Dialog(parent, "FSet_SDO_Client_Access", canopen::SDO_Client_Table(), &TProject_Files::SDO_Client)
{
}

} // namespace qx
