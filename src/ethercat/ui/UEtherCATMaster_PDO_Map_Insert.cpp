/*
 * Lists candidate PDO objects in a pick grid, one row each, and maps the current row back to its
 * candidate. Fill copies the candidate pointers, so the objects they point to must outlive the
 * dialog's use of Chosen. A double-click on a data row or OK accepts the dialog.
 */
#include "ethercat/ui/UEtherCATMaster_PDO_Map_Insert.h"

#include "app/ui/LangWindows.h"
#include "lang/ProgramTexts.h"
#include "platform/ui/AdvGrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx {

TFEtherCATMaster_PDO_Map_Insert::TFEtherCATMaster_PDO_Map_Insert(QWidget *parent)
    : TQX_Dialog(parent, "FEtherCATMaster_PDO_Map_Insert", QStyle::SP_DialogOkButton)
{
    resize(660, 337);
    // Five columns and one data row to start with; Fill resizes the rows to the candidate count.
    m_model = new TTable_Model(QList<TColumn_Def>(5), 1, this);
    ACG_PDO_Insert = new TAdv_Grid(m_model, this);
    ACG_PDO_Insert->setObjectName(QStringLiteral("ACG_PDO_Insert"));
    ACG_PDO_Insert->Set_Pick_List();
    m_body->addWidget(ACG_PDO_Insert, 1);
    // Choosing an object by double-click is choosing it with OK.
    ACG_PDO_Insert->On_Double_Click = [this](int, int row) {
        if (row >= 1) accept();
    };
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    Set_Lang();
}

void TFEtherCATMaster_PDO_Map_Insert::Set_Lang()
{
    setWindowTitle(Txt(5800));
    m_title.L_SW_Desc->setText(Txt(5801));
    Set_Caption_And_Hint(Btn_OK, 5802);
    Set_Caption_And_Hint(Btn_Cancel, 5804);
    for (int c = 1; c <= 5; ++c) m_model->Set_Title(c, Txt(5805 + c));
}

void TFEtherCATMaster_PDO_Map_Insert::FormShow()
{
    if (!m_candidates.empty()) ACG_PDO_Insert->Set_Current_Cell(1, 1);
}

void TFEtherCATMaster_PDO_Map_Insert::Fill(const std::vector<const TPDOMapVar *> &candidates)
{
    m_candidates = candidates;
    // At least one row is kept, so with no candidates the grid shows a single blank row, and
    // Chosen then returns nullptr because row 1 exceeds a size of 0.
    m_model->Set_Data_Row_Count(std::max<int>(1, int(candidates.size())));
    m_model->Clear();
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const TPDOMapVar &v = *candidates[k];
        m_model->Set_Row(int(k) + 1, {v.Name, v.Index_, v.SubIndex, v.BitSize, v.DataType});
    }
    for (int c = 1; c < ACG_PDO_Insert->Col_Count(); ++c) ACG_PDO_Insert->Auto_Size_Column(c);
    FormShow();
}

const TPDOMapVar *TFEtherCATMaster_PDO_Map_Insert::Chosen() const
{
    const int row = ACG_PDO_Insert->Current_Row();
    // Rows count from 1, so row 2 gives m_candidates[1]; with 2 candidates, row 3 or no current
    // row gives nullptr.
    if (row < 1 || row > int(m_candidates.size())) return nullptr;
    return m_candidates[std::size_t(row - 1)];
}

} // namespace qx
