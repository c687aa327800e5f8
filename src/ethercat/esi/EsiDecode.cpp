// Reads an ESI file into the model, straight from the pugixml DOM. Element and
// attribute names are compared as UTF-8 bytes; only kept values become QString.

#include "common/PathFaults.h"
#include "ethercat/esi/EsiDecode.h"
#include "ethercat/esi/EsiModel.h"
#include "ethercat/esi/EsiFilePath.h"
#include "ethercat/esi/EsiText.h"
#include "common/XmlLoad.h"
#include "ethercat/esi/EsiBodySource.h"

#include <QFileInfo>
#include <exception>

namespace qx {
namespace {

using pugi::xml_node;

// State handed down every decode call. One TextKeeper makes equal texts share one QString within a
// read, and originPath is the folder below which info-reference files are looked for. Read_Body
// and Read_Modules each build their own Ctx, so reads on different threads share no keeper.
struct Ctx {
    esi::TextKeeper texts;
    QString originPath;
};

// Most names compared differ in the first byte; a library call per comparison cost more than the walk.
bool Is(const char *a, const char *b)
{
    while (*a == *b && *a) ++a, ++b;
    // Equal only when both strings end together. Tracing "Sm" against "SmX": after S and m, the
    // terminator of a meets 'X', so the result is false.
    return *a == *b;
}

// One row of an attribute table: the attribute name and the QString member it fills.
template <class T>
struct Attr {
    const char *name;
    QString T::*field;
};

// Walks the element's attributes once and looks each one up in the table. Unknown attributes are
// ignored, a repeated attribute overwrites the earlier value, and a field whose attribute is
// absent keeps what it held.
template <class T, std::size_t N>
void Read_Attributes(xml_node n, T &obj, const Attr<T> (&table)[N], Ctx &c)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char *name = a.name();
        for (const Attr<T> &f : table) {
            if (Is(name, f.name)) {
                obj.*(f.field) = c.texts.Keep(a.value());
                break;
            }
        }
    }
}

// A text child: plain ones overwrite, localised ones prefer LcId 1033, else the first.
enum class Kind { Plain, Loc };

// One row of a text-child table: the element name, the member it fills, and whether localised
// rules apply.
template <class T>
struct Child {
    const char *name;
    QString T::*field;
    Kind kind;
};

// A child with LcId 1033 always overwrites the field. Any other child fills it only while it is
// still empty, so the first such child wins. For example, 1031 "A" then 1033 "B" gives "B", while
// 1033 "B" then 1031 "A" keeps "B".
void Store_Loc(QString &field, xml_node child, Ctx &c)
{
    if (Is(child.attribute("LcId").value(), "1033")) field = c.texts.Text(child);
    if (field.isEmpty()) field = c.texts.Text(child);
}

// Returns whether name is in the table, so callers such as Decode_Flags can act only on handled
// children. The first matching row wins.
template <class T, std::size_t N>
bool Read_Text_Child(xml_node child, const char *name, T &obj, const Child<T> (&table)[N], Ctx &c)
{
    for (const Child<T> &f : table) {
        if (!Is(name, f.name)) continue;
        if (f.kind == Kind::Loc)
            Store_Loc(obj.*(f.field), child, c);
        else
            obj.*(f.field) = c.texts.Text(child);
        return true;
    }
    return false;
}

// A null node's type is node_null: one library call per child less than testing the node itself.
template <class F>
void For_Elements(xml_node n, F &&f)
{
    // Only element children reach f, together with their names. Text, comments and processing
    // instructions are passed over.
    for (xml_node ch = n.first_child();; ch = ch.next_sibling()) {
        const pugi::xml_node_type type = ch.type();
        if (type == pugi::node_null) return;
        if (type == pugi::node_element) f(ch, ch.name());
    }
}

// Only the text-carrying children, for elements with no object children.
template <class T, std::size_t N>
void Read_Text_Children(xml_node n, T &obj, const Child<T> (&table)[N], Ctx &c)
{
    For_Elements(n, [&](xml_node ch, const char *name) { Read_Text_Child(ch, name, obj, table, c); });
}

// Used to reserve list space before decoding. It counts every element child whatever its name, so
// a reservation can exceed the items finally kept.
std::size_t Count_Elements(xml_node n)
{
    std::size_t k = 0;
    for (xml_node ch = n.first_child();; ch = ch.next_sibling()) {
        const pugi::xml_node_type type = ch.type();
        if (type == pugi::node_null) return k;
        if (type == pugi::node_element) ++k;
    }
}

void DecodeVendor(xml_node n, TVendor &v, Ctx &c)
{
    static const Child<TVendor> texts[] = {{"Id", &TVendor::Id, Kind::Plain},
                                           {"Name", &TVendor::Name, Kind::Loc},
                                           {"Comment", &TVendor::Comment, Kind::Loc},
                                           {"URL", &TVendor::URL, Kind::Loc},
                                           {"DescriptionURL", &TVendor::DescriptionURL, Kind::Plain}};
    Read_Text_Children(n, v, texts, c);
}

void DecodeGroup(xml_node n, TGroup &g, Ctx &c)
{
    static const Attr<TGroup> attrs[] = {{"SortOrder", &TGroup::SortOrder}, {"ParentGroup", &TGroup::ParentGroup}};
    static const Child<TGroup> texts[] = {{"Type", &TGroup::GroupType, Kind::Plain},
                                          {"Name", &TGroup::Name, Kind::Loc},
                                          {"Comment", &TGroup::Comment, Kind::Loc}};
    Read_Attributes(n, g, attrs, c);
    Read_Text_Children(n, g, texts, c);
}

