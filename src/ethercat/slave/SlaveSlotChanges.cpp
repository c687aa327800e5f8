// Keeping the slot process-data lists in step when the module of one slot
// instance changes.

#include "ethercat/slave/ESI_File.h"
#include "ethercat/slave/SlaveConvert.h"
#include "ethercat/slave/SlavePdoBuild.h"

#include <algorithm>

namespace qx {

namespace {

// True when the PDO was built for exactly this slot and instance; matching both numbers keeps
// other instances of the same slot untouched.
bool Of_Instance(const TPD_Def &pd, int slot, int instance)
{
    return pd.Slot_No == slot && pd.Slot_InstanceNo == instance;
}

// Position of the first PDO that belongs after (slot, instance), or -1.
int Start_Index(const std::vector<TPD_Def> &list, int slot, int instance)
{
    // The first PDO with a higher slot, or the same slot and a higher instance, is where the
    // instance's PDOs belong, which holds only while the list stays ordered by slot and then
    // instance. Example: for PDOs of (0,0), (0,1), (1,0), asking for slot 0 instance 0 gives 1.
    for (std::size_t k = 0; k < list.size(); ++k) {
        const TPD_Def &pd = list[k];
        if (pd.Slot_No > slot || (pd.Slot_No == slot && pd.Slot_InstanceNo > instance)) return int(k);
    }
    return -1;
}

void Insert_At(std::vector<TPD_Def> &list, int &at, TPD_Def pd)
{
    // -1 means nothing follows the instance, so its PDOs go to the end.
    if (at < 0) {
        list.push_back(std::move(pd));
        return;
    }
    list.insert(list.begin() + at, std::move(pd));
    // Moving the position past the new PDO keeps several inserts in the module's own order instead
    // of reversing them.
    ++at;
}

} // namespace

void TESI_File::Delete_PD_Slot(int SlotNum, int InstanceNum)
{
    auto of = [&](const TPD_Def &pd) { return Of_Instance(pd, SlotNum, InstanceNum); };
    std::erase_if(PD_In_Slot_List, of);
    std::erase_if(PD_Out_Slot_List, of);
}

void TESI_File::GetStartIndexSlotPD(int SlotNum, int InstanceNum, int &IndIn, int &IndOut) const
{
    IndIn = Start_Index(PD_In_Slot_List, SlotNum, InstanceNum);
    IndOut = Start_Index(PD_Out_Slot_List, SlotNum, InstanceNum);
}

void TESI_File::Add_PD_Slot(int SlotNum, int InstanceNum, const QString &NameModule)
{
    int in = -1, out = -1;
    // The positions are taken from the lists as they stand; Delete_PD_Slot is expected to have
    // emptied the instance first.
    GetStartIndexSlotPD(SlotNum, InstanceNum, in, out);
    const TModule *module = GetModuleByModuleIdent(NameModule);
    // An unknown identifier leaves the instance with no process data.
    if (!module) return;
    // Built with no slot increments and no extra context, so the indices it gets are redone by
    // CalcNewIndex.
    const esi::SlotIncrements none;
    for (const TModuleTxPdo &p : module->ModuleTxPdo_List)
        if (esi::Is_Input_Pdo(p.Sm) && !p.EntryList.empty())
            Insert_At(PD_In_Slot_List, in, esi::Slot_PD_Def(p, SlotNum, InstanceNum, none, nullptr));
    for (const TModuleRxPdo &p : module->ModuleRxPdo_List)
        if (esi::Is_Output_Pdo(p.Sm) && !p.EntryList.empty())
            Insert_At(PD_Out_Slot_List, out, esi::Slot_PD_Def(p, SlotNum, InstanceNum, none, nullptr));
}

void TESI_File::CalcNewIndex()
{
    auto renumber = [this](std::vector<TPD_Def> &list) {
        // entryCounter runs over every entry of the whole list, while k counts PDOs, so both
        // increments depend on list position.
        std::int64_t entryCounter = 0;
        for (std::size_t k = 0; k < list.size(); ++k) {
            TPD_Def &pd = list[k];
            // A slot number outside Slots_List passes -1 for both slot increments instead of
            // reading past the list.
            const bool known = pd.Slot_No >= 0 && std::size_t(pd.Slot_No) < Slots_List.size();
            const TSlot_Def *slot = known ? &Slots_List[std::size_t(pd.Slot_No)] : nullptr;
            const std::int32_t slotPdo = slot ? slot->SlotPdoIncrement : -1;
            const std::int32_t slotIndex = slot ? slot->SlotIndexIncrement : -1;
            pd.Index = Index_Text(Hex_Fixed_Int(pd.OrigIndex, 0) + Increment(SlotPdoIncrement, slotPdo, std::int64_t(k)));
            for (TPD_Entry_Def &e : pd.Entry_List)
                e.Index = Index_Text(Hex_Fixed_Int(e.OrigIndex, 0) + Increment(SlotIndexIncrement, slotIndex, entryCounter++));
        }
    };
    renumber(PD_In_Slot_List);
    renumber(PD_Out_Slot_List);
}

} // namespace qx
