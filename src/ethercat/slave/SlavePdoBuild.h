#pragma once
// Building process-data definitions from ESI PDOs, shared by the preparation
// and the slot and mapping changes.

#include "ethercat/slave/SlaveDerived.h"
#include "ethercat/esi/EsiModel.h"

#include <cstdint>

namespace qx::esi {

// The ESI sync-manager assignments of process data: TxPDOs to 3, RxPDOs to 2.
inline bool Is_Input_Pdo(const QString &sm) { return sm.size() == 1 && sm[0] == u'3'; }
inline bool Is_Output_Pdo(const QString &sm) { return sm.size() == 1 && sm[0] == u'2'; }

TPD_Entry_Def Entry_Def(const TEntry &e);
TPD_Entry_Def Entry_Def(const TPDOMapVar &v);

// A device PDO with its current mapping (ESI entries not removed, then the
// added objects). Inputs read Fixed/Mandatory as ESI booleans, outputs as integers.
TPD_Def Device_PD_Def(const TPdo &pdo, bool input);

// Running increments over the slot PDOs of one direction.
struct SlotCounters {
    std::int64_t pdos = 0;
    std::int64_t entries = 0;
};

struct SlotIncrements {
    std::int32_t devicePdo = -1, deviceIndex = -1; // the slave's
    std::int32_t slotPdo = -1, slotIndex = -1;     // the slot's
};

// A module PDO in slot instance (slotNo, instanceNo). With counters, indices
// get the increments and the counters advance; without, indices are the ESI ones.
TPD_Def Slot_PD_Def(const TModulePdo &pdo, int slotNo, int instanceNo, const SlotIncrements &inc,
                    SlotCounters *counters);

} // namespace qx::esi
