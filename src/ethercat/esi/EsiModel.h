#pragma once
// The decoded ESI file: one class per ESI element the configurator reads.
// Every value is the file's own text, unconverted; conversions happen where
// slave preparation and the configuration file need numbers.

#include "ethercat/esi/DeepPtr.h"
#include "ethercat/esi/EsiTypeIndex.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qx {

struct TPDOMapVar;

// An ESI boolean: trimmed, upper-cased "TRUE" or "1" is true.
bool Esi_Boolean(const QString &text, bool def = false);

struct TVendor {
    QString Id, Name, Comment, URL, DescriptionURL;
};

struct TGroup {
    QString SortOrder, ParentGroup, GroupType, Name, Comment;
};

struct TDeviceType {
    QString DevType, ProductCode, RevisionNo, SerialNo;
};

struct TSm {
    QString Sm, MinSize, MaxSize, DefaultSize, StartAddress, ControlByte, Enable, OneByteMode, Virtual_,
        Watchdog, OpOnly, FixedAssignment;
};

struct TFmmu {
    QString Fmmu, OpOnly, Sm, Su;
};

struct TCoE {
    QString SdoInfo, PdoAssign, PdoConfig, PdoUpload, CompleteAccess, EdsFile, DS402Channels, SegmentedSdo,
        DiagHistory, SdoUploadWithMaxLength, TimeDistribution;
};

struct TAoE {
    QString AdsRouter, GenerateOwnNetId, InitializeOwnNetId;
};

struct TMailbox {
    QString DataLinkLayer, RealTimeMode;
    Deep_Ptr<TAoE> AoE;
    Deep_Ptr<TCoE> CoE;
};

struct TFlags {
    QString Access, AccReadRest, AccWriteRest, Category, PdoMapping, Attribute, SdoAccess, Backup, Setting;
};

struct TUnitType {
    QString NotationIndex, Index, Name, Symbol;
};

struct TArrayInfo {
    QString LBound, Elements;
};

struct TSubItem {
    QString SubIdx, Name, DisplayName, SIType, Comment, BitSize, BitOffs;
    TFlags Flags;
};

struct TEnumInfo {
    QString Text, Enum, Comment;
};

struct TDicDataType {
    QString Index_, Name, BaseType, Comment, BitSize;
    std::vector<TArrayInfo> ArrayInfoList;
    std::vector<TSubItem> SubItemList;
    std::vector<TEnumInfo> EnumInfoList;
};

struct TDicObject {
    QString Index_, Name, Comment, Type_, BitSize;
    TFlags Flags;
};

class TDictionary {
public:
    std::vector<TUnitType> UnitTypes_List;
    std::vector<TDicDataType> DataTypes_List;
    std::vector<TDicObject> Objects_List;

    TDictionary() = default;
    // A copy starts without the name index: the original's points into its own list.
    TDictionary(const TDictionary &o)
        : UnitTypes_List(o.UnitTypes_List), DataTypes_List(o.DataTypes_List), Objects_List(o.Objects_List) {}
    TDictionary &operator=(const TDictionary &o)
    {
        if (this != &o) *this = TDictionary(o);
        return *this;
    }
    TDictionary(TDictionary &&) noexcept = default;
    TDictionary &operator=(TDictionary &&) noexcept = default;

    // First data type with exactly this name, or nullptr.
    const TDicDataType *GetDataType(const QString &NameDataType) const;

private:
    // Built on first use; rebuilt when the list has grown since.
    mutable esi::DataTypeIndex index_;
    mutable std::size_t indexed_ = 0;
    mutable const TDicDataType *indexedData_ = nullptr;
};

struct TProfile {
    QString ProfileNo, AddInfo, ChannelCount;
    TDictionary Dictionary;
};

struct TDataType {
    QString DataType = QStringLiteral("INT");
    QString DScale, SwapData;
};

struct TEntry {
    QString Fixed, Index_, SubIndex, BitLen, Name, Comment;
    QString Position = QStringLiteral("0");
    QString BitAdd = QStringLiteral("0");
    QString Mnemonic;
    TDataType DataType;
    bool Removed = false;
    bool App_Rem = false;

    bool GetFixed() const { return Esi_Boolean(Fixed); }
};

// Layout shared by the RxPdo and TxPdo of a device, with the mapping state.
struct TPdo {
    QString Fixed, Mandatory, Virtual_, Sm, Su, PdoOrder, OSFac, OSMin, OSMax, OSIndexInc, OverwrittenByModule,
        Index_, Name;
    QStringList ExcludeList;
    QStringList ExcludeSmList;
    std::vector<TEntry> EntryList;

    bool PDO_Map_Select = false;
    bool App_PDO_Map_Select = false;
    // Not owned: the items belong to the slave's mappable-object lists.
    std::vector<const TPDOMapVar *> List_AddPDO;
    std::vector<const TPDOMapVar *> List_AppAddPDO;

