/*
 * Runs a dialog with two pick-list grids: the slot instances of a working copy on the left, and
 * the modules that fit the current slot on the right. FormShow copies the slots of ESIFile into
 * Work and fills the slot grid. Each change of the current slot row rebuilds ModulesListForSlot
 * and the module grid. The select and clear buttons change Work at the current slot and redraw
 * only that row. OK runs the configuration check before accepting, and Edit_Slots hands Work to
 * the slave only after the dialog is accepted.
 */
#include "ethercat/ui/UEtherCATMaster_Slots.h"

#include "app/ui/LangWindows.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "platform/ui/AdvGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx {

TFEtherCATMaster_Slots::TFEtherCATMaster_Slots(QWidget *parent)
    : TQX_Dialog(parent, "FEtherCATMaster_Slots", QStyle::SP_DialogOkButton)
{
    resize(1160, 337);
    // Both models number their rows from 1, so every grid row r below stands for slot instance or
    // module r - 1.
    m_slots = new TTable_Model(QList<TColumn_Def>(4), 0, this);
    m_modules = new TTable_Model(QList<TColumn_Def>(4), 1, this);
    ACG_Slots = TAdv_Grid::New_Pick_List(m_slots, this, "ACG_Slots");
    ACG_Modules = TAdv_Grid::New_Pick_List(m_modules, this, "ACG_Modules");
    // The modules grid numbers its rows in its first column.
    ACG_Modules->verticalHeader()->hide();
    L_Slots = Make_Label(this, "L_Slots");
    L_Modules = Make_Label(this, "L_Modules");
    Btn_SelectModule = Make_Button(this, "Btn_SelectModule", style()->standardIcon(QStyle::SP_ArrowLeft));
    Btn_ClearSlot = Make_Button(this, "Btn_ClearSlot", style()->standardIcon(QStyle::SP_DialogDiscardButton));

    // The buttons sit above the slots grid, next to the modules they take
    // from: both grids keep the width their four columns need.
    auto *slotsTitle = new QHBoxLayout;
    slotsTitle->addWidget(L_Slots);
    slotsTitle->addStretch();
    slotsTitle->addWidget(Btn_SelectModule);
    slotsTitle->addWidget(Btn_ClearSlot);
    auto *slotsColumn = new QVBoxLayout;
    slotsColumn->addLayout(slotsTitle);
    slotsColumn->addWidget(ACG_Slots, 1);
    auto *modulesColumn = new QVBoxLayout;
    // As high as the buttons beside the other title, so the two grids line up.
    L_Modules->setMinimumHeight(Btn_SelectModule->sizeHint().height());
    modulesColumn->addWidget(L_Modules);
    modulesColumn->addWidget(ACG_Modules, 1);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    // The stretch factors share the row's width between the two columns in the ratio 9 to 11.
    row->addLayout(slotsColumn, 9);
    row->addLayout(modulesColumn, 11);
    m_body->addLayout(row, 1);

    // The lambda ignores the indexes it is given: the module list always follows the current row
    // of the slot grid, whatever moved it.
    connect(ACG_Slots->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Update_Module_List(); });
    connect(Btn_SelectModule, &QPushButton::clicked, this, &TFEtherCATMaster_Slots::Btn_SelectModuleClick);
    connect(Btn_ClearSlot, &QPushButton::clicked, this, &TFEtherCATMaster_Slots::Btn_ClestSlotClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFEtherCATMaster_Slots::Btn_OKClick);
    // Called last because it sets titles on the models and labels created above.
    Set_Lang();
}

void TFEtherCATMaster_Slots::Set_Lang()
{
    setWindowTitle(Txt(5600));
    m_title.L_SW_Desc->setText(Txt(5601));
    Set_Caption_And_Hint(Btn_OK, 5602);
    Set_Caption_And_Hint(Btn_Cancel, 5604);
    Set_Caption_And_Hint(Btn_SelectModule, 5606);
    Set_Caption_And_Hint(Btn_ClearSlot, 5608);
    L_Slots->setText(Txt(5610));
    L_Modules->setText(Txt(5611));
    m_slots->Set_Title(1, Txt(5612));
    m_slots->Set_Title(2, Txt(5613));
    m_slots->Set_Title(3, QStringLiteral("Module Ident"));
    m_slots->Set_Title(4, QStringLiteral("Module Class"));
    m_modules->Set_Title(1, Txt(5614));
    m_modules->Set_Title(2, Txt(5615));
    m_modules->Set_Title(3, QStringLiteral("Module Ident"));
    m_modules->Set_Title(4, QStringLiteral("Module Class"));
}

