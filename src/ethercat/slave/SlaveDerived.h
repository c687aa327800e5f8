#pragma once
// Per-slave definitions derived from the decoded ESI file: what the user
// edits and what the configuration file stores.

#include <QString>
#include <cstdint>
#include <vector>

namespace qx {

struct TModuleIdent;
struct TModuleClass;

struct TPD_Entry_Def {
    QString OrigIndex, Index, SubIndex, Name, Datatype, Bit_Len;
    QString Position, StartBit, Mnemonic; // the user's, empty when created
};

struct TPD_Def {
    bool Is_Slot = false;
    std::int32_t Slot_No = -1;
    std::int32_t Slot_InstanceNo = -1;
    std::int32_t Fixed = 0;
    std::int32_t Mandatory = 0;
    QString OrigIndex, Index, Name;
    std::vector<TPD_Entry_Def> Entry_List;
};

struct TCOE_Object {
    bool Enable = false;
    QString Index_, SubIndex, Name, Type_, BitLength, BitOffset, Access;
    QString PositionRead, BitAddressRead, TimeRead;
    QString PositionWrite, BitAddressWrite;
    bool OnChangeWrite = false;
    bool OnCMDWrite = false;
    bool OnTimerWrite = false;
    QString TimeWrite, Mnemonic;
};

struct TInitCmdDef {
    QString Index_, SubIndex, Data;
};

struct TModuleForSlot {
    QString ModuleIdent; // empty: the instance is empty
    QString ModuleClass, Name, ModuleName;
};

// The modules a slot allows: by identifier or by class (never both). Refers
// into the decoded ESI slot, which outlives every slot definition.
struct TSlotModuleList {
    const std::vector<TModuleIdent> *Idents = nullptr;
    const std::vector<TModuleClass> *Classes = nullptr;

    bool empty() const { return size() == 0; }
    std::size_t size() const;
};

struct TSlot_Def {
    std::int32_t MinInstances = -1;
    std::int32_t MaxInstances = -1;
    std::int32_t SlotPdoIncrement = -1;
    std::int32_t SlotIndexIncrement = -1;
    std::vector<TModuleForSlot> Select_Module; // one per instance
    bool ModuleIdent = true;
    TSlotModuleList Module_List;
};

struct TPDOMapVar {
    QString Name, Index_, SubIndex, DataType, BitSize;
};

} // namespace qx
