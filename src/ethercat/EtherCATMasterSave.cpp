// Writing EtherCAT_Master.xml. Every value is an element text; elements come in
// the order the image build reads them.

#include "common/AtomicFile.h"
#include "common/IntegerText.h"
#include "ethercat/EtherCATMasterFile.h"

#include <QDir>
#include <QHash>

namespace qx {

QString EtherCAT_Master_Path(const QString &projectFolder)
{
    return QDir(projectFolder).filePath(QStringLiteral("EtherCAT_Master.xml"));
}

QString ESI_Files_Path(const QString &projectFolder)
{
    // The trailing slash lets a caller append a file name straight onto the result.
    return QDir(projectFolder).filePath(QStringLiteral("ESI_Files")) + u'/';
}

namespace {

// Writes the document straight out: containers one element per line, each
// record (a module, an entry, a CoE object, ...) on one line of its own. A
// slave of a large vendor file has tens of thousands of CoE objects, so the
// file stays as small and as quick to write as the format allows.
class Xml_Out {
public:
    // The whole document is collected here; Configuration_Xml puts the XML declaration in before
    // the first Open, and every later call appends after it.
    QByteArray bytes;

    // A container element: its start tag is written, then everything until the matching Close goes
    // one level deeper. Inside a record no newline is added, so the tag stays on the record's
    // line.
    void Open(const char *name)
    {
        Indent();
        Tag(name, false);
        if (!inRecord_) bytes += '\n';
        ++depth_;
    }
    // Must pair with an earlier Open of the same name. Depth goes down before indenting, so the
    // end tag lines up with its start tag.
    void Close(const char *name)
    {
        --depth_;
        Indent();
        Tag(name, true);
        if (!inRecord_) bytes += '\n';
    }
    // The indent is written before inRecord_ is set, so the record's start tag is indented but the
    // Put calls inside it add neither indentation nor newlines. For example, an entry comes out as
    // <Entry><Removed>0</Removed></Entry> on one line.
    void Open_Record(const char *name)
    {
        Indent();
        inRecord_ = true;
        Tag(name, false);
    }
    // Records do not nest: clearing inRecord_ here ends the one-line mode that Open_Record
    // started, and the single newline closes the record's line.
    void Close_Record(const char *name)
    {
        Tag(name, true);
        inRecord_ = false;
        bytes += '\n';
    }
    // An empty value is written as a self-closing <name/>, so a null and an empty QString come out
    // alike. Callers rely on this to write a section that has nothing in it.
    void Put(const char *name, const QString &value)
    {
        Indent();
        if (value.isEmpty()) {
            bytes += '<';
            bytes += name;
            bytes += "/>";
        } else {
            Tag(name, false);
            Escaped(value);
            Tag(name, true);
        }
        if (!inRecord_) bytes += '\n';
    }
    // Flags are saved as "1" or "0". Put_Slave's Enable is the one exception, written as True or
    // False.
    void Put_Flag(const char *name, bool value) { Put(name, value ? One() : Zero()); }
    void Put_Int(const char *name, std::int64_t value) { Put(name, QString::number(value)); }
    void Empty(const char *name) { Put(name, QString()); }

private:
    static const QString &One() { static const QString t = QStringLiteral("1"); return t; }
    static const QString &Zero() { static const QString t = QStringLiteral("0"); return t; }

    void Indent()
    {
        // Two spaces per level; nothing is added inside a record, whose elements follow one
        // another on a single line.
        if (!inRecord_) bytes.append(qsizetype(depth_) * 2, ' ');
    }
    void Tag(const char *name, bool closing)
    {
        bytes += closing ? "</" : "<";
        bytes += name;
        bytes += '>';
    }
    // Works on UTF-8 bytes. The escaped characters are ASCII and never occur inside a multi-byte
    // sequence, so multi-byte characters pass through whole. A raw carriage return would become a
    // line feed under XML line-end normalisation, so it is written as a character reference.
    // Quotes are left as they are because values are only ever element text, never attribute
    // values.
    void Escaped(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        for (const char c : utf8) {
            switch (c) {
            case '&': bytes += "&amp;"; break;
            case '<': bytes += "&lt;"; break;
            case '>': bytes += "&gt;"; break;
            case '\r': bytes += "&#13;"; break;
            default: bytes += c;
            }
        }
    }