void DecodeDeviceType(xml_node n, TDeviceType &t, Ctx &c)
{
    static const Attr<TDeviceType> attrs[] = {{"ProductCode", &TDeviceType::ProductCode},
                                              {"RevisionNo", &TDeviceType::RevisionNo},
                                              {"SerialNo", &TDeviceType::SerialNo}};
    Read_Attributes(n, t, attrs, c);
    // The codes are attributes and the element's own text is the device type, so both are read
    // from the one node.
    t.DevType = c.texts.Text(n);
}

void Decode_Sm(xml_node n, TSm &sm, Ctx &c)
{
    static const Attr<TSm> attrs[] = {
        {"MinSize", &TSm::MinSize},         {"MaxSize", &TSm::MaxSize},         {"DefaultSize", &TSm::DefaultSize},
        {"StartAddress", &TSm::StartAddress}, {"ControlByte", &TSm::ControlByte}, {"Enable", &TSm::Enable},
        {"OneByteMode", &TSm::OneByteMode}, {"Virtual", &TSm::Virtual_},        {"Watchdog", &TSm::Watchdog},
        {"OpOnly", &TSm::OpOnly},           {"FixedAssignment", &TSm::FixedAssignment}};
    Read_Attributes(n, sm, attrs, c);
    // The text names the sync manager's kind, for example Inputs. Saving matches it upper-cased
    // against INPUTS, OUTPUTS, MBOXIN and MBOXOUT.
    sm.Sm = c.texts.Text(n);
}

void Decode_Fmmu(xml_node n, TFmmu &f, Ctx &c)
{
    static const Attr<TFmmu> attrs[] = {{"OpOnly", &TFmmu::OpOnly}, {"Sm", &TFmmu::Sm}, {"Su", &TFmmu::Su}};
    Read_Attributes(n, f, attrs, c);
    f.Fmmu = c.texts.Text(n);
}

void DecodeCoE(xml_node n, TCoE &coe, Ctx &c)
{
    static const Attr<TCoE> attrs[] = {{"SdoInfo", &TCoE::SdoInfo},
                                       {"PdoAssign", &TCoE::PdoAssign},
                                       {"PdoConfig", &TCoE::PdoConfig},
                                       {"PdoUpload", &TCoE::PdoUpload},
                                       {"CompleteAccess", &TCoE::CompleteAccess},
                                       {"EdsFile", &TCoE::EdsFile},
                                       {"DS402Channels", &TCoE::DS402Channels},
                                       {"SegmentedSdo", &TCoE::SegmentedSdo},
                                       {"DiagHistory", &TCoE::DiagHistory},
                                       {"SdoUploadWithMaxLength", &TCoE::SdoUploadWithMaxLength},
                                       {"TimeDistribution", &TCoE::TimeDistribution}};
    Read_Attributes(n, coe, attrs, c);
}

void DecodeAoE(xml_node n, TAoE &aoe, Ctx &c)
{
    static const Attr<TAoE> attrs[] = {{"AdsRouter", &TAoE::AdsRouter},
                                       {"GenerateOwnNetId", &TAoE::GenerateOwnNetId},
                                       {"InitializeOwnNetId", &TAoE::InitializeOwnNetId}};
    Read_Attributes(n, aoe, attrs, c);
}

void DecodeMailbox(xml_node n, TMailbox &mb, Ctx &c)
{
    static const Attr<TMailbox> attrs[] = {{"DataLinkLayer", &TMailbox::DataLinkLayer},
                                           {"RealTimeMode", &TMailbox::RealTimeMode}};
    Read_Attributes(n, mb, attrs, c);
    // A repeated CoE or AoE element replaces the earlier object with a freshly decoded one, so the
    // last one in the file is kept.
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "CoE")) {
            mb.CoE = std::make_unique<TCoE>();
            DecodeCoE(ch, *mb.CoE, c);
        } else if (Is(name, "AoE")) {
            mb.AoE = std::make_unique<TAoE>();
            DecodeAoE(ch, *mb.AoE, c);
        }
    });
}

void Decode_Flags(xml_node n, TFlags &f, Ctx &c)
{
    static const Child<TFlags> texts[] = {{"Access", &TFlags::Access, Kind::Plain},
                                          {"Category", &TFlags::Category, Kind::Plain},
                                          {"PdoMapping", &TFlags::PdoMapping, Kind::Plain},
                                          {"Attribute", &TFlags::Attribute, Kind::Plain},
                                          {"SdoAccess", &TFlags::SdoAccess, Kind::Plain},
                                          {"Backup", &TFlags::Backup, Kind::Plain},
                                          {"Setting", &TFlags::Setting, Kind::Plain}};
    For_Elements(n, [&](xml_node ch, const char *name) {
        // Restrictions are read only from an Access child. A child whose name is not in the table
        // returns here before the name is compared again.
        if (!Read_Text_Child(ch, name, f, texts, c)) return;
        if (!Is(name, "Access")) return;
        if (pugi::xml_attribute a = ch.attribute("ReadRestrictions")) f.AccReadRest = c.texts.Keep(a.value());
        if (pugi::xml_attribute a = ch.attribute("WriteRestrictions")) f.AccWriteRest = c.texts.Keep(a.value());
    });
}

void Decode_UnitType(xml_node n, TUnitType &u, Ctx &c)
{
    static const Child<TUnitType> texts[] = {{"NotationIndex", &TUnitType::NotationIndex, Kind::Plain},
                                             {"Index", &TUnitType::Index, Kind::Plain},
                                             {"Name", &TUnitType::Name, Kind::Plain},
                                             {"Symbol", &TUnitType::Symbol, Kind::Plain}};
    Read_Text_Children(n, u, texts, c);
}

