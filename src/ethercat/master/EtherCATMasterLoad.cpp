// Reading EtherCAT_Master.xml back into slaves: each slave is rebuilt from its
// ESI copy, then takes the user's choices from the file, matched by position.

#include "common/IntegerText.h"
#include "ethercat/master/EtherCATMasterNames.h"
#include "ethercat/esi/EsiDecodeCache.h"
#include "ethercat/esi/EsiFilePath.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "common/PathFaults.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "ethercat/master/EntryCopy.h"

#include <QDir>
#include <QFileInfo>
#include <pugixml.hpp>

#include <cstring>
#include <iterator>
#include <utility>

namespace qx {
namespace {

using pugi::xml_node;

QString Text(xml_node parent, const char *name) { return Xml_Element_Text(parent.child(name)); }

bool Is_One(xml_node parent, const char *name) { return std::strcmp(Xml_Whole_Text(parent.child(name)), "1") == 0; }

// Sets field from the child of that name only when the child is there.
void Take(xml_node parent, const char *name, QString &field)
{
    if (xml_node n = parent.child(name)) field = Xml_Element_Text(n);
}

void Restore_Modules(xml_node slotsConf, TESI_File &slave)
{
    std::size_t k = 0;
    for (xml_node slot = slotsConf.child(master_xml::Slot_Conf); slot && k < slave.Slots_List.size();
         slot = slot.next_sibling(master_xml::Slot_Conf), ++k) {
        std::vector<TModuleForSlot> &instances = slave.Slots_List[k].Select_Module;
        std::size_t p = 0;
        for (xml_node m = slot.child(master_xml::Selected_Modules).child(master_xml::Selected_Module); m && p < instances.size();
             m = m.next_sibling(master_xml::Selected_Module), ++p) {
            TModuleForSlot &inst = instances[p];
            inst.ModuleIdent = Text(m, master_xml::Name_Module);
            inst.ModuleClass = Text(m, master_xml::Name_Class);
            inst.Name = Text(m, master_xml::Name_Description);
            inst.ModuleName = Text(m, master_xml::Name);
        }
    }
}

template <class Pdo>
void Restore_Mapping(xml_node list, const char *pdoName, std::vector<Pdo> &pdos,
                     const std::vector<std::unique_ptr<TPDOMapVar>> &mappable)
{
    std::size_t k = 0;
    for (xml_node n = list.child(pdoName); n && k < pdos.size(); n = n.next_sibling(pdoName), ++k) {
        TPdo &pdo = pdos[k];
        pdo.PDO_Map_Select = Is_One(n, master_xml::PDO_Map_Select);
        std::size_t m = 0;
        for (xml_node e = n.child(master_xml::Entry_List).child(master_xml::Entry); e && m < pdo.EntryList.size();
             e = e.next_sibling(master_xml::Entry), ++m)
            pdo.EntryList[m].Removed = Is_One(e, master_xml::Removed);
        pdo.List_AddPDO.clear();
        for (xml_node a : n.child(master_xml::Add_PDO_List).children(master_xml::Add_PDO)) {
            const std::int32_t i = Xml_Integer(Xml_Whole_Text(a.child(master_xml::Index))).value_or(-1);
            if (i >= 0 && std::size_t(i) < mappable.size()) pdo.List_AddPDO.push_back(mappable[std::size_t(i)].get());
        }
    }
}

void Restore_PDO_Mapping(xml_node mapping, TESI_File &slave)
{
    TDevice *dev = slave.Device();
    if (!mapping || !dev) return;
    Restore_Mapping(mapping.child(master_xml::PDO_Mapping_Inputs), master_xml::TxPdo, dev->TxPdo_List, slave.List_In_Elemnts_PDO);
    Restore_Mapping(mapping.child(master_xml::PDO_Mapping_Outputs), master_xml::RxPdo, dev->RxPdo_List, slave.List_Out_Elemnts_PDO);
    slave.Delete_List_PDO_In();
    slave.Create_List_PDO_In();
    slave.Delete_List_PDO_Out();
    slave.Create_List_PDO_Out();
}

// Items are stored device PDOs first, then slot PDOs; a slot item's place in
// the slot list counts from the first slot item. Restoring stops at the first
// item or entry the slave no longer has.
void Restore_Positions(xml_node list, const char *itemName, std::vector<TPD_Def> &device,
                       std::vector<TPD_Def> &slot)
{
    std::size_t s = 0, firstSlot = 0;
    bool slotSeen = false;
    for (xml_node item = list.child(itemName); item; item = item.next_sibling(itemName), ++s) {
        const bool isSlot = Is_One(item, master_xml::Is_Slot);
        if (isSlot && !slotSeen) {
            slotSeen = true;
            firstSlot = s;
        }
        std::vector<TPD_Def> &target = isSlot ? slot : device;
        const std::size_t t = isSlot ? s - firstSlot : s;
        if (t >= target.size()) return;
        std::vector<TPD_Entry_Def> &entries = target[t].Entry_List;
        std::size_t p = 0;
        for (xml_node e = item.child(master_xml::Entry_List).child(master_xml::Entry); e; e = e.next_sibling(master_xml::Entry), ++p) {
            if (p >= entries.size()) return;
            Take(e, master_xml::Position, entries[p].Position);
            Take(e, master_xml::StartBit, entries[p].StartBit);
            Take(e, master_xml::Mnemonic, entries[p].Mnemonic);
        }
    }
}

// Every child of a stored CoE object, in the order the file writes them; the
// loader takes the user's fields and passes over the ones the ESI copy gives.
struct CoE_Field {
    const char *name;
    bool TCOE_Object::*flag = nullptr;
    QString TCOE_Object::*text = nullptr;
};
constexpr CoE_Field CoE_Fields[] = {
    {master_xml::Enable, &TCOE_Object::Enable},
    {master_xml::Index}, {master_xml::SubIndex}, {master_xml::Name}, {master_xml::Type}, {master_xml::BitLength}, {master_xml::BitOffset}, {master_xml::Access},
    {master_xml::PositionRead, nullptr, &TCOE_Object::PositionRead},
    {master_xml::BitAddressRead, nullptr, &TCOE_Object::BitAddressRead},
    {master_xml::TimeRead, nullptr, &TCOE_Object::TimeRead},
    {master_xml::PositionWrite, nullptr, &TCOE_Object::PositionWrite},
    {master_xml::BitAddressWrite, nullptr, &TCOE_Object::BitAddressWrite},
    {master_xml::OnChangeWrite, &TCOE_Object::OnChangeWrite},
    {master_xml::OnCMDWrite, &TCOE_Object::OnCMDWrite},
    {master_xml::OnTimerWrite, &TCOE_Object::OnTimerWrite},
    {master_xml::TimeWrite, nullptr, &TCOE_Object::TimeWrite},
    {master_xml::Mnemonic, nullptr, &TCOE_Object::Mnemonic}};
constexpr std::size_t CoE_Field_Count = std::size(CoE_Fields);

// The field of that name, searched from where the previous one was found, so
// a file in the usual order costs one comparison per child.
const CoE_Field *Find_CoE_Field(const char *name, std::size_t &next)
{
    for (std::size_t i = 0; i < CoE_Field_Count; ++i) {
        const std::size_t k = (next + i) % CoE_Field_Count;
        if (std::strcmp(name, CoE_Fields[k].name) == 0) {
            next = k + 1;
            return &CoE_Fields[k];
        }
    }
    return nullptr;
}

// One pass over the object's children: a large slave has tens of thousands.
void Restore_CoE_Object(xml_node n, TCOE_Object &o)
{
    std::size_t next = 0;
    for (xml_node ch = n.first_child(); ch; ch = ch.next_sibling()) {
        const CoE_Field *f = Find_CoE_Field(ch.name(), next);
        if (!f) continue;
        if (f->flag) o.*(f->flag) = std::strcmp(Xml_Whole_Text(ch), "1") == 0;
        else if (f->text) o.*(f->text) = Xml_Element_Text(ch);
    }
}

void Restore_CoE(xml_node coe, TESI_File &slave)
{
    xml_node list = coe.child(master_xml::CoE_Object_List);
    std::size_t s = 0;
    for (xml_node n = list.child(master_xml::CoE_Object); n && s < slave.COE_Objects_List.size();
         n = n.next_sibling(master_xml::CoE_Object), ++s)
        Restore_CoE_Object(n, slave.COE_Objects_List[s]);
}

// The slave's ESI copy, decoded, with its device chosen; nullptr and *why when it cannot be built.
std::unique_ptr<TESI_File> Decode_Entry(xml_node entry, const QString &esiFolder, TESI_Decode_Cache &cache,
                                        QString *why)
{
    std::int32_t index = -1;
    const QString path = Entry_ESI_Copy(entry, esiFolder, index, why);
    if (path.isEmpty()) return nullptr;
    auto slave = std::make_unique<TESI_File>();
    if (!slave->DecodeESI(path, esiFolder, why, &cache)) return nullptr;
    if (!All_Safe_Relative_Paths(slave->EtherCATInfo->InfoRef_SL)) {
        *why = QStringLiteral("%1 names an info-reference file outside its folder").arg(path);
        return nullptr;
    }
    if (std::size_t(index) >= slave->Devices().size()) {
        *why = QStringLiteral("%1 has no device %2").arg(path).arg(index);
        return nullptr;
    }
    slave->DeviceIndex = index;
    return slave;
}

// The ESI copies of a configuration are decoded side by side before the
// slaves are built one by one, in the file's order.
void Prefetch_ESI_Copies(xml_node devices, const QString &esiFolder, TESI_Decode_Cache &cache)
{
    QStringList paths;
    for (xml_node entry : devices.children()) {
        if (entry.type() != pugi::node_element) continue;
        std::int32_t index = -1;
        const QString path = Entry_ESI_Copy(entry, esiFolder, index, nullptr);
        if (!path.isEmpty()) paths.append(path);
    }
    cache.Prefetch(paths, esiFolder);
}

void Restore_Slave(xml_node entry, TESI_File &slave)
{
    slave.Enable = Text(entry, master_xml::Enable) != QLatin1String(master_xml::Enable_False);
    slave.NodeAddress = Text(entry, master_xml::Node_Address);
    slave.Mnemonic = Text(entry, master_xml::Mnemonic);
    slave.Prepare_Slots();
    // Without Slots_Conf (a hand-made file) the slave keeps its default
    // modules and is prepared all the same: left bare, its mapping and CoE
    // settings below would be lost at the next save.
    Restore_Modules(entry.child(master_xml::Slots_Conf), slave);
    slave.Prepare_ProcessDataLists();
    slave.Prepare_COE_Objects();
    slave.Prepare_Init_Command();
    Restore_PDO_Mapping(entry.child(master_xml::PDO_Mapping), slave);
    Restore_Positions(entry.child(master_xml::ProcessData_List_Input), master_xml::ProcessData_Input, slave.PD_In_List,
                      slave.PD_In_Slot_List);
    Restore_Positions(entry.child(master_xml::ProcessData_List_Output), master_xml::ProcessData_Output, slave.PD_Out_List,
                      slave.PD_Out_Slot_List);
    Restore_CoE(entry.child(master_xml::CoE), slave);
}

QString Left_Out_Text(const QString &path, std::size_t number, const QString &why)
{
    return QStringLiteral("%1: slave %2 left out: %3").arg(path).arg(number).arg(why);
}

// The slaves at the positions given, lent to a list of their own for the time
// of a save: the writer takes a whole list.
class Lent_Slaves {
public:
    Lent_Slaves(TDevList &owner, const std::vector<std::size_t> &which) : m_owner(owner), m_which(which)
    {
        for (std::size_t i : which) m_lent.push_back(std::move(owner[i]));
    }
    ~Lent_Slaves()
    {
        for (std::size_t k = 0; k < m_which.size(); ++k) m_owner[m_which[k]] = std::move(m_lent[k]);
    }
    Lent_Slaves(const Lent_Slaves &) = delete;
    Lent_Slaves &operator=(const Lent_Slaves &) = delete;
    const TDevList &List() const { return m_lent; }

private:
    TDevList &m_owner;
    const std::vector<std::size_t> &m_which;
    TDevList m_lent;
};

} // namespace

bool Load_Configuration(const QString &projectFolder, TDevList &list, QString *error, QStringList *skipped,
                        TESI_Decode_Cache *cache)
{
    const QString path = EtherCAT_Master_Path(projectFolder);
    pugi::xml_document doc;
    bool exists = false;
    if (!Load_Xml_File_If_Exists(path, doc, &exists, error, EtherCAT_Master_Parse_Options, EtherCAT_Master_Max_Bytes))
        return false;
    if (!exists) return true;

    TESI_Decode_Cache ownCache;
    TESI_Decode_Cache &decoder = cache ? *cache : ownCache;
    const QString esiFolder = ESI_Files_Path(projectFolder);
    const xml_node devices = doc.child(master_xml::EtherCAT_Master).child(master_xml::EtherCAT_List_Devices);
    // Every file this program writes has the list, empty or not: without it the
    // file is something else, and writing over it would lose it.
    if (!devices && skipped)
        skipped->append(QStringLiteral("%1: no EtherCAT_Master/EtherCAT_List_Devices element; nothing read from it").arg(path));
    Prefetch_ESI_Copies(devices, esiFolder, decoder);
    int number = 0;
    for (xml_node entry : devices.children()) {
        if (entry.type() != pugi::node_element) continue;
        ++number;
        QString why;
        std::unique_ptr<TESI_File> slave = Decode_Entry(entry, esiFolder, decoder, &why);
        if (!slave) {
            if (skipped) skipped->append(Left_Out_Text(path, std::size_t(number), why));
            continue;
        }
        Restore_Slave(entry, *slave);
        list.push_back(std::move(slave));
    }
    return true;
}

bool Rebuild_Slaves(const QString &projectFolder, TDevList &slaves, const std::vector<std::size_t> &which,
                    QStringList *failed)
{
    const QString path = EtherCAT_Master_Path(projectFolder);
    QByteArray stored;
    {
        const Lent_Slaves lent(slaves, which);
        stored = Configuration_Xml(lent.List());
    }
    pugi::xml_document doc;
    QString error;
    if (!Load_Xml_Bytes(path, stored, doc, &error, EtherCAT_Master_Parse_Options, EtherCAT_Master_Max_Bytes)) {
        if (failed) failed->append(error);
        return false;
    }
    TESI_Decode_Cache cache;
    const QString esiFolder = ESI_Files_Path(projectFolder);
    bool all = true;
    std::size_t k = 0;
    const xml_node devices = doc.child(master_xml::EtherCAT_Master).child(master_xml::EtherCAT_List_Devices);
    Prefetch_ESI_Copies(devices, esiFolder, cache);
    for (xml_node entry : devices.children()) {
        if (entry.type() != pugi::node_element) continue;
        if (k >= which.size()) break;
        const std::size_t at = which[k++];
        QString why;
        std::unique_ptr<TESI_File> slave = Decode_Entry(entry, esiFolder, cache, &why);
        if (!slave) {
            if (failed) failed->append(Left_Out_Text(path, at + 1, why));
            all = false;
            continue;
        }
        Restore_Slave(entry, *slave);
        slaves[at] = std::move(slave);
    }
    return all;
}

bool Load_Slaves_For_Change(const QString &projectFolder, TDevList &slaves, QString *error,
                            const QString &notChanged)
{
    if (const QString why = Not_A_Folder_Reason(projectFolder); !why.isEmpty()) {
        *error = QStringLiteral("%1: project %2").arg(QDir::toNativeSeparators(projectFolder), why);
        return false;
    }
    QStringList skipped;
    if (!Load_Configuration(projectFolder, slaves, error, &skipped)) return false;
    // The save would write the file without them: their node addresses,
    // positions and CoE settings would be gone.
    if (skipped.isEmpty()) return true;
    skipped.append(QStringLiteral("%1: %2: the slaves above would be lost; restore their ESI copies in ESI_Files or "
                                  "remove their entries first")
                       .arg(QDir::toNativeSeparators(EtherCAT_Master_Path(projectFolder)), notChanged));
    *error = skipped.join(u'\n');
    return false;
}

} // namespace qx