void TFEtherCATMaster_Slots::FormShow()
{
    // Each show drops any edits from an earlier show. Without a file, an empty working copy gives
    // an empty dialog.
    Work = ESIFile ? Copy_Slot_List(*ESIFile) : TSlot_Work{};
    const int rows = Work.Instance_Count();
    m_slots->Set_Data_Row_Count(rows);
    // Show_Slot_Row turns grid row r into instance r - 1.
    for (int r = 1; r <= rows; ++r) Show_Slot_Row(r);
    ACG_Slots->Fit_Columns();
    if (rows > 0) ACG_Slots->Set_Current_Cell(1, 1);
    // Called directly because the current-row signal does not fire when the grid is empty or its
    // current row was already 1.
    Update_Module_List();
}

void TFEtherCATMaster_Slots::Show_Slot_Row(int row)
{
    // A row with no instance behind it keeps its old contents.
    if (const TModuleForSlot *instance = Work.Instance(row - 1)) m_slots->Set_Row(row, Slot_Grid_Row(*instance));
}

void TFEtherCATMaster_Slots::Update_Module_List()
{
    // Cleared first, so a missing file or no current slot row leaves the module list empty.
    ModulesListForSlot.clear();
    const int row = ACG_Slots->Current_Row();
    if (ESIFile && row >= 1) ModulesListForSlot = Modules_For_Slot(*ESIFile, Work, row - 1);
    const int count = int(ModulesListForSlot.size());
    // An empty list still keeps one blank row. For example, 0 modules gives 1 row, which Clear
    // blanks, and no current cell is set.
    m_modules->Set_Data_Row_Count(std::max(1, count));
    m_modules->Clear();
    for (int k = 0; k < count; ++k) {
        const TModuleForSlot &m = ModulesListForSlot[std::size_t(k)];
        // The first column carries the row number in place of the hidden vertical header.
        m_modules->Set_Row(k + 1, {QString::number(k + 1), m.Name, m.ModuleIdent, m.ModuleClass});
    }
    ACG_Modules->Fit_Columns();
    if (count > 0) ACG_Modules->Set_Current_Cell(1, 1);
}

void TFEtherCATMaster_Slots::Btn_SelectModuleClick()
{
    const int slotRow = ACG_Slots->Current_Row();
    const int moduleRow = ACG_Modules->Current_Row();
    // The upper bound also turns away the blank row kept for an empty list: count 0 with moduleRow
    // 1 returns here.
    if (slotRow < 1 || moduleRow < 1 || moduleRow > int(ModulesListForSlot.size())) return;
    // The row is redrawn only when Select_Module reports a change to Work.
    if (!Select_Module(Work, slotRow - 1, ModulesListForSlot[std::size_t(moduleRow - 1)])) return;
    Show_Slot_Row(slotRow);
    // The new module's texts may be wider than the old ones.
    ACG_Slots->Fit_Columns();
}

void TFEtherCATMaster_Slots::Btn_ClestSlotClick()
{
    const int slotRow = ACG_Slots->Current_Row();
    // Because of the short-circuit, Clear_Slot is never called without a current slot row.
    if (slotRow < 1 || !Clear_Slot(Work, slotRow - 1)) return;
    Show_Slot_Row(slotRow);
}

bool TFEtherCATMaster_Slots::Check_Conf()
{
    // The qx:: prefix reaches the free function that this member's own name hides.
    const Slot_Check check = qx::Check_Conf(Work);
    if (!check.ok()) Show_Error(check.message);
    return check.ok();
}

void TFEtherCATMaster_Slots::Btn_OKClick()
{
    // On a failed check the dialog stays open, so the slots can be corrected.
    if (Check_Conf()) accept();
}

bool Edit_Slots(QWidget *parent, TESI_File &slave)
{
    TFEtherCATMaster_Slots dialog(parent);
    dialog.ESIFile = &slave;
    // Cancel leaves the slave untouched and reports no change.
    if (dialog.exec() != QDialog::Accepted) return false;
    return Apply_Slots(slave, dialog.Work);
}

} // namespace qx