void Decode_ArrayInfo(xml_node n, TArrayInfo &a, Ctx &c)
{
    static const Child<TArrayInfo> texts[] = {{"LBound", &TArrayInfo::LBound, Kind::Plain},
                                              {"Elements", &TArrayInfo::Elements, Kind::Plain}};
    Read_Text_Children(n, a, texts, c);
}

void Decode_SubItem(xml_node n, TSubItem &s, Ctx &c)
{
    static const Child<TSubItem> texts[] = {
        {"SubIdx", &TSubItem::SubIdx, Kind::Plain},   {"Name", &TSubItem::Name, Kind::Plain},
        {"Type", &TSubItem::SIType, Kind::Plain},     {"BitSize", &TSubItem::BitSize, Kind::Plain},
        {"BitOffs", &TSubItem::BitOffs, Kind::Plain}, {"DisplayName", &TSubItem::DisplayName, Kind::Loc},
        {"Comment", &TSubItem::Comment, Kind::Loc}};
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "Flags"))
            Decode_Flags(ch, s.Flags, c);
        else
            Read_Text_Child(ch, name, s, texts, c);
    });
}

void Decode_EnumInfo(xml_node n, TEnumInfo &e, Ctx &c)
{
    static const Child<TEnumInfo> texts[] = {{"Enum", &TEnumInfo::Enum, Kind::Plain},
                                             {"Text", &TEnumInfo::Text, Kind::Loc},
                                             {"Comment", &TEnumInfo::Comment, Kind::Loc}};
    Read_Text_Children(n, e, texts, c);
}

void Decode_DataType(xml_node n, TDicDataType &t, Ctx &c)
{
    static const Child<TDicDataType> texts[] = {{"Index", &TDicDataType::Index_, Kind::Plain},
                                                {"Name", &TDicDataType::Name, Kind::Plain},
                                                {"BaseType", &TDicDataType::BaseType, Kind::Plain},
                                                {"BitSize", &TDicDataType::BitSize, Kind::Plain},
                                                {"Comment", &TDicDataType::Comment, Kind::Loc}};
    // The reserve counts SubItem, EnumInfo, ArrayInfo and text children together, which is enough
    // for the sub-items alone.
    t.SubItemList.reserve(Count_Elements(n));
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "SubItem"))
            Decode_SubItem(ch, t.SubItemList.emplace_back(), c);
        else if (Is(name, "EnumInfo"))
            Decode_EnumInfo(ch, t.EnumInfoList.emplace_back(), c);
        else if (Is(name, "ArrayInfo"))
            Decode_ArrayInfo(ch, t.ArrayInfoList.emplace_back(), c);
        else
            Read_Text_Child(ch, name, t, texts, c);
    });
}

void Decode_Object(xml_node n, TDicObject &o, Ctx &c)
{
    static const Child<TDicObject> texts[] = {{"Index", &TDicObject::Index_, Kind::Plain},
                                              {"Type", &TDicObject::Type_, Kind::Plain},
                                              {"BitSize", &TDicObject::BitSize, Kind::Plain},
                                              {"Name", &TDicObject::Name, Kind::Loc},
                                              {"Comment", &TDicObject::Comment, Kind::Loc}};
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "Flags"))
            Decode_Flags(ch, o.Flags, c);
        else
            Read_Text_Child(ch, name, o, texts, c);
    });
}

// Children of a container with the given name, each decoded into a new list item.
template <class T, class Decode>
void Decode_Named_Items(xml_node container, const char *itemName, std::vector<T> &list, Decode decode, Ctx &c)
{
    // Reserves on top of items already there, because a second container with the same name
    // appends to the same list.
    list.reserve(list.size() + Count_Elements(container));
    For_Elements(container, [&](xml_node ch, const char *name) {
        if (Is(name, itemName)) decode(ch, list.emplace_back(), c);
    });
}

void Decode_Dictionary(xml_node n, TDictionary &d, Ctx &c)
{
    // Children other than these three containers are not read.
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "DataTypes"))
            Decode_Named_Items(ch, "DataType", d.DataTypes_List, Decode_DataType, c);
        else if (Is(name, "Objects"))
            Decode_Named_Items(ch, "Object", d.Objects_List, Decode_Object, c);
        else if (Is(name, "UnitTypes"))
            Decode_Named_Items(ch, "UnitType", d.UnitTypes_List, Decode_UnitType, c);
    });
}

void Decode_Profile(xml_node n, TProfile &p, Ctx &c)
{
    static const Child<TProfile> texts[] = {{"ProfileNo", &TProfile::ProfileNo, Kind::Plain},
                                            {"AddInfo", &TProfile::AddInfo, Kind::Plain}};
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "Dictionary"))
            Decode_Dictionary(ch, p.Dictionary, c);
        else
            Read_Text_Child(ch, name, p, texts, c);
    });
}

void Decode_EntryDataType(xml_node n, TDataType &t, Ctx &c)
{
    static const Attr<TDataType> attrs[] = {{"DScale", &TDataType::DScale}, {"SwapData", &TDataType::SwapData}};
    Read_Attributes(n, t, attrs, c);
    t.DataType = c.texts.Text(n);
}

void Decode_Entry(xml_node n, TEntry &e, Ctx &c)
{
    if (pugi::xml_attribute a = n.attribute("Fixed")) e.Fixed = c.texts.Keep(a.value());
    static const Child<TEntry> texts[] = {{"Index", &TEntry::Index_, Kind::Plain},
                                          {"SubIndex", &TEntry::SubIndex, Kind::Plain},
                                          {"BitLen", &TEntry::BitLen, Kind::Plain},
                                          {"Name", &TEntry::Name, Kind::Loc},
                                          {"Comment", &TEntry::Comment, Kind::Plain}};
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "DataType")) {
            // A repeated DataType starts from an empty value, so attributes of an earlier one do
            // not carry over.
            e.DataType = TDataType{};
            Decode_EntryDataType(ch, e.DataType, c);
        } else {
            Read_Text_Child(ch, name, e, texts, c);
        }
    });
}