    int depth_ = 0;
    bool inRecord_ = false;
};

// Each slot gets a Slot_Conf, and its chosen modules are written as one-line records. A slave
// without slots still gets an open and close Slots_Conf pair.
void Put_Slots(Xml_Out &w, const TESI_File &slave)
{
    w.Open("Slots_Conf");
    for (const TSlot_Def &slot : slave.Slots_List) {
        w.Open("Slot_Conf");
        w.Open("Selected_Modules");
        for (const TModuleForSlot &m : slot.Select_Module) {
            w.Open_Record("Selected_Module");
            w.Put("Name_Module", m.ModuleIdent);
            w.Put("Name_Class", m.ModuleClass);
            w.Put("Name_Description", m.Name);
            w.Put("Name", m.ModuleName);
            w.Close_Record("Selected_Module");
        }
        w.Close("Selected_Modules");
        w.Close("Slot_Conf");
    }
    w.Close("Slots_Conf");
}

// The first sync manager whose text, upper-cased, is kind.
const TSm *Find_Sm(const TDevice *dev, QLatin1String kind)
{
    if (!dev) return nullptr;
    // Only the first match counts. The comparison upper-cases the stored text, so "Inputs" and
    // "INPUTS" both match, and kind must be given in upper case.
    for (const TSm &sm : dev->Sm_List)
        if (sm.Sm.toUpper() == kind) return &sm;
    return nullptr;
}

// A missing sync manager writes nothing. A device with only an input sync manager therefore gets
// just the six _In elements. names gives the element names in the order of the six fields below.
void Put_Sm(Xml_Out &w, const TSm *sm, const char *const (&names)[6])
{
    if (!sm) return;
    w.Put(names[0], sm->StartAddress);
    w.Put(names[1], sm->MinSize);
    w.Put(names[2], sm->MaxSize);
    w.Put(names[3], sm->DefaultSize);
    w.Put(names[4], sm->ControlByte);
    w.Put(names[5], sm->Enable);
}

constexpr const char *In_Names[6] = {"Start_Address_In", "Min_Size_In",     "Max_Size_In",
                                     "Default_Size_In",  "Control_Byte_In", "Enable_In"};
constexpr const char *Out_Names[6] = {"Start_Address_Out", "Min_Size_Out",     "Max_Size_Out",
                                      "Default_Size_Out",  "Control_Byte_Out", "Enable_Out"};

void Put_Sync_Managers(Xml_Out &w, const char *name, const TDevice *dev, QLatin1String in, QLatin1String out)
{
    const TSm *smIn = Find_Sm(dev, in), *smOut = Find_Sm(dev, out);
    // With no device, or neither sync manager, the section is still present as an empty element
    // rather than left out.
    if (!smIn && !smOut) return w.Empty(name);
    w.Open(name);
    Put_Sm(w, smIn, In_Names);
    Put_Sm(w, smOut, Out_Names);
    w.Close(name);
}

using Positions = QHash<const TPDOMapVar *, int>;

// Maps each variable to its position in the slave's list, so that a PDO's added variables can be
// saved as indices into that list. For example, the third variable is saved as Index 2.
Positions Positions_Of(const std::vector<std::unique_ptr<TPDOMapVar>> &list)
{
    Positions p;
    p.reserve(qsizetype(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) p.insert(list[i].get(), int(i));
    return p;
}

template <class Pdo>
void Put_Mapping(Xml_Out &w, const char *pdoName, const std::vector<Pdo> &pdos, const Positions &positions)
{
    // Every PDO of the device is written, selected or not. Only its selection flag and each
    // entry's Removed flag are saved, in the device's own entry order.
    for (const TPdo &pdo : pdos) {
        w.Open(pdoName);
        w.Put_Flag("PDO_Map_Select", pdo.PDO_Map_Select);
        w.Open("Entry_List");
        for (const TEntry &e : pdo.EntryList) {
            w.Open_Record("Entry");
            w.Put_Flag("Removed", e.Removed);
            w.Close_Record("Entry");
        }
        w.Close("Entry_List");
        w.Open("Add_PDO_List");
        for (const TPDOMapVar *v : pdo.List_AddPDO) {
            const auto it = positions.find(v);
            // A variable that is not in the slave's list has no index to save, so it is left out.
            if (it == positions.end()) continue;
            w.Open_Record("Add_PDO");
            w.Put_Int("Index", *it);
            w.Close_Record("Add_PDO");
        }
        w.Close("Add_PDO_List");
        w.Close(pdoName);
    }
}

void Put_PDO_Mapping(Xml_Out &w, const TESI_File &slave)
{
    const TDevice *dev = slave.Device();
    w.Open("PDO_Mapping");
    w.Open("PDO_Mapping_Inputs");
    // Without a device, both mapping containers are still written, with nothing inside.
    if (dev) Put_Mapping(w, "TxPdo", dev->TxPdo_List, Positions_Of(slave.List_In_Elemnts_PDO));
    w.Close("PDO_Mapping_Inputs");
    w.Open("PDO_Mapping_Outputs");
    if (dev) Put_Mapping(w, "RxPdo", dev->RxPdo_List, Positions_Of(slave.List_Out_Elemnts_PDO));
    w.Close("PDO_Mapping_Outputs");
    w.Close("PDO_Mapping");
}

// Called twice for one list: device process data first, then slot process data, both under the
// same item name.
void Put_Process_Data(Xml_Out &w, const char *itemName, const std::vector<TPD_Def> &pds)
{
    for (const TPD_Def &pd : pds) {
        w.Open(itemName);
        w.Put_Flag("Is_Slot", pd.Is_Slot);
        w.Put_Int("Slot_Number", pd.Slot_No);
        w.Put_Int("Slot_Instance_Number", pd.Slot_InstanceNo);
        w.Put_Int("Fixed", pd.Fixed);
        w.Put_Int("Mandatory", pd.Mandatory);
        w.Put("Original_Index", pd.OrigIndex);
        w.Put("Index", pd.Index);
        w.Put("Name", pd.Name);
        w.Open("Entry_List");
        for (const TPD_Entry_Def &e : pd.Entry_List) {
            w.Open_Record("Entry");
            w.Put("Original_Index", e.OrigIndex);
            w.Put("Index", e.Index);
            w.Put("SubIndex", e.SubIndex);
            w.Put("Name", e.Name);
            w.Put("Datatype", e.Datatype);
            w.Put("Bit_Len", e.Bit_Len);
            w.Put("Position", e.Position);
            w.Put("StartBit", e.StartBit);
            w.Put("Mnemonic", e.Mnemonic);
            w.Close_Record("Entry");
        }
        w.Close("Entry_List");
        w.Close(itemName);
    }
}

void Put_Process_Data_List(Xml_Out &w, const char *listName, const char *itemName, const std::vector<TPD_Def> &device,
                           const std::vector<TPD_Def> &slot)
{
    // When both lists are empty, the list is written as a single self-closing element.
    if (device.empty() && slot.empty()) return w.Empty(listName);
    w.Open(listName);
    Put_Process_Data(w, itemName, device);
    Put_Process_Data(w, itemName, slot);
    w.Close(listName);
}

// Each CoE object is one line. A large dictionary yields tens of thousands of these records.
void Put_CoE_Object(Xml_Out &w, const TCOE_Object &o)
{
    w.Open_Record("CoE_Object");
    w.Put_Flag("Enable", o.Enable);
    w.Put("Index", o.Index_);
    w.Put("SubIndex", o.SubIndex);
    w.Put("Name", o.Name);
    w.Put("Type", o.Type_);
    w.Put("BitLength", o.BitLength);
    w.Put("BitOffset", o.BitOffset);
    w.Put("Access", o.Access);
    w.Put("PositionRead", o.PositionRead);
    w.Put("BitAddressRead", o.BitAddressRead);
    w.Put("TimeRead", o.TimeRead);
    w.Put("PositionWrite", o.PositionWrite);
    w.Put("BitAddressWrite", o.BitAddressWrite);
    w.Put_Flag("OnChangeWrite", o.OnChangeWrite);
    w.Put_Flag("OnCMDWrite", o.OnCMDWrite);
    w.Put_Flag("OnTimerWrite", o.OnTimerWrite);
    w.Put("TimeWrite", o.TimeWrite);
    w.Put("Mnemonic", o.Mnemonic);
    w.Close_Record("CoE_Object");
}

void Put_CoE(Xml_Out &w, const TESI_File &slave)
{
    const TDevice *dev = slave.Device();
    // With no device, or no CoE mailbox, the CoE element is left out entirely, unlike the other
    // sections, which are written empty.
    if (!dev || !dev->Mailbox.CoE) return;
    const TCoE &coe = *dev->Mailbox.CoE;
    w.Open("CoE");
    w.Put("SdoInfo", coe.SdoInfo);
    w.Put("PdoAssign", coe.PdoAssign);
    w.Put("PdoConfig", coe.PdoConfig);
    w.Put("PdoUpload", coe.PdoUpload);
    w.Put("CompleteAccess", coe.CompleteAccess);
    w.Put("SegmentedSdo", coe.SegmentedSdo);
    w.Put("DiagHistory", coe.DiagHistory);
    w.Put("SdoUploadWithMaxLength", coe.SdoUploadWithMaxLength);
    w.Put("TimeDistribution", coe.TimeDistribution);
    w.Put("EdsFile", coe.EdsFile);
    w.Put("DS402Channels", coe.DS402Channels);
    w.Open("CoE_Object_List");
    // The objects and init commands come from the slave's own lists, not from the decoded CoE
    // element whose attributes are written above.
    for (const TCOE_Object &o : slave.COE_Objects_List) Put_CoE_Object(w, o);
    w.Close("CoE_Object_List");
    w.Open("InitCmd_List");
    for (const TInitCmdDef &c : slave.Init_Command_List) {
        w.Open_Record("InitCmd");
        w.Put("Index", c.Index_);
        w.Put("SubIndex", c.SubIndex);
        w.Put("Data", c.Data);
        w.Close_Record("InitCmd");
    }
    w.Close("InitCmd_List");
    w.Close("CoE");
}

// Only the first module PDO group's alignment is saved. With no device, or no groups, "0" is
// written.
QString Alignment_Of(const TDevice *dev)
{
    if (!dev || dev->Slots.ModulePdoGroup_List.empty()) return QStringLiteral("0");
    return dev->Slots.ModulePdoGroup_List.front().Alignment;
}

void Put_Identity(Xml_Out &w, const TESI_File &slave)
{
    const TEtherCATInfo *info = slave.EtherCATInfo.get();
    const TVendor *vendor = info ? info->Vendor.get() : nullptr;
    const TDevice *dev = slave.Device();
    w.Put("ESI_FileName", slave.ESIFileName);
    w.Put("Vendor_Name", vendor ? vendor->Name : QString());
    w.Put("Vendor_ID", vendor ? Hex_Fix(vendor->Id) : QString());
    // Without an info or with no references, the container is written as one empty element.
    if (!info || info->InfoRef_SL.isEmpty()) {
        w.Empty("Info_References");
    } else {
        w.Open("Info_References");
        for (const QString &name : info->InfoRef_SL) w.Put("Info_Reference", name);
        w.Close("Info_References");
    }
    w.Put_Int("Device_Index", slave.DeviceIndex);
    w.Put("Enable", slave.Enable ? QStringLiteral("True") : QStringLiteral("False"));
    w.Put("Device_Name", dev ? dev->Name : QString());
    w.Put("Product_Code", dev ? Hex_Fix(dev->DeviceType.ProductCode) : QString());
    w.Put("Revision_Number", dev ? Hex_Fix(dev->DeviceType.RevisionNo) : QString());
    w.Put("Node_Address", slave.NodeAddress);
    w.Put("Mnemonic", slave.Mnemonic);
    w.Put("Alignment", Alignment_Of(dev));
}

// Every section is written for every slave, even when the decoded file has no device, so each
// EtherCAT_Device has the same element sequence.
void Put_Slave(Xml_Out &w, const TESI_File &slave)
{
    w.Open("EtherCAT_Device");
    Put_Identity(w, slave);
    Put_Slots(w, slave);
    const TDevice *dev = slave.Device();
    Put_Sync_Managers(w, "ProcessData_Conf", dev, QLatin1String("INPUTS"), QLatin1String("OUTPUTS"));
    Put_Sync_Managers(w, "Mailbox_Conf", dev, QLatin1String("MBOXIN"), QLatin1String("MBOXOUT"));
    Put_PDO_Mapping(w, slave);
    Put_Process_Data_List(w, "ProcessData_List_Input", "ProcessData_Input", slave.PD_In_List, slave.PD_In_Slot_List);
    Put_Process_Data_List(w, "ProcessData_List_Output", "ProcessData_Output", slave.PD_Out_List,
                          slave.PD_Out_Slot_List);
    Put_CoE(w, slave);
    w.Close("EtherCAT_Device");
}

} // namespace

// Null entries in the slave list are skipped. An empty list gives a self-closing
// EtherCAT_List_Devices element inside the root.
QByteArray Configuration_Xml(const TDevList &slaves)
{
    Xml_Out w;
    w.bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    w.Open("EtherCAT_Master");
    if (slaves.empty()) {
        w.Empty("EtherCAT_List_Devices");
    } else {
        w.Open("EtherCAT_List_Devices");
        for (const auto &slave : slaves)
            if (slave) Put_Slave(w, *slave);
        w.Close("EtherCAT_List_Devices");
    }
    w.Close("EtherCAT_Master");
    // This comment line follows the closing root tag, as XML allows comments after the root
    // element.
    w.bytes += "<!--SW_VERSION = 1.001-->\n";
    return w.bytes;
}

// The document is built fully in memory and handed over in one call, so a slave that fails to
// serialise never leaves a half-written file. error is passed straight through.
bool Save_Configuration(const TDevList &slaves, const QString &path, QString *error)
{
    return Write_File_Atomic(path, Configuration_Xml(slaves), error);
}

} // namespace qx
