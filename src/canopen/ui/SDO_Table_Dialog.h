#pragma once
// What the two SDO table dialogs share: their hint lists, copy flags and
// pages carry the same names in both.
#include "canopen/ui/TableDialog.h"

namespace qx {

class TSDO_Table_Dialog : public TTable_Dialog {
public:
    using TTable_Dialog::TTable_Dialog;

    QStringList &Hint_SDO_Client_Read = m_hints[0];
    QStringList &Hint_SDO_Client_Write = m_hints[1];
    bool &Do_Copy_SDO_Read = m_copied[0];
    bool &Do_Copy_SDO_Write = m_copied[1];
    QWidget *const &TS_SDO_Read = m_pages[0];
    QWidget *const &TS_SDO_Write = m_pages[1];
};

} // namespace qx
