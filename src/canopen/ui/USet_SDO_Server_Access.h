#pragma once
// The dialog of the SDO server table: entries a CANopen master reads and writes, 500 rows each.
#include "canopen/ui/TableDialog.h"

namespace qx {

class TFSet_SDO_Server_Access : public TTable_Dialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Server_Access(QWidget *parent = nullptr);

    QStringList &Hint_SDO_Client_Read = m_hints[0];
    QStringList &Hint_SDO_Client_Write = m_hints[1];
    bool &Do_Copy_SDO_Read = m_copied[0];
    bool &Do_Copy_SDO_Write = m_copied[1];
    QWidget *const &TS_SDO_Read = m_pages[0];
    QWidget *const &TS_SDO_Write = m_pages[1];
};

} // namespace qx