// The children a device PDO and a module PDO share; their Exclude items differ.
template <class P, class Exclude>
void Decode_Pdo_Children(xml_node n, P &p, Ctx &c, Exclude &&exclude)
{
    // The count covers every child, not only Entry elements, so at least enough room is reserved.
    p.EntryList.reserve(Count_Elements(n));
    // Index is plain, so the last one wins, and Name follows the localised rules. Exclude handling
    // differs between device and module PDOs, so the caller passes it in.
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "Entry"))
            Decode_Entry(ch, p.EntryList.emplace_back(), c);
        else if (Is(name, "Index"))
            p.Index_ = c.texts.Text(ch);
        else if (Is(name, "Name"))
            Store_Loc(p.Name, ch, c);
        else if (Is(name, "Exclude"))
            exclude(ch);
        else if (Is(name, "ExcludedSm"))
            p.ExcludeSmList.append(c.texts.Text(ch));
    });
}

void Decode_Pdo(xml_node n, TPdo &p, Ctx &c)
{
    static const Attr<TPdo> attrs[] = {
        {"Fixed", &TPdo::Fixed},   {"Mandatory", &TPdo::Mandatory},   {"Virtual", &TPdo::Virtual_},
        {"Sm", &TPdo::Sm},         {"Su", &TPdo::Su},                 {"PdoOrder", &TPdo::PdoOrder},
        {"OSFac", &TPdo::OSFac},   {"OSMin", &TPdo::OSMin},           {"OSMax", &TPdo::OSMax},
        {"OSIndexInc", &TPdo::OSIndexInc}, {"OverwrittenByModule", &TPdo::OverwrittenByModule}};
    Read_Attributes(n, p, attrs, c);
    // For a device PDO, each Exclude holds just its text, collected into a list of strings.
    Decode_Pdo_Children(n, p, c, [&](xml_node ch) { p.ExcludeList.append(c.texts.Text(ch)); });
}

void Decode_RxPdo(xml_node n, TRxPdo &p, Ctx &c) { Decode_Pdo(n, p, c); }
void Decode_TxPdo(xml_node n, TTxPdo &p, Ctx &c) { Decode_Pdo(n, p, c); }

void Decode_ModuleIdent(xml_node n, TModuleIdent &m, Ctx &c)
{
    if (pugi::xml_attribute a = n.attribute("Default")) m.Default_ = c.texts.Keep(a.value());
    m.DataType = c.texts.Text(n);
}

void Decode_ModuleClass(xml_node n, TModuleClass &m, Ctx &c)
{
    static const Child<TModuleClass> texts[] = {{"Class", &TModuleClass::Class_, Kind::Plain},
                                                {"VendorId", &TModuleClass::VendorId, Kind::Plain},
                                                {"Name", &TModuleClass::Name, Kind::Loc}};
    Read_Text_Children(n, m, texts, c);
}

void Decode_Slot(xml_node n, TSlot &s, Ctx &c)
{
    static const Attr<TSlot> attrs[] = {{"SlotGroup", &TSlot::SlotGroup},
                                        {"MinInstances", &TSlot::MinInstances},
                                        {"MaxInstances", &TSlot::MaxInstances},
                                        {"SlotPdoIncrement", &TSlot::SlotPdoIncrement},
                                        {"SlotGroupPdoIncrement", &TSlot::SlotGroupPdoIncrement},
                                        {"SlotIndexIncrement", &TSlot::SlotIndexIncrement},
                                        {"SlotGroupIndexIncrement", &TSlot::SlotGroupIndexIncrement},
                                        {"TreeView", &TSlot::TreeView}};
    Read_Attributes(n, s, attrs, c);
    // ModuleIdent and ModuleClass may repeat, and each adds an item. Other children, apart from
    // Name, are not read.
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "ModuleIdent"))
            Decode_ModuleIdent(ch, s.ModuleIdent_List.emplace_back(), c);
        else if (Is(name, "ModuleClass"))
            Decode_ModuleClass(ch, s.ModuleClass_List.emplace_back(), c);
        else if (Is(name, "Name"))
            Store_Loc(s.Name, ch, c);
    });
}

void Decode_SlotGroupData(xml_node n, TSlotGroupData &g, Ctx &c)
{
    if (pugi::xml_attribute a = n.attribute("SlotGroup")) g.SlotGroup = c.texts.Keep(a.value());
    static const Child<TSlotGroupData> texts[] = {{"Name", &TSlotGroupData::Name, Kind::Loc}};
    Read_Text_Children(n, g, texts, c);
}

void Decode_ModulePdoGroup(xml_node n, TModulePdoGroup &g, Ctx &c)
{
    static const Attr<TModulePdoGroup> attrs[] = {{"Alignment", &TModulePdoGroup::Alignment},
                                                  {"RxPdo", &TModulePdoGroup::RxPdo},
                                                  {"TxPdo", &TModulePdoGroup::TxPdo}};
    Read_Attributes(n, g, attrs, c);
    g.DataType = c.texts.Text(n);
}

void Decode_SlotSelections(xml_node n, TSlotSelections &s, Ctx &c)
{
    static const Child<TSlotSelections> texts[] = {{"ModuleIdent", &TSlotSelections::ModuleIdent, Kind::Plain},
                                                   {"Name", &TSlotSelections::Name, Kind::Loc}};
    Read_Text_Children(n, s, texts, c);
}

