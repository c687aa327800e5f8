#pragma once
// One configured EtherCAT slave: its decoded ESI file, which device of the
// file it is, and everything derived from that device.

#include "ethercat/slave/SlaveDerived.h"
#include "ethercat/esi/EsiModel.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace qx {

class TESI_Decode_Cache;

namespace esi {
// Most steps (types entered, sub-items visited, rows given) the expansion of
// one dictionary's data types takes: a vendor file may nest types without end.
inline constexpr std::int64_t Type_Walk_Most_Steps = 1 << 19;
struct TypeWalk; // expanding the data types of one dictionary
struct MapName;  // the name of a mappable object
} // namespace esi

class TESI_File {
public:
    QString ESIFileName;
    std::int32_t DeviceIndex = -1;
    bool Enable = true;
    QString NodeAddress;
    QString Mnemonic;
    std::unique_ptr<TEtherCATInfo> EtherCATInfo;

    std::vector<TCOE_Object> COE_Objects_List;
    std::vector<TInitCmdDef> Init_Command_List;
    std::int32_t SlotPdoIncrement = -1;
    std::int32_t SlotIndexIncrement = -1;
    std::vector<TSlot_Def> Slots_List;
    std::vector<TPD_Def> PD_In_List, PD_Out_List;
    std::vector<TPD_Def> PD_In_Slot_List, PD_Out_Slot_List;
    // unique_ptr keeps the items in place: PDOs refer to them (List_AddPDO).
    std::vector<std::unique_ptr<TPDOMapVar>> List_In_Elemnts_PDO, List_Out_Elemnts_PDO;

    TESI_File();
    ~TESI_File();
    TESI_File(const TESI_File &) = delete;
    TESI_File &operator=(const TESI_File &) = delete;
    TESI_File(TESI_File &&) noexcept;
    TESI_File &operator=(TESI_File &&) noexcept;

    // --- decoding ---
    // Reads ESI_File (through cache when given); info-reference files are
    // looked for below OriginPath. False for a missing file, malformed XML or
    // no EtherCATInfo element; *error then names the file and the fault.
    bool DecodeESI(const QString &ESI_File, const QString &OriginPath, QString *error = nullptr,
                   TESI_Decode_Cache *cache = nullptr);
    // Same for content already read from ESI_File, so that a file checked
    // before it is copied is the file copied.
    bool Decode_ESI_Content(const QString &ESI_File, const QByteArray &content, const QString &OriginPath,
                            QString *error = nullptr);

    // --- queries (ESI_File.cpp) ---
    // The file's device list (empty when nothing was decoded). Only the heads
    // are read at once; a body is there once its device was asked for.
    const std::vector<TDevice> &Devices() const;
    // Item index of the device list with its body, or nullptr when outside it.
    const TDevice *Device_At(int index) const;
    // Item DeviceIndex of the device list with its body, or nullptr when outside it.
    TDevice *Device();
    const TDevice *Device() const;
    // The file's modules and those of its first info-reference file.
    const std::vector<TModule> &Modules() const;
    const TModule *GetModuleByModuleIdent(const QString &ModuleIdent) const;
    const TModule *GetModuleByName(const QString &Name, bool ModIdent) const;
    int Get_InstanceSlot_Number() const;
    int Get_Slot_by_Instance_Index(int InstanceIndex, int &Instance) const;
    int GetPDInputEntryNum(bool WithSlots) const;
    int GetPDOutputEntryNum(bool WithSlots) const;

    // --- preparation (SlavePrepare.cpp, SlaveDataTypes.cpp) ---
    // All of these act on Device() and do nothing when DeviceIndex is outside the list.
    void PrepareDevice();
    void Prepare_Slots();
    void Prepare_ProcessDataLists();
    void SalvaListePDOMapping(const QString &Name, const QString &Index, const QString &SubInd,
                              const QString &DataType, const QString &FlagPDO);
    void Prepare_COE_Objects();
    void Prepare_COE_Objects_DataType(const TProfile &app_Profile, const TDicDataType &app_DataType,
                                      const QString &Index_, const QString &SubIndex, const QString &Name,
                                      const QString &BitSize, const QString &BitOffset, const QString &Access);
    void Prepare_Init_Command();
    void Clear_Init_Command();

    // --- slot changes (SlaveSlotChanges.cpp) ---
    void Delete_PD_Slot(int SlotNum, int InstanceNum);
    void Add_PD_Slot(int SlotNum, int InstanceNum, const QString &NameModule);
    void GetStartIndexSlotPD(int SlotNum, int InstanceNum, int &IndIn, int &IndOut) const;
    void CalcNewIndex();

    // --- mapping changes (SlaveMappingChanges.cpp) ---
    void Delete_List_PDO_In();
    void Delete_List_PDO_Out();
    void Create_List_PDO_In();
    void Create_List_PDO_Out();

private:
    bool Take_Decoded(std::unique_ptr<TEtherCATInfo> info);
    void Prepare_Mappable_Objects();
    void Add_Mappable(esi::TypeWalk &walk, const esi::MapName &Name, const QString &Index, const QString &SubInd,
                      const QString &DataType, const QString &FlagPDO);
};

} // namespace qx
