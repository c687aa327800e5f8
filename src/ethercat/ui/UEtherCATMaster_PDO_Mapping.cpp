/*
 * Shows the PDOs of Device in the upper grid, each with a Selected box, and the entries of the
 * clicked PDO in the lower grid. Every change goes through the working-state functions on Device
 * (Select_Pdo, Add_Entry, Remove_Entry and the rest), and the affected rows are then rewritten
 * from that state, so the grids only mirror it. m_filling marks those rewrites so the dataChanged
 * handler does not treat them as user clicks. Edit_PDO_Mapping wraps the dialog: it begins the
 * working state, runs the dialog and commits only after OK.
 */
#include "ethercat/ui/UEtherCATMaster_PDO_Mapping.h"

#include "app/ui/LangWindows.h"
#include "ethercat/slave/PdoMappingEditing.h"
#include "ethercat/ui/UEtherCATMaster_PDO_Map_Insert.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "platform/ui/AdvGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace qx {

TFEtherCATMaster_PDO_Mapping::TFEtherCATMaster_PDO_Mapping(QWidget *parent)
    : TQX_Dialog(parent, "FEtherCATMaster_PDO_Mapping", QStyle::SP_DialogOkButton)
{
    resize(960, 337);
    m_pdos = new TTable_Model(QList<TColumn_Def>(4), 0, this);
    m_pdos->Set_Editor(1, Cell_Editor::Check_Box);
    m_entries = new TTable_Model(QList<TColumn_Def>(5), 1, this);
    // Only the Selected boxes change, by a click on them.
    ACG_PDO_Map = TAdv_Grid::New_Pick_List(m_pdos, this, "ACG_PDO_Map");
    ACG_Desc_PDO = TAdv_Grid::New_Pick_List(m_entries, this, "ACG_Desc_PDO");
    Btn_AddPDO = Make_Button(this, "Btn_AddPDO", style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    Btn_RemovePDO = Make_Button(this, "Btn_RemovePDO", style()->standardIcon(QStyle::SP_TrashIcon));
    Insert_Dialog = new TFEtherCATMaster_PDO_Map_Insert(this);

    auto *entries = new QWidget(this);
    auto *entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Btn_AddPDO);
    buttons->addWidget(Btn_RemovePDO);
    buttons->addStretch();
    entriesLayout->addLayout(buttons);
    entriesLayout->addWidget(ACG_Desc_PDO, 1);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(ACG_PDO_Map);
    Splitter->addWidget(entries);
    Splitter->setSizes({430, 500});
    m_body->addWidget(Splitter, 1);

    connect(ACG_PDO_Map, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { Show_Data_PDO(index.row() + 1); });
    connect(m_pdos, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        // Changes made while m_filling is set, changes beyond the first column and changes that
        // span several rows are ignored; only a single-row edit of the check box reaches the
        // selection rules.
        if (m_filling || from.column() > 0 || from.row() != to.row()) return;
        const int row = from.row() + 1;
        ACG_PDO_MapCheckBoxChange(row, m_pdos->Cell(1, row) == QLatin1String("Y"));
    });
    connect(Btn_AddPDO, &QPushButton::clicked, this, &TFEtherCATMaster_PDO_Mapping::Insert_PDO);
    connect(Btn_RemovePDO, &QPushButton::clicked, this, &TFEtherCATMaster_PDO_Mapping::Remove_PDO);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    Set_Lang();
}

void TFEtherCATMaster_PDO_Mapping::Set_Lang()
{
    setWindowTitle(Txt(5700));
    m_title.L_SW_Desc->setText(Txt(5701));
    Set_Caption_And_Hint(Btn_OK, 5702);
    Set_Caption_And_Hint(Btn_Cancel, 5704);
    Set_Caption_And_Hint(Btn_AddPDO, 5706);
    Set_Caption_And_Hint(Btn_RemovePDO, 5708);
    for (int c = 1; c <= 4; ++c) m_pdos->Set_Title(c, Txt(5709 + c));
    for (int c = 1; c <= 5; ++c) m_entries->Set_Title(c, Txt(5717 + c));
}

void TFEtherCATMaster_PDO_Mapping::FormShow()
{
    // Without a Device the PDO grid gets zero rows.
    const int count = Device ? Mapping_Pdo_Count(*Device) : 0;
    m_filling = true;
    m_pdos->Set_Data_Row_Count(count);
    for (int r = 1; r <= count; ++r) Show_Pdo_Row(r);
    m_filling = false;
    ACG_PDO_Map->Fit_Columns();
    // The entry grid keeps one blank row, and both buttons stay disabled until a PDO row is
    // clicked.
    m_entries->Set_Data_Row_Count(1);
    m_entries->Clear();
    Btn_AddPDO->setEnabled(false);
    Btn_RemovePDO->setEnabled(false);
}