void Decode_Slots(xml_node n, TSlots &s, Ctx &c)
{
    static const Attr<TSlots> attrs[] = {{"DownloadModuleIdentList", &TSlots::DownloadModuleIdentList},
                                         {"DownloadModuleAddressList", &TSlots::DownloadModuleAddressList},
                                         {"DownloadModuleListTransition", &TSlots::DownloadModuleListTransition},
                                         {"MaxSlotCount", &TSlots::MaxSlotCount},
                                         {"MaxSlotGroupCount", &TSlots::MaxSlotGroupCount},
                                         {"SlotPdoIncrement", &TSlots::SlotPdoIncrement},
                                         {"SlotGroupPdoIncrement", &TSlots::SlotGroupPdoIncrement},
                                         {"SlotIndexIncrement", &TSlots::SlotIndexIncrement},
                                         {"SlotGroupIndexIncrement", &TSlots::SlotGroupIndexIncrement},
                                         {"IdentifyModuleBy", &TSlots::IdentifyModuleBy}};
    Read_Attributes(n, s, attrs, c);
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "Slot"))
            Decode_Slot(ch, s.Slot_List.emplace_back(), c);
        else if (Is(name, "SlotGroupData"))
            Decode_SlotGroupData(ch, s.SlotGroupData_List.emplace_back(), c);
        else if (Is(name, "ModulePdoGroup"))
            Decode_ModulePdoGroup(ch, s.ModulePdoGroup_List.emplace_back(), c);
        else if (Is(name, "SlotSelections"))
            Decode_SlotSelections(ch, s.SlotSelections_List.emplace_back(), c);
    });
}

// What a device's PDO tells before the body is read: its sync manager, its
// index and whether it has entries, as Decode_Pdo would read them.
void Decode_Pdo_Head(xml_node n, TPdo_Head &h, Ctx &c)
{
    // Of the attributes only Sm is kept, the last one winning if it repeats. HasEntries is never
    // cleared here, so it relies on the head having just been created by emplace_back.
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (Is(a.name(), "Sm")) h.Sm = c.texts.Keep(a.value());
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "Entry"))
            h.HasEntries = true;
        else if (Is(name, "Index"))
            h.Index_ = c.texts.Text(ch);
    });
}

// The children the body holds; the head skips them.
bool Is_Body_Element(const char *name)
{
    // These names are not in the head's text table either, so skipping them only spares a table
    // lookup for elements the head never stores.
    return Is(name, "Profile") || Is(name, "Sm") || Is(name, "Fmmu") || Is(name, "Mailbox") || Is(name, "Slots");
}

// Reads what a device shows in lists when the file is opened: attributes, localised names, type
// codes and PDO summaries. Profile, Sm, Fmmu, Mailbox, Slots and full PDOs wait for
// Decode_Device_Body, which reads the same element later.
void Decode_Device_Head(xml_node n, TDevice_Head &d, Ctx &c)
{
    static const Attr<TDevice_Head> attrs[] = {
        {"Invisible", &TDevice_Head::Invisible}, {"Physics", &TDevice_Head::Physics}, {"Crc32", &TDevice_Head::CRC}};
    static const Child<TDevice_Head> texts[] = {{"Name", &TDevice_Head::Name, Kind::Loc},
                                                {"Comment", &TDevice_Head::Comment, Kind::Loc},
                                                {"URL", &TDevice_Head::URL, Kind::Loc}};
    Read_Attributes(n, d, attrs, c);
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "TxPdo"))
            Decode_Pdo_Head(ch, d.TxPdo_Heads.emplace_back(), c);
        else if (Is(name, "RxPdo"))
            Decode_Pdo_Head(ch, d.RxPdo_Heads.emplace_back(), c);
        else if (Is(name, "Type"))
            DecodeDeviceType(ch, d.DeviceType, c);
        else if (!Is_Body_Element(name))
            Read_Text_Child(ch, name, d, texts, c);
    });
}

// Reads the full PDOs and the body elements. Name, Type and other head children are not looked at
// again, so the head's values are never overwritten.
void Decode_Device_Body(xml_node n, TDevice_Body &d, Ctx &c)
{
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "TxPdo"))
            Decode_TxPdo(ch, d.TxPdo_List.emplace_back(), c);
        else if (Is(name, "RxPdo"))
            Decode_RxPdo(ch, d.RxPdo_List.emplace_back(), c);
        else if (Is(name, "Profile"))
            Decode_Profile(ch, d.Profile_List.emplace_back(), c);
        else if (Is(name, "Sm"))
            Decode_Sm(ch, d.Sm_List.emplace_back(), c);
        else if (Is(name, "Fmmu"))
            Decode_Fmmu(ch, d.Fmmu_List.emplace_back(), c);
        else if (Is(name, "Mailbox"))
            DecodeMailbox(ch, d.Mailbox, c);
        else if (Is(name, "Slots"))
            Decode_Slots(ch, d.Slots, c);
    });
}

void DecodeModuleType(xml_node n, TModuleType &t, Ctx &c)
{
    static const Attr<TModuleType> attrs[] = {{"ModuleIdent", &TModuleType::ModuleIdent},
                                              {"ModuleClass", &TModuleType::ModuleClass},
                                              {"ModulePdoGroup", &TModuleType::ModulePdoGroup},
                                              {"SRA_ParameterSupported", &TModuleType::SRA_ParameterSupported}};
    Read_Attributes(n, t, attrs, c);
    t.ModType = c.texts.Text(n);
}

void DecodeModuleExclude(xml_node n, TModuleExclude &e, Ctx &c)
{
    static const Attr<TModuleExclude> attrs[] = {{"DependOnSlot", &TModuleExclude::DependOnSlot},
                                                 {"DependOnSlotGroup", &TModuleExclude::DependOnSlotGroup}};
    Read_Attributes(n, e, attrs, c);
    e.DataType = c.texts.Text(n);
}

