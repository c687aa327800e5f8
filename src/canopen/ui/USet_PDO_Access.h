#pragma once
// The dialog of the PDO table: receive and transmit PDOs, 30 rows each.
#include "canopen/ui/TableDialog.h"

namespace qx {

class TFSet_PDO_Access : public TTable_Dialog {
    Q_OBJECT
public:
    explicit TFSet_PDO_Access(QWidget *parent = nullptr);

    QStringList &Hint_PDO_Receive = m_hints[0];
    QStringList &Hint_PDO_Transmit = m_hints[1];
    bool &Do_Copy_Receive_PDO = m_copied[0];
    bool &Do_Copy_Transmit_PDO = m_copied[1];
    QWidget *const &TS_Receive_PDO = m_pages[0];
    QWidget *const &TS_Transmit_PDO = m_pages[1];
};

} // namespace qx
