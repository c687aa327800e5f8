/*
 * Edits the module choice of every slot instance of a modular slave on a working copy, then
 * carries the result into the slave. Instances are addressed by one index counted across all
 * slots, and Instance_At turns it into a slot and an instance within it. The expected order is
 * Copy_Slot_List, then Select_Module or Clear_Slot, then Check_Conf, and only if that passes
 * Apply_Slots. Apply_Slots swaps the process data of each changed instance and renumbers indices
 * once at the end. Place_Modules runs this whole chain for choices given by row and module text.
 */
#include "ethercat/slave/SlotEditing.h"

#include <QStringList>

namespace qx {

namespace {

// The instance at index across the slots, as the slave's own look-up counts.
template <class Work, class Module>
Module *Instance_At(Work &work, int index, int *slot, int *instance)
{
    // The outputs are reset first, so a miss always leaves slot -1 and instance 0.
    if (slot) *slot = -1;
    if (instance) *instance = 0;
    if (index < 0) return nullptr;
    int first = 0;
    for (std::size_t s = 0; s < work.CS_List.size(); ++s) {
        auto &modules = work.CS_List[s].Select_Module;
        const int count = int(modules.size());
        // Example: slots with 2 and 3 instances and index 3: slot 0 covers 0..1, so first becomes
        // 2, and 3 < 5 gives slot 1, instance 1.
        if (index < first + count) {
            if (slot) *slot = int(s);
            if (instance) *instance = index - first;
            return &modules[std::size_t(index - first)];
        }
        first += count;
    }
    return nullptr;
}

TModuleForSlot Offer(const TModule &m)
{
    // Only identifier, class and name are filled; ModuleName keeps its default.
    TModuleForSlot o;
    o.ModuleIdent = m.ModuleType.ModuleIdent;
    o.ModuleClass = m.ModuleType.ModuleClass;
    o.Name = m.Name;
    return o;
}

QString Row_Label(const TSlot_Work &work, int row)
{
    // Rows count from 1, instances from 0.
    const TModuleForSlot *instance = work.Instance(row - 1);
    return instance ? QStringLiteral("slot row %1 (%2)").arg(row).arg(instance->ModuleName)
                    : QStringLiteral("slot row %1").arg(row);
}

} // namespace

int TSlot_Work::Instance_Count() const
{
    int n = 0;
    for (const TSlot_Def &s : CS_List) n += int(s.Select_Module.size());
    return n;
}

TModuleForSlot *TSlot_Work::Instance(int index, int *slot, int *instance)
{
    return Instance_At<TSlot_Work, TModuleForSlot>(*this, index, slot, instance);
}

const TModuleForSlot *TSlot_Work::Instance(int index, int *slot, int *instance) const
{
    return Instance_At<const TSlot_Work, const TModuleForSlot>(*this, index, slot, instance);
}

TSlot_Work Copy_Slot_List(const TESI_File &slave)
{
    TSlot_Work work;
    work.CS_List.reserve(slave.Slots_List.size());
    for (const TSlot_Def &s : slave.Slots_List) {
        // Only these five fields are copied into the working copy.
        TSlot_Def &copy = work.CS_List.emplace_back();
        copy.MinInstances = s.MinInstances;
        copy.MaxInstances = s.MaxInstances;
        copy.ModuleIdent = s.ModuleIdent;
        copy.Module_List = s.Module_List;
        copy.Select_Module = s.Select_Module;
    }
    return work;
}

QStringList Slot_Grid_Row(const TModuleForSlot &instance)
{
    // An empty Name marks an instance with no module, so the other three cells stay blank.
    if (instance.Name.isEmpty()) return {instance.ModuleName, QString(), QString(), QString()};
    return {instance.ModuleName, instance.Name, instance.ModuleIdent, instance.ModuleClass};
}

std::vector<TModuleForSlot> Modules_For_Slot(const TESI_File &slave, const TSlot_Work &work, int index)
{
    std::vector<TModuleForSlot> offered;
    int slot = -1;
    if (!work.Instance(index, &slot)) return offered;
    const TSlotModuleList &list = work.CS_List[std::size_t(slot)].Module_List;
    // When a slot lists identifiers, its classes are not looked at.
    if (list.Idents) {
        for (const TModuleIdent &id : *list.Idents)
            if (const TModule *m = slave.GetModuleByName(id.DataType, true)) offered.push_back(Offer(*m));
    } else if (list.Classes) {
        for (const TModuleClass &c : *list.Classes)
            for (const TModule &m : slave.Modules())
                if (m.ModuleType.ModuleClass == c.Class_) offered.push_back(Offer(m));
    }
    return offered;
}

bool Select_Module(TSlot_Work &work, int index, const TModuleForSlot &module)
{
    TModuleForSlot *instance = work.Instance(index);
    if (!instance) return false;
    // ModuleName, the instance's own label, is kept.
    instance->Name = module.Name;
    instance->ModuleIdent = module.ModuleIdent;
    instance->ModuleClass = module.ModuleClass;
    return true;
}

bool Clear_Slot(TSlot_Work &work, int index)
{
    // A default TModuleForSlot has an empty Name, which Check_Conf counts as an unfilled instance.
    return Select_Module(work, index, TModuleForSlot{});
}

Slot_Check Check_Conf(const TSlot_Work &work)
{
    Slot_Check check;
    for (std::size_t s = 0; s < work.CS_List.size(); ++s) {
        const TSlot_Def &slot = work.CS_List[s];
        int filled = 0;
        for (const TModuleForSlot &m : slot.Select_Module)
            if (!m.Name.isEmpty()) ++filled;
        if (filled < slot.MinInstances) {
            check.message = QStringLiteral("Error!! the Minimun Modules selected mus be ") +
                            QString::number(slot.MinInstances);
            check.slot = int(s);
            // Only the first slot short of modules is reported.
            return check;
        }
    }
    return check;
}

bool Apply_Slots(TESI_File &slave, const TSlot_Work &work)
{
    // A copy with a different slot count is not applied at all; within a slot, a different
    // instance count skips that slot.
    if (slave.Slots_List.size() != work.CS_List.size()) return false;
    bool changed = false;
    for (std::size_t k = 0; k < work.CS_List.size(); ++k) {
        std::vector<TModuleForSlot> &now = slave.Slots_List[k].Select_Module;
        const std::vector<TModuleForSlot> &wanted = work.CS_List[k].Select_Module;
        if (now.size() != wanted.size()) continue;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // The same module keeps its PDO objects and so the user's positions.
            if (wanted[i].ModuleIdent == now[i].ModuleIdent) continue;
            // The old module's PDOs go first so Add_PD_Slot finds the insertion point without
            // them; an emptied instance ends with no process data.
            slave.Delete_PD_Slot(int(k), int(i));
            if (!wanted[i].ModuleIdent.isEmpty()) slave.Add_PD_Slot(int(k), int(i), wanted[i].ModuleIdent);
            now[i].ModuleIdent = wanted[i].ModuleIdent;
            now[i].ModuleClass = wanted[i].ModuleClass;
            now[i].Name = wanted[i].Name;
            changed = true;
        }
    }
    if (changed) {
        // Renumbering and init commands run once after all instances changed, not per instance.
        slave.CalcNewIndex();
        slave.Prepare_Init_Command();
    }
    return changed;
}