void Decode_ModulePdo(xml_node n, TModulePdo &p, Ctx &c)
{
    static const Attr<TModulePdo> attrs[] = {
        {"Fixed", &TModulePdo::Fixed},       {"Mandatory", &TModulePdo::Mandatory},
        {"Virtual", &TModulePdo::Virtual_},  {"Sm", &TModulePdo::Sm},
        {"Su", &TModulePdo::Su},             {"PdoOrder", &TModulePdo::PdoOrder},
        {"OSFac", &TModulePdo::OSFac},       {"OSMin", &TModulePdo::OSMin},
        {"OSMax", &TModulePdo::OSMax},       {"OSIndexInc", &TModulePdo::OSIndexInc},
        {"SafetyPdoType", &TModulePdo::SafetyPdoType}, {"SafetyConnNumber", &TModulePdo::SafetyConnNumber}};
    Read_Attributes(n, p, attrs, c);
    // For a module PDO, each Exclude becomes a TModuleExclude carrying its DependOnSlot attributes
    // as well as its text.
    Decode_Pdo_Children(n, p, c, [&](xml_node ch) { DecodeModuleExclude(ch, p.ExcludeList.emplace_back(), c); });
}

void Decode_ModuleRxPdo(xml_node n, TModuleRxPdo &p, Ctx &c) { Decode_ModulePdo(n, p, c); }
void Decode_ModuleTxPdo(xml_node n, TModuleTxPdo &p, Ctx &c) { Decode_ModulePdo(n, p, c); }

void DecodeInitCmd(xml_node n, TInitCmd &cmd, Ctx &c)
{
    static const Child<TInitCmd> texts[] = {{"Index", &TInitCmd::Index_, Kind::Plain},
                                            {"SubIndex", &TInitCmd::SubIndex, Kind::Plain},
                                            {"Data", &TInitCmd::Data, Kind::Plain}};
    Read_Text_Children(n, cmd, texts, c);
}

void DecodeModCoE(xml_node n, TModCoE &coe, Ctx &c)
{
    static const Attr<TModCoE> attrs[] = {{"EdsFile", &TModCoE::EdsFile}, {"ModuleOD", &TModCoE::ModuleOD}};
    Read_Attributes(n, coe, attrs, c);
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "InitCmd")) DecodeInitCmd(ch, coe.InitCmdList.emplace_back(), c);
    });
}

void DecodeModMailbox(xml_node n, TModMailbox &mb, Ctx &c)
{
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (!Is(name, "CoE")) return;
        mb.CoE = std::make_unique<TModCoE>();
        DecodeModCoE(ch, *mb.CoE, c);
    });
}

void DecodeModule(xml_node n, TModule &m, Ctx &c)
{
    // Module files give Crc32 as an attribute of the module element itself.
    if (pugi::xml_attribute a = n.attribute("Crc32")) m.CRC = c.texts.Keep(a.value());
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "TxPdo"))
            Decode_ModuleTxPdo(ch, m.ModuleTxPdo_List.emplace_back(), c);
        else if (Is(name, "RxPdo"))
            Decode_ModuleRxPdo(ch, m.ModuleRxPdo_List.emplace_back(), c);
        else if (Is(name, "Type")) {
            // A repeated Type resets ModuleType first so no attribute of the earlier one survives.
            // A repeated Mailbox likewise replaces the earlier one.
            m.ModuleType = TModuleType{};
            DecodeModuleType(ch, m.ModuleType, c);
        } else if (Is(name, "Name"))
            Store_Loc(m.Name, ch, c);
        else if (Is(name, "Mailbox")) {
            m.Mailbox = std::make_unique<TModMailbox>();
            DecodeModMailbox(ch, *m.Mailbox, c);
        }
    });
}

// Unlike Decode_Named_Items, every element child is decoded as a module whatever its name. Modules
// from several lists append to the same vector in reading order.
void Decode_Any_Items(xml_node container, std::vector<TModule> &list, Ctx &c)
{
    list.reserve(list.size() + Count_Elements(container));
    For_Elements(container, [&](xml_node ch, const char *) { DecodeModule(ch, list.emplace_back(), c); });
}

// Texts are kept in their elements rather than in child nodes: ESI files are
// mostly small text elements, so the document has about half the nodes. The
// parser would trim each piece of a text split by a comment or CDATA section;
// the keeper trims the joined text instead.
unsigned Parse_Options() { return pugi::parse_default | pugi::parse_embed_pcdata; }


// Modules of the first info-reference file, when that file and its
// EtherCATModule/Modules element exist. A broken info-reference file gives no
// modules but does not cut the rest of the ESI file short.
void Decode_Info_Reference_Modules(const QStringList &InfoRef_SL, std::vector<TModule> &modules, Ctx &c)
{
    // Only the first info reference is looked at. A null node is planned only when InfoRef_SL is
    // non-empty, and the source keeps that same list, so first() always has an item here.
    const QString path = Find_File_Below(c.originPath, InfoRef_SL.first());
    if (path.isEmpty()) return;
    pugi::xml_document doc;
    // No error text is asked for, so a missing, oversized or broken module file only leaves the
    // module list shorter.
    if (!Load_Xml_File(path, doc, nullptr, Parse_Options(), Esi_File_Max_Bytes)) return;
    xml_node list = doc.child("EtherCATModule").child("Modules");
    if (list) Decode_Any_Items(list, modules, c);
}

