#pragma once
// The slots dialog: the module of every slot instance of a modular slave,
// chosen on a working copy that reaches the slave only after OK.

#include "app/ui/QxDialog.h"
#include "ethercat/slave/SlotEditing.h"

class QLabel;

namespace qx {

class TAdv_Grid;
class TTable_Model;

class TFEtherCATMaster_Slots : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFEtherCATMaster_Slots(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Takes a fresh working copy of ESIFile's slots and shows it.
    void FormShow() override;

    void Update_Module_List();
    void Btn_SelectModuleClick();
    void Btn_ClestSlotClick();
    // Shows the minimum-modules message when a slot is short; true when none is.
    bool Check_Conf();
    void Btn_OKClick();

    TESI_File *ESIFile = nullptr; // not owned; set before showing
    TSlot_Work Work;              // the working copies
    std::vector<TModuleForSlot> ModulesListForSlot;

    TAdv_Grid *ACG_Slots;
    TAdv_Grid *ACG_Modules;
    QPushButton *Btn_SelectModule;
    QPushButton *Btn_ClearSlot;

private:
    void Show_Slot_Row(int row);
    TTable_Model *m_slots;
    TTable_Model *m_modules;
    QLabel *L_Slots;
    QLabel *L_Modules;
};

// Shows the slots dialog on slave and, after OK, applies the chosen modules.
// True when the slave changed (its process data and init commands then differ).
bool Edit_Slots(QWidget *parent, TESI_File &slave);

} // namespace qx
