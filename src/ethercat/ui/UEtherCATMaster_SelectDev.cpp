/*
 * Lists the devices of one ESI file for picking, with name, vendor, product code and revision
 * columns. Set_Devices fills the list and clears the filter; typing in the filter box hides the
 * rows that do not match. Selected_Device gives the 0-based index of the current visible row, and
 * -1 when there is none. Enter in the filter box, a double-click or OK accepts.
 */
#include "ethercat/ui/UEtherCATMaster_SelectDev.h"

#include "app/ui/LangWindows.h"
#include "ethercat/slave/ESI_File.h"
#include "ethercat/ui/ReadOnlyColumns.h"
#include "lang/ProgramTexts.h"
#include "platform/ui/AdvGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qx {
namespace {
// Columns count from 1, and Col_Count equals the last column, so there are four columns.
enum : int { Col_Name = 1, Col_Vendor, Col_Product, Col_Revision, Col_Count = Col_Revision };
}

TFEtherCATMaster_SelectDev::TFEtherCATMaster_SelectDev(QWidget *parent)
    : TQX_Dialog(parent, "FEtherCATMaster_SelectDev", QStyle::SP_DialogOkButton)
{
    resize(1000, 337);
    L_Filter = Make_Label(this, "L_Filter");
    E_Filter = new QLineEdit(this);
    E_Filter->setObjectName(QStringLiteral("E_Filter"));
    E_Filter->setClearButtonEnabled(true);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(L_Filter);
    filterRow->addWidget(E_Filter, 1);
    m_body->addLayout(filterRow);

    // All four columns are read-only.
    m_model = new TRead_Only_Columns_Model(QList<TColumn_Def>(Col_Count), 0, {Col_Name, Col_Vendor, Col_Product,
                                                                               Col_Revision}, this);
    ACG_Devices = new TAdv_Grid(m_model, this);
    ACG_Devices->setObjectName(QStringLiteral("ACG_Devices"));
    ACG_Devices->Set_Pick_List();
    m_body->addWidget(ACG_Devices, 1);

    connect(E_Filter, &QLineEdit::textChanged, this, &TFEtherCATMaster_SelectDev::Set_Filter);
    // Typing then Enter takes the first device found.
    connect(E_Filter, &QLineEdit::returnPressed, this, [this] {
        // Enter accepts only when a visible row is current.
        if (Selected_Device() >= 0) accept();
    });
    ACG_Devices->On_Double_Click = [this](int, int row) {
        if (row >= 1) accept();
    };
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    Set_Lang();
}

void TFEtherCATMaster_SelectDev::Set_Lang()
{
    setWindowTitle(Txt(5500));
    m_title.L_SW_Desc->setText(Txt(5501));
    Set_Caption_And_Hint(Btn_OK, 5502);
    Set_Caption_And_Hint(Btn_Cancel, 5504);
    for (int c = Col_Name; c <= Col_Count; ++c) m_model->Set_Title(c, Txt(5506 + c - Col_Name));
    L_Filter->setText(Txt(5510));
    E_Filter->setToolTip(Txt(5511));
}

void TFEtherCATMaster_SelectDev::FormShow() { E_Filter->setFocus(); }

void TFEtherCATMaster_SelectDev::Set_Devices(const TESI_File &file)
{
    // Signals are blocked so that clearing the old filter text does not run Set_Filter over rows
    // that are about to be replaced.
    E_Filter->blockSignals(true);
    E_Filter->clear();
    E_Filter->blockSignals(false);
    const std::vector<TDevice> &devices = file.Devices();
    // One vendor name serves every row, and it is empty when the file has no EtherCATInfo.
    const TVendor *vendor = file.EtherCATInfo ? file.EtherCATInfo->Vendor.get() : nullptr;
    m_model->Set_Data_Row_Count(int(devices.size()));
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const TDevice &d = devices[i];
        m_model->Set_Row(int(i) + 1, {d.Name, vendor ? vendor->Name : QString(), d.DeviceType.ProductCode,
                                      d.DeviceType.RevisionNo});
    }
    // Rows hidden by an earlier filter are shown again.
    for (int r = 0; r < m_model->Data_Row_Count(); ++r) ACG_Devices->setRowHidden(r, false);
    ACG_Devices->resizeColumnsToContents();
    if (!devices.empty()) ACG_Devices->Set_Current_Cell(Col_Name, 1);
}

void TFEtherCATMaster_SelectDev::Set_Filter(const QString &text)
{
    // When called with text that differs from the box, the box is set and the function returns;
    // textChanged then calls it again with matching text.
    if (E_Filter->text() != text) {
        E_Filter->setText(text); // comes back here through textChanged
        return;
    }
    const QString wanted = text.trimmed();
    int firstShown = 0;
    for (int row = 1; row <= m_model->Data_Row_Count(); ++row) {
        // An empty or all-blank filter shows every row. Otherwise a row is shown when its name,
        // product code or revision contains the text, ignoring case; the vendor column is not
        // searched.
        bool shown = wanted.isEmpty();
        for (int c : {Col_Name, Col_Product, Col_Revision})
            shown = shown || m_model->Cell(c, row).contains(wanted, Qt::CaseInsensitive);
        ACG_Devices->setRowHidden(row - 1, !shown);
        if (shown && !firstShown) firstShown = row;
    }
    const int current = ACG_Devices->Current_Row();
    // A current row that is still visible stays current. Otherwise the first shown row becomes
    // current, and when no row is shown there is no current row, so Selected_Device returns -1.
    if (current >= 1 && !ACG_Devices->isRowHidden(current - 1)) return;
    if (firstShown) ACG_Devices->Set_Current_Cell(Col_Name, firstShown);
    else ACG_Devices->setCurrentIndex({});
}

int TFEtherCATMaster_SelectDev::Selected_Device() const
{
    const int row = ACG_Devices->Current_Row();
    // A current row that the filter has hidden counts as no selection.
    if (row < 1 || row > m_model->Data_Row_Count() || ACG_Devices->isRowHidden(row - 1)) return -1;
    return row - 1;
}

} // namespace qx