// Where the bodies of one Descriptions element lie in the document.
struct Body_Plan {
    // Device elements in the same order as TDescriptions::Devices, so position i in one is
    // position i in the other.
    std::vector<xml_node> devices;
    // Module lists in the order they are read; a null node stands for the
    // first info-reference file's modules.
    std::vector<xml_node> moduleLists;
};

// Every element of a list counts, whatever its name; stray text between the
// elements is not a device, group or module. The info-reference file is read
// where the file's own modules are still none after a child, once.
void DecodeDescriptions(xml_node n, TDescriptions &d, const QStringList &InfoRef_SL, Body_Plan &plan, Ctx &c)
{
    std::size_t ownModules = 0;
    bool infoRefPlanned = false;
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "Devices")) {
            // The head of each device is decoded now, and its element is kept so the body can be
            // read from the same node later.
            const std::size_t count = Count_Elements(ch);
            d.Devices.reserve(d.Devices.size() + count);
            plan.devices.reserve(plan.devices.size() + count);
            For_Elements(ch, [&](xml_node dev, const char *) {
                Decode_Device_Head(dev, d.Devices.emplace_back(), c);
                plan.devices.push_back(dev);
            });
        } else if (Is(name, "Modules")) {
            ownModules += Count_Elements(ch);
            plan.moduleLists.push_back(ch);
        } else if (Is(name, "Groups")) {
            // Groups are small and needed for listing, so they are decoded in full at once.
            For_Elements(ch, [&](xml_node g, const char *) { DecodeGroup(g, d.Groups.emplace_back(), c); });
        }
        // A second attempt would read the same file again with the same outcome.
        if (ownModules == 0 && !InfoRef_SL.isEmpty() && !infoRefPlanned) {
            // The check runs after each child, so the marker lands right after the first child
            // seen while no own modules are counted. Children Devices then Modules with 3 items
            // give [null, Modules]; Modules with 3 items first gives no marker. A Modules element
            // with no children counts zero and does not prevent it.
            infoRefPlanned = true;
            plan.moduleLists.push_back(xml_node());
        }
    });
}

// Reads the head of everything; plan tells where the last Descriptions' bodies are.
bool DecodeEtherCATInfo(xml_node n, TEtherCATInfo &info, Body_Plan &plan, Ctx &c)
{
    if (pugi::xml_attribute a = n.attribute("Version")) info.Version = c.texts.Keep(a.value());
    // Info references are gathered in a separate first pass, so DecodeDescriptions sees all of
    // them, including ones placed after Descriptions.
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "InfoReference")) info.InfoRef_SL.append(c.texts.Text(ch));
    });
    For_Elements(n, [&](xml_node ch, const char *name) {
        if (Is(name, "Descriptions")) {
            info.Descriptions = std::make_unique<TDescriptions>();
            // Each Descriptions replaces the earlier one, so the plan always belongs to the
            // Descriptions left in info.
            plan = Body_Plan{}; // a new Descriptions starts without devices or modules
            DecodeDescriptions(ch, *info.Descriptions, info.InfoRef_SL, plan, c);
        } else if (Is(name, "Vendor")) {
            info.Vendor = std::make_unique<TVendor>();
            DecodeVendor(ch, *info.Vendor, c);
        }
    });
    // True when the root kept any child, or has text of its own. With parse_embed_pcdata a root
    // holding only text has no child node but does have a value.
    return n.first_child() || *n.value();
}

} // namespace

namespace {
// The ESI file as read from disk, or as bytes already read from it.
struct Esi_Source {
    // A reference: an Esi_Source must not outlive the path it was made from. A null content means
    // the file is read from disk.
    const QString &path;
    const QByteArray *content = nullptr;

    bool Load(pugi::xml_document &doc, QString *error, unsigned options) const
    {
        return content ? Load_Xml_Bytes(path, *content, doc, error, options, Esi_File_Max_Bytes)
                       : Load_Xml_File(path, doc, error, options, Esi_File_Max_Bytes);
    }
};

// The decoding parse leaves comments and processing instructions out, yet they
// are children too: an EtherCATInfo holding only those is a file without
// devices, not an empty one. Rare, so the file is parsed again to tell.
bool Has_Markup_Child(const Esi_Source &source)
{
    pugi::xml_document doc;
    // A failed second parse counts as having no markup child, so Decode then reports the element
    // as empty.
    if (!source.Load(doc, nullptr, Parse_Options() | pugi::parse_comments | pugi::parse_pi)) return false;
    return bool(doc.child("EtherCATInfo").first_child());
}

void Set_Error(QString *error, const QString &path, const QString &what)
{
    // error is optional; with null nothing is written.
    if (error) *error = path + QStringLiteral(": ") + what;
}

} // namespace

