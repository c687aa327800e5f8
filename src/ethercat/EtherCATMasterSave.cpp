// Writing EtherCAT_Master.xml. Every value is an element text; elements come in
// the order the image build reads them.

#include "common/AtomicFile.h"
#include "common/IntegerText.h"
#include "common/XmlFile.h"
#include "ethercat/EtherCATMasterFile.h"

#include <QDir>
#include <QHash>
#include <pugixml.hpp>

namespace qx {

QString EtherCAT_Master_Path(const QString &projectFolder)
{
    return QDir(projectFolder).filePath(QStringLiteral("EtherCAT_Master.xml"));
}

QString ESI_Files_Path(const QString &projectFolder)
{
    return QDir(projectFolder).filePath(QStringLiteral("ESI_Files")) + u'/';
}

namespace {

using pugi::xml_node;

void Put(xml_node parent, const char *name, const QString &value)
{
    xml_node n = parent.append_child(name);
    if (!value.isEmpty()) n.text().set(Xml_From_QString(value).c_str());
}

void Put_Flag(xml_node parent, const char *name, bool value)
{
    Put(parent, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Put_Int(xml_node parent, const char *name, std::int64_t value)
{
    Put(parent, name, QString::number(value));
}

void Put_Slots(xml_node entry, const TESI_File &slave)
{
    xml_node slotsConf = entry.append_child("Slots_Conf");
    for (const TSlot_Def &slot : slave.Slots_List) {
        xml_node modules = slotsConf.append_child("Slot_Conf").append_child("Selected_Modules");
        for (const TModuleForSlot &m : slot.Select_Module) {
            xml_node n = modules.append_child("Selected_Module");
            Put(n, "Name_Module", m.ModuleIdent);
            Put(n, "Name_Class", m.ModuleClass);
            Put(n, "Name_Description", m.Name);
            Put(n, "Name", m.ModuleName);
        }
    }
}

// The first sync manager whose text, upper-cased, is kind.
const TSm *Find_Sm(const TDevice *dev, QLatin1String kind)
{
    if (!dev) return nullptr;
    for (const TSm &sm : dev->Sm_List)
        if (sm.Sm.toUpper() == kind) return &sm;
    return nullptr;
}

void Put_Sm(xml_node parent, const TSm *sm, const char *const (&names)[6])
{
    if (!sm) return;
    Put(parent, names[0], sm->StartAddress);
    Put(parent, names[1], sm->MinSize);
    Put(parent, names[2], sm->MaxSize);
    Put(parent, names[3], sm->DefaultSize);
    Put(parent, names[4], sm->ControlByte);
    Put(parent, names[5], sm->Enable);
}

constexpr const char *In_Names[6] = {"Start_Address_In", "Min_Size_In",     "Max_Size_In",
                                     "Default_Size_In",  "Control_Byte_In", "Enable_In"};
constexpr const char *Out_Names[6] = {"Start_Address_Out", "Min_Size_Out",     "Max_Size_Out",
                                      "Default_Size_Out",  "Control_Byte_Out", "Enable_Out"};

void Put_Sync_Managers(xml_node parent, const char *name, const TDevice *dev, QLatin1String in, QLatin1String out)
{
    xml_node n = parent.append_child(name);
    Put_Sm(n, Find_Sm(dev, in), In_Names);
    Put_Sm(n, Find_Sm(dev, out), Out_Names);
}

using Positions = QHash<const TPDOMapVar *, int>;

Positions Positions_Of(const std::vector<std::unique_ptr<TPDOMapVar>> &list)
{
    Positions p;
    p.reserve(qsizetype(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) p.insert(list[i].get(), int(i));
    return p;
}

template <class Pdo>
void Put_Mapping(xml_node parent, const char *pdoName, const std::vector<Pdo> &pdos, const Positions &positions)
{
    for (const TPdo &pdo : pdos) {
        xml_node n = parent.append_child(pdoName);
        Put_Flag(n, "PDO_Map_Select", pdo.PDO_Map_Select);
        xml_node entries = n.append_child("Entry_List");
        for (const TEntry &e : pdo.EntryList) Put_Flag(entries.append_child("Entry"), "Removed", e.Removed);
        xml_node added = n.append_child("Add_PDO_List");
        for (const TPDOMapVar *v : pdo.List_AddPDO) {
            const auto it = positions.find(v);
            if (it != positions.end()) Put_Int(added.append_child("Add_PDO"), "Index", *it);
        }
    }
}

void Put_PDO_Mapping(xml_node entry, const TESI_File &slave)
{
    xml_node mapping = entry.append_child("PDO_Mapping");
    xml_node in = mapping.append_child("PDO_Mapping_Inputs");
    xml_node out = mapping.append_child("PDO_Mapping_Outputs");
    const TDevice *dev = slave.Device();
    if (!dev) return;
    Put_Mapping(in, "TxPdo", dev->TxPdo_List, Positions_Of(slave.List_In_Elemnts_PDO));
    Put_Mapping(out, "RxPdo", dev->RxPdo_List, Positions_Of(slave.List_Out_Elemnts_PDO));
}

void Put_Process_Data(xml_node list, const char *itemName, const std::vector<TPD_Def> &pds)
{
    for (const TPD_Def &pd : pds) {
        xml_node n = list.append_child(itemName);
        Put_Flag(n, "Is_Slot", pd.Is_Slot);
        Put_Int(n, "Slot_Number", pd.Slot_No);
        Put_Int(n, "Slot_Instance_Number", pd.Slot_InstanceNo);
        Put_Int(n, "Fixed", pd.Fixed);
        Put_Int(n, "Mandatory", pd.Mandatory);
        Put(n, "Original_Index", pd.OrigIndex);
        Put(n, "Index", pd.Index);
        Put(n, "Name", pd.Name);
        xml_node entries = n.append_child("Entry_List");
        for (const TPD_Entry_Def &e : pd.Entry_List) {
            xml_node en = entries.append_child("Entry");
            Put(en, "Original_Index", e.OrigIndex);
            Put(en, "Index", e.Index);
            Put(en, "SubIndex", e.SubIndex);
            Put(en, "Name", e.Name);
            Put(en, "Datatype", e.Datatype);
            Put(en, "Bit_Len", e.Bit_Len);
            Put(en, "Position", e.Position);
            Put(en, "StartBit", e.StartBit);
            Put(en, "Mnemonic", e.Mnemonic);
        }
    }
}

void Put_CoE_Object(xml_node list, const TCOE_Object &o)
{
    xml_node n = list.append_child("CoE_Object");
    Put_Flag(n, "Enable", o.Enable);
    Put(n, "Index", o.Index_);
    Put(n, "SubIndex", o.SubIndex);
    Put(n, "Name", o.Name);
    Put(n, "Type", o.Type_);
    Put(n, "BitLength", o.BitLength);
    Put(n, "BitOffset", o.BitOffset);
    Put(n, "Access", o.Access);
    Put(n, "PositionRead", o.PositionRead);
    Put(n, "BitAddressRead", o.BitAddressRead);
    Put(n, "TimeRead", o.TimeRead);
    Put(n, "PositionWrite", o.PositionWrite);
    Put(n, "BitAddressWrite", o.BitAddressWrite);
    Put_Flag(n, "OnChangeWrite", o.OnChangeWrite);
    Put_Flag(n, "OnCMDWrite", o.OnCMDWrite);
    Put_Flag(n, "OnTimerWrite", o.OnTimerWrite);
    Put(n, "TimeWrite", o.TimeWrite);
    Put(n, "Mnemonic", o.Mnemonic);
}

void Put_CoE(xml_node entry, const TESI_File &slave)
{
    const TDevice *dev = slave.Device();
    if (!dev || !dev->Mailbox.CoE) return;
    const TCoE &coe = *dev->Mailbox.CoE;
    xml_node n = entry.append_child("CoE");
    Put(n, "SdoInfo", coe.SdoInfo);
    Put(n, "PdoAssign", coe.PdoAssign);
    Put(n, "PdoConfig", coe.PdoConfig);
    Put(n, "PdoUpload", coe.PdoUpload);
    Put(n, "CompleteAccess", coe.CompleteAccess);
    Put(n, "SegmentedSdo", coe.SegmentedSdo);
    Put(n, "DiagHistory", coe.DiagHistory);
    Put(n, "SdoUploadWithMaxLength", coe.SdoUploadWithMaxLength);
    Put(n, "TimeDistribution", coe.TimeDistribution);
    Put(n, "EdsFile", coe.EdsFile);
    Put(n, "DS402Channels", coe.DS402Channels);
    xml_node objects = n.append_child("CoE_Object_List");
    for (const TCOE_Object &o : slave.COE_Objects_List) Put_CoE_Object(objects, o);
    xml_node cmds = n.append_child("InitCmd_List");
    for (const TInitCmdDef &c : slave.Init_Command_List) {
        xml_node cn = cmds.append_child("InitCmd");
        Put(cn, "Index", c.Index_);
        Put(cn, "SubIndex", c.SubIndex);
        Put(cn, "Data", c.Data);
    }
}

QString Alignment_Of(const TDevice *dev)
{
    if (!dev || dev->Slots.ModulePdoGroup_List.empty()) return QStringLiteral("0");
    return dev->Slots.ModulePdoGroup_List.front().Alignment;
}

void Put_Identity(xml_node entry, const TESI_File &slave)
{
    const TEtherCATInfo *info = slave.EtherCATInfo.get();
    const TVendor *vendor = info ? info->Vendor.get() : nullptr;
    const TDevice *dev = slave.Device();
    Put(entry, "ESI_FileName", slave.ESIFileName);
    Put(entry, "Vendor_Name", vendor ? vendor->Name : QString());
    Put(entry, "Vendor_ID", vendor ? Hex_Fix(vendor->Id) : QString());
    xml_node refs = entry.append_child("Info_References");
    if (info)
        for (const QString &name : info->InfoRef_SL) Put(refs, "Info_Reference", name);
    Put_Int(entry, "Device_Index", slave.DeviceIndex);
    Put(entry, "Enable", slave.Enable ? QStringLiteral("True") : QStringLiteral("False"));
    Put(entry, "Device_Name", dev ? dev->Name : QString());
    Put(entry, "Product_Code", dev ? Hex_Fix(dev->DeviceType.ProductCode) : QString());
    Put(entry, "Revision_Number", dev ? Hex_Fix(dev->DeviceType.RevisionNo) : QString());
    Put(entry, "Node_Address", slave.NodeAddress);
    Put(entry, "Mnemonic", slave.Mnemonic);
    Put(entry, "Alignment", Alignment_Of(dev));
}

void Put_Slave(xml_node list, const TESI_File &slave)
{
    xml_node entry = list.append_child("EtherCAT_Device");
    Put_Identity(entry, slave);
    Put_Slots(entry, slave);
    const TDevice *dev = slave.Device();
    Put_Sync_Managers(entry, "ProcessData_Conf", dev, QLatin1String("INPUTS"), QLatin1String("OUTPUTS"));
    Put_Sync_Managers(entry, "Mailbox_Conf", dev, QLatin1String("MBOXIN"), QLatin1String("MBOXOUT"));
    Put_PDO_Mapping(entry, slave);
    xml_node in = entry.append_child("ProcessData_List_Input");
    Put_Process_Data(in, "ProcessData_Input", slave.PD_In_List);
    Put_Process_Data(in, "ProcessData_Input", slave.PD_In_Slot_List);
    xml_node out = entry.append_child("ProcessData_List_Output");
    Put_Process_Data(out, "ProcessData_Output", slave.PD_Out_List);
    Put_Process_Data(out, "ProcessData_Output", slave.PD_Out_Slot_List);
    Put_CoE(entry, slave);
}

struct Byte_Writer : pugi::xml_writer {
    QByteArray bytes;
    void write(const void *data, size_t size) override { bytes.append(static_cast<const char *>(data), qsizetype(size)); }
};

} // namespace

QByteArray Configuration_Xml(const TDevList &slaves)
{
    pugi::xml_document doc;
    xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    xml_node list = doc.append_child("EtherCAT_Master").append_child("EtherCAT_List_Devices");
    doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.001");
    for (const auto &slave : slaves)
        if (slave) Put_Slave(list, *slave);
    Byte_Writer out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.bytes;
}

bool Save_Configuration(const TDevList &slaves, const QString &path, QString *error)
{
    return Write_File_Atomic(path, Configuration_Xml(slaves), error);
}

} // namespace qx
