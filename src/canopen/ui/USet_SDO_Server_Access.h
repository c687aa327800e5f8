#pragma once
// The dialog of the SDO server table: entries a CANopen master reads and writes, 500 rows each.
#include "canopen/ui/SDO_Table_Dialog.h"

namespace qx {

class TFSet_SDO_Server_Access : public TSDO_Table_Dialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Server_Access(QWidget *parent = nullptr);
};

} // namespace qx