namespace {

// Parses the file, checks the root, and reads the heads. It then moves the DOM into a Body_Source
// that the TDescriptions shares out. The DOM has to move rather than be freed, because the plan's
// nodes point into it. Any std::exception, allocation failure included, becomes an error text and
// a null result.
std::unique_ptr<TEtherCATInfo> Decode(const Esi_Source &source, const QString &OriginPath, QString *error)
{
    try {
        // Read as every other XML file: other declared encodings are converted,
        // and broken UTF-8 or text around the root is refused.
        auto doc = std::make_unique<pugi::xml_document>();
        // A failed load returns null, leaving error as Load set it.
        if (!source.Load(*doc, error, Parse_Options())) return nullptr;
        const xml_node root = doc->child("EtherCATInfo");
        if (!root) {
            // Module files lie beside the ESI files that name them and are often picked by mistake.
            const bool modules = bool(doc->child("EtherCATModule"));
            Set_Error(error, source.path,
                      modules ? QStringLiteral("no EtherCATInfo element: this is a module file (EtherCATModule), "
                                               "which an ESI file names as its info reference")
                              : QStringLiteral("no EtherCATInfo element"));
            return nullptr;
        }
        Ctx c;
        c.originPath = OriginPath;
        auto info = std::make_unique<TEtherCATInfo>();
        Body_Plan plan;
        // Because of short-circuiting, the second parse runs only when the first found neither a
        // child nor text in the root.
        if (!DecodeEtherCATInfo(root, *info, plan, c) && !Has_Markup_Child(source)) {
            Set_Error(error, source.path, QStringLiteral("EtherCATInfo element is empty"));
            return nullptr;
        }
        if (TDescriptions *d = info->Descriptions.get()) {
            // Each device's body is still unread. With no module list planned there is nothing to
            // build, so modules count as built already.
            d->Bodies_Left = d->Devices.size();
            d->Modules_Built = plan.moduleLists.empty();
            d->Source = std::make_shared<const esi::Body_Source>(std::move(doc), std::move(plan.devices),
                                                                 std::move(plan.moduleLists), OriginPath,
                                                                 info->InfoRef_SL);
            // With no devices and no module lists, the source is released at once and the DOM
            // freed.
            d->Let_Source_Go();
        }
        return info;
    } catch (const std::exception &e) {
        Set_Error(error, source.path, QString::fromLocal8Bit(e.what()));
        return nullptr;
    }
}

} // namespace

namespace esi {

Body_Source::Body_Source(std::unique_ptr<pugi::xml_document> doc, std::vector<pugi::xml_node> devices,
                         std::vector<pugi::xml_node> moduleLists, QString originPath, QStringList infoRefs)
    : m_doc(std::move(doc)), m_devices(std::move(devices)), m_moduleLists(std::move(moduleLists)),
      m_originPath(std::move(originPath)), m_infoRefs(std::move(infoRefs)),
      m_shared(std::make_unique<Shared_Body[]>(m_devices.size()))
{
}

Body_Source::~Body_Source() = default;

void Body_Source::Read_Body(std::size_t i, TDevice_Body &body) const
{
    // A fresh Ctx per read: texts are shared within one body only, and no keeper is touched by two
    // threads.
    Ctx c;
    c.originPath = m_originPath;
    Decode_Device_Body(m_devices[i], body, c);
}

void Body_Source::Read_Modules(std::vector<TModule> &modules) const
{
    Ctx c;
    c.originPath = m_originPath;
    for (const xml_node list : m_moduleLists) {
        if (list)
            Decode_Any_Items(list, modules, c);
        else
            Decode_Info_Reference_Modules(m_infoRefs, modules, c);
    }
}

void Body_Source::Fill_Body(std::size_t i, TDevice_Body &body, bool alone) const
{
    // A position with no device element is ignored and body is left untouched.
    if (i >= m_devices.size()) return;
    if (alone) {
        Read_Body(i, body);
        return;
    }
    Shared_Body &shared = m_shared[i];
    // The first caller reads into the shared copy. Later callers, on any thread, wait for that
    // read to finish and then copy. The shared copy lives as long as the source.
    std::call_once(shared.once, [&] { Read_Body(i, shared.body); });
    // Only the TDevice_Body part is assigned, so a TDevice passed here keeps its head fields.
    body = shared.body;
}

void Body_Source::Fill_Modules(std::vector<TModule> &modules, bool alone) const
{
    if (alone) {
        Read_Modules(modules);
        return;
    }
    std::call_once(m_modulesOnce, [&] { Read_Modules(m_modules); });
    modules = m_modules;
}

} // namespace esi

// Reads a device's body on its first request. Body_Built and Bodies_Left belong to this model
// alone; only Body_Source's shared store is synchronised across copies.
TDevice *TDescriptions::Device_With_Body(std::size_t i)
{
    if (i >= Devices.size()) return nullptr;
    TDevice &d = Devices[i];
    if (!d.Body_Built) {
        // Alone, no other model can start sharing it: only a copy of this one could.
        if (Source) Source->Fill_Body(i, d, Source.use_count() == 1);
        d.Body_Built = true;
        // Body_Built keeps this decrement to once per device, so Bodies_Left reaches zero exactly
        // when every body has been requested.
        --Bodies_Left;
        Let_Source_Go();
    }
    return &d;
}

std::vector<TModule> &TDescriptions::Built_Modules()
{
    if (!Modules_Built) {
        // Read on first request, like device bodies: alone the modules go straight into Modules,
        // and otherwise they are copied from the source's shared list.
        if (Source) Source->Fill_Modules(Modules, Source.use_count() == 1);
        Modules_Built = true;
        Let_Source_Go();
    }
    return Modules;
}

// Once everything is read, the parsed file is of no more use to this model.
void TDescriptions::Let_Source_Go()
{
    // This only drops this model's share. The DOM is freed when the last model holding the source
    // lets go of it.
    if (Bodies_Left == 0 && Modules_Built) Source.reset();
}

namespace esi {

std::unique_ptr<TEtherCATInfo> Decode_File(const QString &path, const QString &originPath, QString *error)
{
    // A non-empty reason from Not_A_File_Reason becomes the error, and no parse is tried.
    if (const QString why = Not_A_File_Reason(path); !why.isEmpty()) {
        Set_Error(error, path, why);
        return nullptr;
    }
    return Decode(Esi_Source{path}, originPath, error);
}

std::unique_ptr<TEtherCATInfo> Decode_Content(const QString &path, const QByteArray &content,
                                              const QString &originPath, QString *error)
{
    // content must stay valid for the call. path is used only in error texts and to name the
    // bytes, while originPath still locates info-reference files.
    return Decode(Esi_Source{path, &content}, originPath, error);
}

} // namespace esi

} // namespace qx