    bool GetFixed() const { return Esi_Boolean(Fixed); }
    int GetPDOCount() const;
};
struct TRxPdo : TPdo {};
struct TTxPdo : TPdo {};

struct TModuleIdent {
    QString DataType, Default_;
};

struct TModuleClass {
    QString Class_, VendorId, Name;
};

struct TSlot {
    QString SlotGroup, MinInstances, MaxInstances, SlotPdoIncrement, SlotGroupPdoIncrement, SlotIndexIncrement,
        SlotGroupIndexIncrement, TreeView, Name;
    std::vector<TModuleIdent> ModuleIdent_List;
    std::vector<TModuleClass> ModuleClass_List;
};

struct TSlotGroupData {
    QString SlotGroup, Name;
};

struct TModulePdoGroup {
    QString DataType, Alignment, RxPdo, TxPdo;
};

struct TSlotSelections {
    QString Name, ModuleIdent;
};

struct TSlots {
    QString DownloadModuleIdentList, DownloadModuleAddressList, DownloadModuleListTransition, MaxSlotCount,
        MaxSlotGroupCount, SlotPdoIncrement, SlotGroupPdoIncrement, SlotIndexIncrement, SlotGroupIndexIncrement,
        IdentifyModuleBy;
    std::vector<TSlot> Slot_List;
    std::vector<TSlotGroupData> SlotGroupData_List;
    std::vector<TModulePdoGroup> ModulePdoGroup_List;
    std::vector<TSlotSelections> SlotSelections_List;
};

// A PDO as the device list's warnings see it, before the device's body is built.
struct TPdo_Head {
    QString Sm, Index_;
    bool HasEntries = false;
};

// What the device list shows and checks: read when the file is decoded.
struct TDevice_Head {
    QString Invisible, Physics, CRC, Name, Comment, URL;
    TDeviceType DeviceType;
    std::vector<TPdo_Head> TxPdo_Heads, RxPdo_Heads;
};

// The rest of a device: read the first time the device is asked for
// (TDescriptions::Device_With_Body), so a file of many devices costs little
// more than its parse when one of them is used.
struct TDevice_Body {
    TSlots Slots;
    TMailbox Mailbox;
    std::vector<TSm> Sm_List;
    std::vector<TFmmu> Fmmu_List;
    std::vector<TProfile> Profile_List;
    std::vector<TRxPdo> RxPdo_List;
    std::vector<TTxPdo> TxPdo_List;
};

struct TDevice : TDevice_Head, TDevice_Body {
    bool Body_Built = false;
};

struct TModuleType {
    QString ModType, ModuleIdent, ModuleClass, ModulePdoGroup, SRA_ParameterSupported;
};

struct TModuleExclude {
    QString DataType, DependOnSlot, DependOnSlotGroup;
};

// Layout shared by the RxPdo and TxPdo of a module.
struct TModulePdo {
    QString Fixed, Mandatory, Virtual_, Sm, Su, PdoOrder, OSFac, OSMin, OSMax, OSIndexInc, SafetyPdoType,
        SafetyConnNumber, Index_, Name;
    std::vector<TModuleExclude> ExcludeList;
    QStringList ExcludeSmList;
    std::vector<TEntry> EntryList;
};
struct TModuleRxPdo : TModulePdo {};
struct TModuleTxPdo : TModulePdo {};

struct TInitCmd {
    QString Index_, SubIndex, Data;
};

struct TModCoE {
    QString EdsFile, ModuleOD;
    std::vector<TInitCmd> InitCmdList;
};

struct TModMailbox {
    Deep_Ptr<TModCoE> CoE;
};

struct TModule {
    QString CRC, Name;
    TModuleType ModuleType;
    Deep_Ptr<TModMailbox> Mailbox;
    std::vector<TModuleRxPdo> ModuleRxPdo_List;
    std::vector<TModuleTxPdo> ModuleTxPdo_List;
};

namespace esi {
class Body_Source;
}

struct TDescriptions {
    std::vector<TGroup> Groups;
    std::vector<TDevice> Devices; // bodies only of the devices asked for
    std::vector<TModule> Modules; // empty until asked for

    // Device i with its body, read from the file on the first call; nullptr
    // outside the list.
    TDevice *Device_With_Body(std::size_t i);
    // The modules of the file and of its first info-reference file, read on the first call.
    std::vector<TModule> &Built_Modules();

    // The parsed file the bodies and modules are read from, shared by every
    // copy of this model; let go once nothing is left to read.
    std::shared_ptr<const esi::Body_Source> Source;
    std::size_t Bodies_Left = 0;
    bool Modules_Built = false;
    // Drops Source once nothing is left to read from it.
    void Let_Source_Go();
};

struct TEtherCATInfo {
    QString Version;
    QStringList InfoRef_SL;
    Deep_Ptr<TVendor> Vendor;
    Deep_Ptr<TDescriptions> Descriptions;
};

} // namespace qx
