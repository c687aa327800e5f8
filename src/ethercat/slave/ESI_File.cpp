/*
 * Implements decoding and queries for one configured slave. Decoding records the ESI file name and
 * replaces the model only when the decode yields one. Queries reach the devices and modules
 * through EtherCATInfo and its Descriptions, and return an empty list or nullptr when either is
 * absent. Slot instances are counted as one flat sequence over Slots_List, and the entry counts
 * add the slot lists only on request.
 */
#include "ethercat/slave/ESI_File.h"

#include "ethercat/esi/EsiDecode.h"
#include "ethercat/esi/EsiDecodeCache.h"

#include <QFileInfo>

namespace qx {

// Accepts TRUE in any case, or 1, after trimming. Any other text gives def rather than false, so
// with def true every text reads as true.
bool Esi_Boolean(const QString &text, bool def)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")) return true;
    return def;
}

const TDicDataType *TDictionary::GetDataType(const QString &NameDataType) const
{
    // The name index is rebuilt when the list's size or buffer address differs from those seen at
    // the last build; otherwise the existing index is reused.
    if (indexed_ != DataTypes_List.size() || indexedData_ != DataTypes_List.data()) {
        index_.Build(DataTypes_List);
        indexed_ = DataTypes_List.size();
        indexedData_ = DataTypes_List.data();
    }
    return index_.Find(NameDataType);
}

// Counts entries not removed in the working state, plus the added ones: 4 entries with one App_Rem
// and 2 added items give 5.
int TPdo::GetPDOCount() const
{
    int n = 0;
    for (const TEntry &e : EntryList)
        if (!e.App_Rem) ++n;
    return n + int(List_AppAddPDO.size());
}

std::size_t TSlotModuleList::size() const
{
    // Idents is used before Classes when both are set.
    if (Idents) return Idents->size();
    if (Classes) return Classes->size();
    return 0;
}

TESI_File::TESI_File() = default;
TESI_File::~TESI_File() = default;
TESI_File::TESI_File(TESI_File &&) noexcept = default;
TESI_File &TESI_File::operator=(TESI_File &&) noexcept = default;

// A failed decode keeps the model the slave had.
bool TESI_File::Take_Decoded(std::unique_ptr<TEtherCATInfo> info)
{
    if (!info) return false;
    EtherCATInfo = std::move(info);
    return true;
}

bool TESI_File::DecodeESI(const QString &ESI_File, const QString &OriginPath, QString *error, TESI_Decode_Cache *cache)
{
    // The file name is set before decoding, so it changes even when decoding fails and the old
    // model stays.
    ESIFileName = QFileInfo(ESI_File).fileName();
    return Take_Decoded(cache ? cache->Decode(ESI_File, OriginPath, error)
                              : esi::Decode_File(ESI_File, OriginPath, error));
}

bool TESI_File::Decode_ESI_Content(const QString &ESI_File, const QByteArray &content, const QString &OriginPath,
                                   QString *error)
{
    ESIFileName = QFileInfo(ESI_File).fileName();
    return Take_Decoded(esi::Decode_Content(ESI_File, content, OriginPath, error));
}

const std::vector<TDevice> &TESI_File::Devices() const
{
    // A function-local static lets callers get a valid reference to an empty list when nothing was
    // decoded.
    static const std::vector<TDevice> none;
    if (!EtherCATInfo || !EtherCATInfo->Descriptions) return none;
    return EtherCATInfo->Descriptions->Devices;
}

const TDevice *TESI_File::Device_At(int index) const
{
    if (index < 0 || !EtherCATInfo || !EtherCATInfo->Descriptions) return nullptr;
    // Negative indexes are refused here, before the cast to size_t.
    return EtherCATInfo->Descriptions->Device_With_Body(std::size_t(index));
}

const TDevice *TESI_File::Device() const { return Device_At(DeviceIndex); }

TDevice *TESI_File::Device() { return const_cast<TDevice *>(std::as_const(*this).Device()); }

const std::vector<TModule> &TESI_File::Modules() const
{
    static const std::vector<TModule> none;
    if (!EtherCATInfo || !EtherCATInfo->Descriptions) return none;
    return EtherCATInfo->Descriptions->Built_Modules();
}

const TModule *TESI_File::GetModuleByModuleIdent(const QString &ModuleIdent) const
{
    return GetModuleByName(ModuleIdent, true);
}

const TModule *TESI_File::GetModuleByName(const QString &Name, bool ModIdent) const
{
    for (const TModule &m : Modules()) {
        // ModIdent picks the field that is matched; the first match in Modules() order wins.
        const QString &key = ModIdent ? m.ModuleType.ModuleIdent : m.ModuleType.ModuleClass;
        if (key == Name) return &m;
    }
    return nullptr;
}

int TESI_File::Get_InstanceSlot_Number() const
{
    int n = 0;
    // A negative MaxInstances counts as zero.
    for (const TSlot_Def &s : Slots_List) n += std::max(0, s.MaxInstances);
    return n;
}

// Maps a flat instance index onto a slot and an instance within it. With MaxInstances 2 and 3,
// index 3 gives slot 1 and Instance 1. A negative index, or one at or beyond the total, returns -1
// with Instance 0.
int TESI_File::Get_Slot_by_Instance_Index(int InstanceIndex, int &Instance) const
{
    Instance = 0;
    if (InstanceIndex < 0) return -1;
    int first = 0;
    for (std::size_t i = 0; i < Slots_List.size(); ++i) {
        const int count = std::max(0, Slots_List[i].MaxInstances);
        if (InstanceIndex < first + count) {
            Instance = InstanceIndex - first;
            return int(i);
        }
        first += count;
    }
    return -1;
}

static int Entry_Count(const std::vector<TPD_Def> &list)
{
    int n = 0;
    for (const TPD_Def &pd : list) n += int(pd.Entry_List.size());
    return n;
}

int TESI_File::GetPDInputEntryNum(bool WithSlots) const
{
    return Entry_Count(PD_In_List) + (WithSlots ? Entry_Count(PD_In_Slot_List) : 0);
}

int TESI_File::GetPDOutputEntryNum(bool WithSlots) const
{
    return Entry_Count(PD_Out_List) + (WithSlots ? Entry_Count(PD_Out_Slot_List) : 0);
}

} // namespace qx
