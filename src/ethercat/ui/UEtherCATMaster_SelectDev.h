#pragma once
// The choice of one device of an ESI file that describes several. A filter
// box narrows the rows; a row keeps its device's place in the file.

#include "app/ui/QxDialog.h"

class QLabel;
class QLineEdit;

namespace qx {

class TAdv_Grid;
class TESI_File;
class TRead_Only_Columns_Model;

class TFEtherCATMaster_SelectDev : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFEtherCATMaster_SelectDev(QWidget *parent = nullptr);
    void Set_Lang() override;
    void FormShow() override;

    // One row per device of the decoded file, in file order; empties the filter.
    void Set_Devices(const TESI_File &file);
    // Shows only the rows whose device name, product code or revision number
    // contains text, in any letter case; the current row moves to the first
    // shown row when the filter hides it.
    void Set_Filter(const QString &text);
    // The device of the current row, from 0 in the file; -1 when no shown row is current.
    int Selected_Device() const;

    TAdv_Grid *ACG_Devices;
    QLineEdit *E_Filter;

private:
    QLabel *L_Filter;
    TRead_Only_Columns_Model *m_model;
};

} // namespace qx
