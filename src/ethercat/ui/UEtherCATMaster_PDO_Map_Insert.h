#pragma once
// Lists the dictionary objects that may be added to a PDO; the caller fills
// it, shows it and takes the object of the current row after OK.

#include "app/ui/QxDialog.h"
#include "ethercat/slave/SlaveDerived.h"

#include <vector>

namespace qx {

class TAdv_Grid;
class TTable_Model;

class TFEtherCATMaster_PDO_Map_Insert : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFEtherCATMaster_PDO_Map_Insert(QWidget *parent = nullptr);
    void Set_Lang() override;
    void FormShow() override;

    // One row per candidate: Name, Index, SubIndex, BitLen, Data Type.
    void Fill(const std::vector<const TPDOMapVar *> &candidates);
    // The candidate of the current row, or nullptr.
    const TPDOMapVar *Chosen() const;

    TAdv_Grid *ACG_PDO_Insert;

private:
    TTable_Model *m_model;
    std::vector<const TPDOMapVar *> m_candidates;
};

} // namespace qx
