#pragma once
// Choosing the module of every slot instance of a modular slave, as the slots
// dialog and qx4k90-cli add-slave --slot do: on a working copy of the slave's
// slots first, applied to the slave only once the copy passes Check_Conf.

#include "ethercat/slave/ESI_File.h"

#include <QString>
#include <vector>

namespace qx {

// The working copy: one TSlot_Def per slot of the slave, each instance with
// the four texts of the slave's instance. Instances are numbered across all
// slots from 0, as the rows of the slots grid count them (row = instance + 1).
struct TSlot_Work {
    std::vector<TSlot_Def> CS_List;

    int Instance_Count() const;
    // The instance at index, or nullptr; *slot and *instance say where it lies.
    TModuleForSlot *Instance(int index, int *slot = nullptr, int *instance = nullptr);
    const TModuleForSlot *Instance(int index, int *slot = nullptr, int *instance = nullptr) const;
};

TSlot_Work Copy_Slot_List(const TESI_File &slave);

// One row of the slots grid: the instance label, and the module's name,
// identifier and class when the instance holds a module.
QStringList Slot_Grid_Row(const TModuleForSlot &instance);

// The modules the slot of instance index allows, in the order the slot lists
// them; a class brings every module of that class in file order.
std::vector<TModuleForSlot> Modules_For_Slot(const TESI_File &slave, const TSlot_Work &work, int index);

// The instance takes the module's name, identifier and class. False when there
// is no such instance.
bool Select_Module(TSlot_Work &work, int index, const TModuleForSlot &module);
// The instance is emptied. False when there is no such instance.
bool Clear_Slot(TSlot_Work &work, int index);

struct Slot_Check {
    QString message; // empty: every slot holds its minimum of modules
    int slot = -1;   // the first slot short of modules
    bool ok() const { return message.isEmpty(); }
};
Slot_Check Check_Conf(const TSlot_Work &work);

// Puts the working copy into the slave: every instance whose identifier
// changed loses its process data and gets the new module's; then slot indices
// are renumbered and the init commands rebuilt. Unchanged instances keep their
// PDO objects with the user's positions. True when any instance changed.
bool Apply_Slots(TESI_File &slave, const TSlot_Work &work);

// --- modules by row from the command line ---

struct Slot_Choice {
    int row = 0;    // row of the slots grid, from 1
    QString module; // identifier (#x00091F84) or a name that only one offered module has
};

// The offered module that text names: by identifier (hex letters in any case),
// else by its type or display name when only one module carries it. Null
// with *error saying why (nothing offered, unknown, ambiguous).
const TModuleForSlot *Find_Offered_Module(const std::vector<TModuleForSlot> &offered, const TESI_File &slave,
                                          const QString &text, QString *error);

// Places every choice as the slots dialog would, checks the result and only
// then applies it to the slave. False, with *error naming the row and the
// fault or giving the Check_Conf message, leaves the slave as it was.
bool Place_Modules(TESI_File &slave, const std::vector<Slot_Choice> &choices, QString *error);

} // namespace qx
