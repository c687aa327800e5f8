#pragma once
// The dialog of the SDO client table: SDO reads and writes of remote nodes, 256 rows each.
#include "canopen/ui/SDO_Table_Dialog.h"

namespace qx {

class TFSet_SDO_Client_Access : public TSDO_Table_Dialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Client_Access(QWidget *parent = nullptr);
};

} // namespace qx
