#pragma once
// The PDO mapping dialog: which of the slave's own PDOs are assigned and what
// they hold. It edits the working state on the ESI PDOs only; the caller
// (Edit_PDO_Mapping) starts it from the stored mapping and commits it on OK.

#include "app/ui/QxDialog.h"

class QSplitter;

namespace qx {

class TAdv_Grid;
class TTable_Model;
class TESI_File;
class TFEtherCATMaster_PDO_Map_Insert;

class TFEtherCATMaster_PDO_Mapping : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFEtherCATMaster_PDO_Mapping(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Fills the PDO grid from the working state and empties the entry grid.
    void FormShow() override;

    // Row of the PDO grid, from 1.
    void Show_Data_PDO(int row);
    // The Selected box of row switched: the selection rules decide, and a
    // refused selection shows why and sets the box back.
    void ACG_PDO_MapCheckBoxChange(int row, bool checked);
    void Insert_PDO();
    void Remove_PDO();

    TESI_File *Device = nullptr; // not owned; set before showing

    TAdv_Grid *ACG_PDO_Map;
    TAdv_Grid *ACG_Desc_PDO;
    QSplitter *Splitter;
    QPushButton *Btn_AddPDO;
    QPushButton *Btn_RemovePDO;
    TFEtherCATMaster_PDO_Map_Insert *Insert_Dialog;

private:
    void Show_Pdo_Row(int row);
    TTable_Model *m_pdos;
    TTable_Model *m_entries;
    bool m_filling = false; // the grid is set from the working state, not by the user
};

// Shows the mapping dialog on slave's working state, taken from its stored
// mapping; after OK commits it and rebuilds the slave's device process data
// when it differs. True when the slave changed.
bool Edit_PDO_Mapping(QWidget *parent, TESI_File &slave);

} // namespace qx
