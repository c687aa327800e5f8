/*
 * Turns the slaves, their process-data entries and their CoE objects into text rows for the master
 * dialog's grids, and copies edited cells back. Rows are built in model order, with a 1-based
 * number in column 0. Each Apply function then pairs row i with model item i, so rows must be
 * applied to the same lists they were built from. Check cells are written as Y or N and read back
 * as set only when the text is exactly Y.
 */
#include "ethercat/master/SlaveGrids.h"

#include "lang/ProgramTexts.h"

namespace qx {
namespace {

// Header texts are consecutive ids of the text table; for example (5327, 8) gives the texts with
// ids 5327 to 5334.
QStringList Texts_From(int first, int count)
{
    QStringList t;
    for (int i = 0; i < count; ++i) t.append(Txt(first + i));
    return t;
}

QString Check(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
bool Checked(const QString &cell) { return cell == QLatin1String("Y"); }

// Adds one row per entry across all PDOs of the list, joining device, PDO and entry name with
// underscores. The row number continues from the rows already present: with 3 device entries, the
// first slot row is numbered 4.
void Add_PD_Rows(TGrid_Rows &rows, const QString &deviceName, const std::vector<TPD_Def> &list)
{
    for (const TPD_Def &pd : list)
        for (const TPD_Entry_Def &e : pd.Entry_List)
            rows.push_back({QString::number(rows.size() + 1), pd.Is_Slot ? QStringLiteral("Slot") : QString(),
                            deviceName + u'_' + pd.Name + u'_' + e.Name, e.Datatype, e.Bit_Len, e.Position,
                            e.StartBit, e.Mnemonic});
}

// The entries in the order of the grid's rows, f applied to each until it
// returns false.
template <class F>
void For_PD_Entries(TESI_File &slave, bool input, F f)
{
    // Walks the plain list before the slot list, the same order PD_Grid_Rows builds its rows in,
    // so the i-th entry meets row i. A false from f ends the whole walk, not just the current PDO.
    for (std::vector<TPD_Def> *list : {input ? &slave.PD_In_List : &slave.PD_Out_List,
                                       input ? &slave.PD_In_Slot_List : &slave.PD_Out_Slot_List})
        for (TPD_Def &pd : *list)
            for (TPD_Entry_Def &e : pd.Entry_List)
                if (!f(e)) return;
}

} // namespace

QStringList Slave_Grid_Header() { return Texts_From(5327, 8); }
QStringList PD_Grid_Header(bool input) { return Texts_From(input ? 5342 : 5357, 8); }
QStringList CoE_Grid_Header() { return Texts_From(5372, 17); }

TGrid_Rows Slave_Grid_Rows(const TDevList &slaves)
{
    TGrid_Rows rows;
    for (const auto &s : slaves) {
        const TDevice *dev = s->Device();
        // A slave without decoded info or vendor still gets a row with an empty vendor cell. The
        // device cells stay empty in the same way when DeviceIndex is outside the list.
        const TVendor *vendor = s->EtherCATInfo ? s->EtherCATInfo->Vendor.get() : nullptr;
        rows.push_back({QString::number(rows.size() + 1), Check(s->Enable), dev ? dev->Name : QString(),
                        vendor ? vendor->Name : QString(), dev ? dev->DeviceType.ProductCode : QString(),
                        dev ? dev->DeviceType.RevisionNo : QString(), s->NodeAddress, s->Mnemonic});
    }
    return rows;
}

TGrid_Rows PD_Grid_Rows(const TESI_File &slave, bool input)
{
    TGrid_Rows rows;
    const TDevice *dev = slave.Device();
    // Without a device there are no rows at all, even when the PD lists hold entries.
    if (!dev) return rows;
    Add_PD_Rows(rows, dev->Name, input ? slave.PD_In_List : slave.PD_Out_List);
    Add_PD_Rows(rows, dev->Name, input ? slave.PD_In_Slot_List : slave.PD_Out_Slot_List);
    return rows;
}

TGrid_Rows CoE_Grid_Rows(const TESI_File &slave)
{
    TGrid_Rows rows;
    for (const TCOE_Object &o : slave.COE_Objects_List)
        rows.push_back({QString::number(rows.size() + 1), Check(o.Enable), o.Index_, o.SubIndex, o.Name,
                        o.BitLength, o.Access, o.PositionRead, o.BitAddressRead, o.TimeRead, o.PositionWrite,
                        o.BitAddressWrite, Check(o.OnChangeWrite), Check(o.OnCMDWrite), Check(o.OnTimerWrite),
                        o.TimeWrite, o.Mnemonic});
    return rows;
}

void Apply_Slave_Grid_Rows(const TGrid_Rows &rows, TDevList &slaves)
{
    // Stops at the shorter of rows and slaves, so extra rows are passed over. value() gives an
    // empty text for a missing column, which reads as Enable off.
    for (std::size_t i = 0; i < rows.size() && i < slaves.size(); ++i) {
        TESI_File &s = *slaves[i];
        s.Enable = Checked(rows[i].value(slave_col::Enable));
        s.NodeAddress = rows[i].value(slave_col::Node_Address);
        s.Mnemonic = rows[i].value(slave_col::Mnemonic);
    }
}

void Apply_PD_Grid_Rows(const TGrid_Rows &rows, TESI_File &slave, bool input)
{
    std::size_t i = 0;
    For_PD_Entries(slave, input, [&](TPD_Entry_Def &e) {
        // Running out of rows ends the walk and leaves the remaining entries unchanged.
        if (i >= rows.size()) return false;
        const QStringList &row = rows[i++];
        e.Position = row.value(pd_col::Position);
        e.StartBit = row.value(pd_col::Start_Bit);
        e.Mnemonic = row.value(pd_col::Mnemonic);
        return true;
    });
}

void Apply_CoE_Grid_Rows(const TGrid_Rows &rows, TESI_File &slave)
{
    for (std::size_t i = 0; i < rows.size() && i < slave.COE_Objects_List.size(); ++i) {
        const QStringList &row = rows[i];
        TCOE_Object &o = slave.COE_Objects_List[i];
        o.Enable = Checked(row.value(coe_col::Enable));
        o.PositionRead = row.value(coe_col::Pos_Read);
        o.BitAddressRead = row.value(coe_col::Start_Bit_R);
        o.TimeRead = row.value(coe_col::Time_Read);
        o.PositionWrite = row.value(coe_col::Pos_Write);
        o.BitAddressWrite = row.value(coe_col::Start_Bit_W);
        o.OnChangeWrite = Checked(row.value(coe_col::On_Change));
        o.OnCMDWrite = Checked(row.value(coe_col::On_CMD));
        o.OnTimerWrite = Checked(row.value(coe_col::On_Timer));
        o.TimeWrite = row.value(coe_col::Time_Write);
        o.Mnemonic = row.value(coe_col::Mnemonic);
    }
}

} // namespace qx