void TFEtherCATMaster_PDO_Mapping::Show_Pdo_Row(int row)
{
    bool input = false;
    // A row whose PDO is not found keeps its old contents; input reports the PDO's direction to
    // Mapping_Pdo_Row.
    if (const TPdo *pdo = Device ? Mapping_Pdo(*Device, row - 1, &input) : nullptr)
        m_pdos->Set_Row(row, Mapping_Pdo_Row(*pdo, input));
}

void TFEtherCATMaster_PDO_Mapping::Show_Data_PDO(int row)
{
    // The entry row is read before the grid is cleared, so the same position can be made current
    // again afterwards.
    const int entryRow = ACG_Desc_PDO->Current_Row();
    m_entries->Set_Data_Row_Count(1);
    m_entries->Clear();
    Btn_AddPDO->setEnabled(false);
    Btn_RemovePDO->setEnabled(false);
    const TPdo *pdo = Device ? Mapping_Pdo(*Device, row - 1) : nullptr;
    if (!pdo) return;
    const std::vector<QStringList> rows = Mapping_Entry_Rows(*pdo);
    m_entries->Set_Data_Row_Count(std::max<int>(1, int(rows.size())));
    for (std::size_t k = 0; k < rows.size(); ++k) m_entries->Set_Row(int(k) + 1, rows[k]);
    ACG_Desc_PDO->Fit_Columns();
    // After a removal the next entry takes the place of the removed one.
    if (!rows.empty()) ACG_Desc_PDO->Set_Current_Cell(1, std::clamp(entryRow, 1, int(rows.size())));
    // Adding and removing entries are enabled only for a PDO that Mapping_Editable accepts.
    Btn_AddPDO->setEnabled(Mapping_Editable(*pdo));
    Btn_RemovePDO->setEnabled(Mapping_Editable(*pdo));
}

void TFEtherCATMaster_PDO_Mapping::ACG_PDO_MapCheckBoxChange(int row, bool checked)
{
    if (!Device) return;
    if (checked) {
        // A nonzero result is the text number of the reason for the refusal; the rewrite of the
        // row below then shows the state the rules left.
        if (const int refused = Select_Pdo(*Device, row - 1)) Show_Error(Txt(refused));
    } else {
        Deselect_Pdo(*Device, row - 1);
    }
    // Rewriting the row changes the check-box cell, so m_filling keeps the handler from running
    // again.
    m_filling = true;
    Show_Pdo_Row(row);
    m_filling = false;
    Show_Data_PDO(row);
}

void TFEtherCATMaster_PDO_Mapping::Insert_PDO()
{
    const int row = ACG_PDO_Map->Current_Row();
    // Entries can be added only to a PDO whose Selected cell reads Y, in either case.
    if (!Device || row < 1 || m_pdos->Cell(1, row).toUpper() != QLatin1String("Y")) return;
    const std::vector<const TPDOMapVar *> candidates = Add_Candidates(*Device, row - 1);
    // With nothing to add, the insert dialog is not shown.
    if (candidates.empty()) return;
    Insert_Dialog->Fill(candidates);
    if (Insert_Dialog->exec() == QDialog::Accepted) Add_Entry(*Device, row - 1, Insert_Dialog->Chosen());
    // The entry grid is refreshed whether the insert dialog was accepted or cancelled.
    Show_Data_PDO(row);
}

void TFEtherCATMaster_PDO_Mapping::Remove_PDO()
{
    const int row = ACG_PDO_Map->Current_Row();
    const int entryRow = ACG_Desc_PDO->Current_Row();
    // Both a PDO row and an entry row must be current.
    if (!Device || row < 1 || entryRow < 1) return;
    Remove_Entry(*Device, row - 1, entryRow - 1);
    Show_Data_PDO(row);
}

bool Edit_PDO_Mapping(QWidget *parent, TESI_File &slave)
{
    // The working state is set from the stored mapping before the dialog is built, so FormShow
    // fills the grids from it.
    Begin_Mapping(slave);
    TFEtherCATMaster_PDO_Mapping dialog(parent);
    dialog.Device = &slave;
    // Cancel returns false without committing.
    if (dialog.exec() != QDialog::Accepted) return false;
    return Commit_Mapping(slave);
}

} // namespace qx
