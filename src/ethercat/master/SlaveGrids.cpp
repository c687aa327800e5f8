#include "ethercat/master/SlaveGrids.h"

#include "lang/ProgramTexts.h"

namespace qx {
namespace {

QStringList Texts_From(int first, int count)
{
    QStringList t;
    for (int i = 0; i < count; ++i) t.append(Txt(first + i));
    return t;
}

QString Check(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

void Add_PD_Rows(TGrid_Rows &rows, const QString &deviceName, const std::vector<TPD_Def> &list)
{
    for (const TPD_Def &pd : list)
        for (const TPD_Entry_Def &e : pd.Entry_List)
            rows.push_back({QString::number(rows.size() + 1), pd.Is_Slot ? QStringLiteral("Slot") : QString(),
                            deviceName + u'_' + pd.Name + u'_' + e.Name, e.Datatype, e.Bit_Len, e.Position,
                            e.StartBit, e.Mnemonic});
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

} // namespace qx
