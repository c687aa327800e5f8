// Slave preparation: slots with their default modules, process-data lists and
// the modules' init commands.

#include "common/IntegerText.h"
#include "ethercat/slave/ESI_File.h"
#include "ethercat/slave/SlaveConvert.h"
#include "ethercat/slave/SlavePdoBuild.h"

namespace qx {

namespace {

// Far more than any real device has, over all of its slots: a few kilobytes of
// hostile file (many slots of many instances, each with a large default
// module) must not turn into gigabytes of process data and configuration file.
constexpr std::int32_t Max_Instances = 4096;
// Caps the entries of all slot PDOs of both directions together, since the fits lambda below draws
// on one shared budget.
constexpr std::size_t Max_Slot_Entries = std::size_t(1) << 18;
// Prepare_Init_Command stops adding commands once the list reaches this size.
constexpr std::size_t Max_Init_Commands = std::size_t(1) << 16;

// If several modules are marked as default, the last one wins. With none marked, the text is empty
// and the slot's instances start with no module.
QString Default_Module_Ident(const TSlot &slot)
{
    QString ident;
    for (const TModuleIdent &m : slot.ModuleIdent_List)
        if (m.Default_ == QLatin1String("1")) ident = m.DataType;
    return ident;
}

// A slot with a single instance keeps its own name, and otherwise instances are numbered from 0,
// as in "Slot_0" and "Slot_1".
QString Instance_Label(const TSlot &slot, std::int32_t maxInstances, std::int32_t i)
{
    if (maxInstances == 1) return slot.Name;
    return slot.Name + u'_' + QString::number(i);
}

} // namespace

// Prepare_Slots comes first because the process-data lists and the init commands both read the
// Select_Module of each slot.
void TESI_File::PrepareDevice()
{
    Prepare_Slots();
    Prepare_ProcessDataLists();
    Prepare_COE_Objects();
    Prepare_Init_Command();
}

void TESI_File::Prepare_Slots()
{
    Slots_List.clear();
    const TDevice *dev = Device();
    if (!dev) return;
    // The value is -1 when the text cannot be read. Increment counts only positive values, so such
    // a slave adds no shift.
    SlotPdoIncrement = Hex_Fixed_Int(dev->Slots.SlotPdoIncrement, -1);
    SlotIndexIncrement = Hex_Fixed_Int(dev->Slots.SlotIndexIncrement, -1);
    Slots_List.reserve(dev->Slots.Slot_List.size());
    // One instance budget is shared across all slots in file order. For example, if a first slot
    // takes 4000, a second slot asking for 200 gets 96, and any slot after that gets none.
    std::int32_t instancesLeft = Max_Instances;
    for (const TSlot &slot : dev->Slots.Slot_List) {
        TSlot_Def &def = Slots_List.emplace_back();
        def.MinInstances = StrToIntDef(slot.MinInstances, 0);
        def.MaxInstances = std::clamp(StrToIntDef(slot.MaxInstances, 0), 0, instancesLeft);
        instancesLeft -= def.MaxInstances;
        def.SlotPdoIncrement = Hex_Fixed_Int(slot.SlotPdoIncrement, -1);
        def.SlotIndexIncrement = Hex_Fixed_Int(slot.SlotIndexIncrement, -1);
        QString ident;
        // An identifier list is used before a class list. Slots offering only classes get no
        // default module, and ModuleIdent keeps its default of true when both lists are empty.
        if (!slot.ModuleIdent_List.empty()) {
            def.ModuleIdent = true;
            def.Module_List.Idents = &slot.ModuleIdent_List;
            ident = Default_Module_Ident(slot);
        } else if (!slot.ModuleClass_List.empty()) {
            def.ModuleIdent = false;
            def.Module_List.Classes = &slot.ModuleClass_List;
        }
        // The default module is looked up once per slot and shared by all of its instances.
        const TModule *module = ident.isEmpty() ? nullptr : GetModuleByModuleIdent(ident);
        def.Select_Module.resize(std::size_t(def.MaxInstances));
        for (std::int32_t i = 0; i < def.MaxInstances; ++i) {
            TModuleForSlot &m = def.Select_Module[std::size_t(i)];
            m.ModuleName = Instance_Label(slot, def.MaxInstances, i);
            m.ModuleIdent = ident;
            if (module) {
                m.ModuleClass = module->ModuleType.ModuleClass;
                m.Name = module->Name;
            }
        }
    }
}

void TESI_File::Prepare_ProcessDataLists()
{
    PD_In_List.clear();
    PD_Out_List.clear();
    PD_In_Slot_List.clear();
    PD_Out_Slot_List.clear();
    TDevice *dev = Device();
    if (!dev) return;

    // The mapping starts from the ESI defaults; added objects refer into the
    // mappable lists rebuilt below.
    auto reset = [](TPdo &p, bool selected) {
        p.List_AddPDO.clear();
        p.List_AppAddPDO.clear();
        p.PDO_Map_Select = selected;
        p.App_PDO_Map_Select = selected;
        for (TEntry &e : p.EntryList) e.Removed = e.App_Rem = false;
    };
    for (TTxPdo &p : dev->TxPdo_List) reset(p, esi::Is_Input_Pdo(p.Sm) && !p.EntryList.empty());
    for (TRxPdo &p : dev->RxPdo_List) reset(p, esi::Is_Output_Pdo(p.Sm) && !p.EntryList.empty());
    Create_List_PDO_In();
    Create_List_PDO_Out();

    // Each direction has its own counters, and they keep running across every slot and instance.
    esi::SlotCounters in, out;
    std::size_t entriesLeft = Max_Slot_Entries;
    // A PDO is taken whole or skipped. A skipped large PDO still leaves room for smaller ones that
    // come later.
    auto fits = [&entriesLeft](const TModulePdo &p) {
        if (p.EntryList.size() > entriesLeft) return false;
        entriesLeft -= p.EntryList.size();
        return true;
    };
    for (std::size_t i = 0; i < Slots_List.size(); ++i) {
        const TSlot_Def &slot = Slots_List[i];
        const esi::SlotIncrements inc{SlotPdoIncrement, SlotIndexIncrement, slot.SlotPdoIncrement,
                                      slot.SlotIndexIncrement};
        for (std::size_t j = 0; j < slot.Select_Module.size(); ++j) {
            const QString &ident = slot.Select_Module[j].ModuleIdent;
            const TModule *module = ident.isEmpty() ? nullptr : GetModuleByModuleIdent(ident);
            if (!module) continue;
            for (const TModuleTxPdo &p : module->ModuleTxPdo_List)
                if (esi::Is_Input_Pdo(p.Sm) && !p.EntryList.empty() && fits(p))
                    PD_In_Slot_List.push_back(esi::Slot_PD_Def(p, int(i), int(j), inc, &in));
            for (const TModuleRxPdo &p : module->ModuleRxPdo_List)
                if (esi::Is_Output_Pdo(p.Sm) && !p.EntryList.empty() && fits(p))
                    PD_Out_Slot_List.push_back(esi::Slot_PD_Def(p, int(i), int(j), inc, &out));
        }
    }
    // The resets above already emptied every List_AddPDO, so no added object points at an item
    // this call replaces.
    Prepare_Mappable_Objects(); // SalvaListePDOMapping for every object of the first profile
}

void TESI_File::Clear_Init_Command() { Init_Command_List.clear(); }

void TESI_File::Prepare_Init_Command()
{
    Clear_Init_Command();
    // The counter runs across the commands of every instance in every slot. For example, with
    // SlotIndexIncrement 16 and a slot increment of -1, the third command (counter 2) moves its
    // index up by 32.
    std::int64_t counter = 0;
    for (const TSlot_Def &slot : Slots_List) {
        for (const TModuleForSlot &inst : slot.Select_Module) {
            if (inst.ModuleIdent.isEmpty()) continue;
            const TModule *module = GetModuleByModuleIdent(inst.ModuleIdent);
            if (!module || !module->Mailbox || !module->Mailbox->CoE) continue;
            for (const TInitCmd &cmd : module->Mailbox->CoE->InitCmdList) {
                if (Init_Command_List.size() >= Max_Init_Commands) return;
                const std::int64_t inc = Increment(SlotIndexIncrement, slot.SlotIndexIncrement, counter++);
                Init_Command_List.push_back(
                    TInitCmdDef{Index_Text(Hex_Fixed_Int(cmd.Index_, 0) + inc), cmd.SubIndex, cmd.Data});
            }
        }
    }
}

} // namespace qx