const TModuleForSlot *Find_Offered_Module(const std::vector<TModuleForSlot> &offered, const TESI_File &slave,
                                          const QString &text, QString *error)
{
    // *error is written on every null return.
    if (offered.empty()) {
        *error = QStringLiteral("no module may be placed there");
        return nullptr;
    }
    for (const TModuleForSlot &m : offered)
        if (m.ModuleIdent.compare(text, Qt::CaseInsensitive) == 0) return &m;
    // Vendors write the short order name in the type and a longer one as the name.
    const TModuleForSlot *found = nullptr;
    QStringList idents;
    for (const TModuleForSlot &m : offered) {
        const TModule *module = slave.GetModuleByModuleIdent(m.ModuleIdent);
        const bool named = m.Name.compare(text, Qt::CaseInsensitive) == 0 ||
                           (module && module->ModuleType.ModType.compare(text, Qt::CaseInsensitive) == 0);
        // Offers are counted by distinct identifier, so the same module offered twice, for example
        // through two classes, is not ambiguous.
        if (!named || idents.contains(m.ModuleIdent)) continue;
        idents.append(m.ModuleIdent);
        // The first offer that matches is the one returned when only one identifier matches.
        if (!found) found = &m;
    }
    if (idents.size() == 1) return found;
    if (idents.size() > 1) {
        *error = QStringLiteral("'%1' names several modules (%2); give the identifier").arg(text, idents.join(u' '));
        return nullptr;
    }
    *error = QStringLiteral("'%1' is not a module offered there").arg(text);
    return nullptr;
}

bool Place_Modules(TESI_File &slave, const std::vector<Slot_Choice> &choices, QString *error)
{
    TSlot_Work work = Copy_Slot_List(slave);
    const int rows = work.Instance_Count();
    for (const Slot_Choice &c : choices) {
        // Rows are checked against the instance count of the working copy, which is the slave's
        // own.
        if (c.row < 1 || c.row > rows) {
            *error = QStringLiteral("slot row %1: the device has %2 slot rows").arg(c.row).arg(rows);
            return false;
        }
        QString why;
        const std::vector<TModuleForSlot> offered = Modules_For_Slot(slave, work, c.row - 1);
        const TModuleForSlot *module = Find_Offered_Module(offered, slave, c.module, &why);
        if (!module) {
            *error = Row_Label(work, c.row) + QStringLiteral(": ") + why;
            return false;
        }
        // Choices are applied in order; a later choice for the same row replaces an earlier one.
        Select_Module(work, c.row - 1, *module);
    }
    if (const Slot_Check check = Check_Conf(work); !check.ok()) {
        // The message alone does not say which slot is short.
        const TDevice *dev = slave.Device();
        // check.slot is -1 when no slot is named, which as a size_t is never inside the list, so
        // no name is added then.
        const bool named = dev && std::size_t(check.slot) < dev->Slots.Slot_List.size();
        *error = check.message + (named ? QStringLiteral(" (slot %1)").arg(dev->Slots.Slot_List[std::size_t(check.slot)].Name)
                                        : QString());
        return false;
    }
    // Every failure returns before this line, so the slave is touched only here.
    Apply_Slots(slave, work);
    return true;
}

} // namespace qx
