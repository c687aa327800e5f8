/*
 * Turns decoded ESI PDOs and their entries into the process-data definitions the slave keeps.
 * Device_PD_Def builds one of the device's own PDOs from its current mapping, and the mapping
 * rebuild calls it for each selected TxPDO or RxPDO. Slot_PD_Def builds a module PDO placed in a
 * slot instance. When preparation passes it running counters, it shifts the PDO and entry indices
 * by the device and slot increments.
 */
#include "ethercat/slave/SlavePdoBuild.h"

#include "common/IntegerText.h"
#include "ethercat/slave/SlaveConvert.h"

namespace qx::esi {

TPD_Entry_Def Entry_Def(const TEntry &e)
{
    TPD_Entry_Def d;
    d.OrigIndex = e.Index_;
    d.Index = e.Index_;
    d.SubIndex = e.SubIndex;
    d.Name = e.Name;
    d.Datatype = e.DataType.DataType;
    d.Bit_Len = e.BitLen;
    return d;
}

TPD_Entry_Def Entry_Def(const TPDOMapVar &v)
{
    TPD_Entry_Def d;
    d.OrigIndex = v.Index_;
    d.Index = v.Index_;
    d.SubIndex = v.SubIndex;
    d.Name = v.Name;
    d.Datatype = v.DataType;
    d.Bit_Len = v.BitSize;
    return d;
}

TPD_Def Device_PD_Def(const TPdo &pdo, bool input)
{
    TPD_Def d;
    if (input) {
        d.Fixed = Esi_Boolean(pdo.Fixed) ? 1 : 0;
        d.Mandatory = Esi_Boolean(pdo.Mandatory) ? 1 : 0;
    } else {
        d.Fixed = StrToIntDef(pdo.Fixed, 0);
        d.Mandatory = StrToIntDef(pdo.Mandatory, 0);
    }
    d.OrigIndex = pdo.Index_;
    d.Index = pdo.Index_;
    d.Name = pdo.Name;
    // Removed ESI entries and null added pointers are skipped, so the list may end up shorter than
    // the space reserved.
    d.Entry_List.reserve(pdo.EntryList.size() + pdo.List_AddPDO.size());
    for (const TEntry &e : pdo.EntryList)
        if (!e.Removed) d.Entry_List.push_back(Entry_Def(e));
    for (const TPDOMapVar *v : pdo.List_AddPDO)
        if (v) d.Entry_List.push_back(Entry_Def(*v));
    return d;
}

TPD_Def Slot_PD_Def(const TModulePdo &pdo, int slotNo, int instanceNo, const SlotIncrements &inc,
                    SlotCounters *counters)
{
    TPD_Def d;
    d.Is_Slot = true;
    d.Slot_No = slotNo;
    d.Slot_InstanceNo = instanceNo;
    d.Fixed = StrToIntDef(pdo.Fixed, 0);
    d.Mandatory = StrToIntDef(pdo.Mandatory, 0);
    std::int64_t pdoInc = 0;
    // The counter is read before it advances, so the first slot PDO of a direction gets no shift.
    // For example, with devicePdo 1, slotPdo -1 and a counter at 2, the shift is 2, and "#x1A00"
    // becomes "0x1A02".
    if (counters) pdoInc = Increment(inc.devicePdo, inc.slotPdo, counters->pdos++);
    d.OrigIndex = pdo.Index_;
    // OrigIndex keeps the ESI text, while Index is always rewritten by Index_Text even with no
    // shift, so "#x1A00" becomes "0x1A00". An index that cannot be read becomes "0x0000".
    d.Index = Index_Text(Hex_Fixed_Int(pdo.Index_, 0) + pdoInc);
    d.Name = pdo.Name;
    d.Entry_List.reserve(pdo.EntryList.size());
    for (const TEntry &e : pdo.EntryList) {
        std::int64_t entryInc = 0;
        // This counter advances once per entry across every slot PDO of the direction, not per
        // PDO.
        if (counters) entryInc = Increment(inc.deviceIndex, inc.slotIndex, counters->entries++);
        TPD_Entry_Def ed = Entry_Def(e);
        ed.Index = Index_Text(Hex_Fixed_Int(e.Index_, 0) + entryInc);
        d.Entry_List.push_back(std::move(ed));
    }
    return d;
}

} // namespace qx::esi
