// Writing EtherCAT_Master.xml. Every value is an element text; elements come in
// the order the image build reads them.

#include "common/AtomicFile.h"
#include "common/IntegerText.h"
#include "ethercat/master/EtherCATMasterNames.h"
#include "common/ProductInfo.h"
#include "common/XmlWriter.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>
#include <QHash>

#include <future>
#include <system_error>

namespace qx {

namespace {

// Writes one Slot_Conf per slot in Slots_List order and one Selected_Module record per module. The
// loader assigns them back by position, so this order must match the slave's slot and module order
// after Prepare_Slots.
void Put_Slots(TXml_Writer &w, const TESI_File &slave)
{
    w.Open(master_xml::Slots_Conf);
    for (const TSlot_Def &slot : slave.Slots_List) {
        w.Open(master_xml::Slot_Conf);
        w.Open(master_xml::Selected_Modules);
        for (const TModuleForSlot &m : slot.Select_Module) {
            w.Open_Record(master_xml::Selected_Module);
            w.Put(master_xml::Name_Module, m.ModuleIdent);
            w.Put(master_xml::Name_Class, m.ModuleClass);
            w.Put(master_xml::Name_Description, m.Name);
            // ModuleName goes to Name and the field Name goes to Name_Description; the loader
            // reads them back with the same pairing.
            w.Put(master_xml::Name, m.ModuleName);
            w.Close_Record(master_xml::Selected_Module);
        }
        w.Close(master_xml::Selected_Modules);
        w.Close(master_xml::Slot_Conf);
    }
    w.Close(master_xml::Slots_Conf);
}

// The first sync manager whose text, upper-cased, is kind.
const TSm *Find_Sm(const TDevice *dev, QLatin1String kind)
{
    if (!dev) return nullptr;
    for (const TSm &sm : dev->Sm_List)
        if (sm.Sm.toUpper() == kind) return &sm;
    return nullptr;
}

// names holds the six element names in a fixed order: start address, min size, max size, default
// size, control byte, enable. An absent sync manager writes none of them.
void Put_Sm(TXml_Writer &w, const TSm *sm, const char *const (&names)[6])
{
    if (!sm) return;
    w.Put(names[0], sm->StartAddress);
    w.Put(names[1], sm->MinSize);
    w.Put(names[2], sm->MaxSize);
    w.Put(names[3], sm->DefaultSize);
    w.Put(names[4], sm->ControlByte);
    w.Put(names[5], sm->Enable);
}

constexpr const char *In_Names[6] = {master_xml::Start_Address_In, master_xml::Min_Size_In,     master_xml::Max_Size_In,
                                     master_xml::Default_Size_In,  master_xml::Control_Byte_In, master_xml::Enable_In};
constexpr const char *Out_Names[6] = {master_xml::Start_Address_Out, master_xml::Min_Size_Out,     master_xml::Max_Size_Out,
                                      master_xml::Default_Size_Out,  master_xml::Control_Byte_Out, master_xml::Enable_Out};

void Put_Sync_Managers(TXml_Writer &w, const char *name, const TDevice *dev, QLatin1String in, QLatin1String out)
{
    const TSm *smIn = Find_Sm(dev, in), *smOut = Find_Sm(dev, out);
    // When neither sync manager exists, the element is still present, empty. When only one exists,
    // only its six fields appear.
    if (!smIn && !smOut) return w.Empty(name);
    w.Open(name);
    Put_Sm(w, smIn, In_Names);
    Put_Sm(w, smOut, Out_Names);
    w.Close(name);
}

using Positions = QHash<const TPDOMapVar *, int>;

// Maps each mappable variable's pointer to its index, so an added PDO can be stored as a number.
// The loader turns it back into a pointer into the rebuilt list: the third variable is written as
// Index 2.
Positions Positions_Of(const std::vector<std::unique_ptr<TPDOMapVar>> &list)
{
    Positions p;
    p.reserve(qsizetype(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) p.insert(list[i].get(), int(i));
    return p;
}

// Pdo is any element type that binds to const TPdo&, which lets the TxPdo and RxPdo lists share
// one writer.
template <class Pdo>
void Put_Mapping(TXml_Writer &w, const char *pdoName, const std::vector<Pdo> &pdos, const Positions &positions)
{
    for (const TPdo &pdo : pdos) {
        w.Open(pdoName);
        w.Put_Flag(master_xml::PDO_Map_Select, pdo.PDO_Map_Select);
        w.Open(master_xml::Entry_List);
        for (const TEntry &e : pdo.EntryList) {
            w.Open_Record(master_xml::Entry);
            w.Put_Flag(master_xml::Removed, e.Removed);
            w.Close_Record(master_xml::Entry);
        }
        w.Close(master_xml::Entry_List);
        w.Open(master_xml::Add_PDO_List);
        for (const TPDOMapVar *v : pdo.List_AddPDO) {
            const auto it = positions.find(v);
            // A pointer not in this slave's list is dropped, so every Index written points into
            // the list written beside it.
            if (it == positions.end()) continue;
            w.Open_Record(master_xml::Add_PDO);
            w.Put_Int(master_xml::Index, *it);
            w.Close_Record(master_xml::Add_PDO);
        }
        w.Close(master_xml::Add_PDO_List);
        w.Close(pdoName);
    }
}

// Both inner elements are always written, empty when the slave has no device.
void Put_PDO_Mapping(TXml_Writer &w, const TESI_File &slave)
{
    const TDevice *dev = slave.Device();
    w.Open(master_xml::PDO_Mapping);
    w.Open(master_xml::PDO_Mapping_Inputs);
    if (dev) Put_Mapping(w, master_xml::TxPdo, dev->TxPdo_List, Positions_Of(slave.List_In_Elemnts_PDO));
    w.Close(master_xml::PDO_Mapping_Inputs);
    w.Open(master_xml::PDO_Mapping_Outputs);
    if (dev) Put_Mapping(w, master_xml::RxPdo, dev->RxPdo_List, Positions_Of(slave.List_Out_Elemnts_PDO));
    w.Close(master_xml::PDO_Mapping_Outputs);
    w.Close(master_xml::PDO_Mapping);
}

void Put_Process_Data(TXml_Writer &w, const char *itemName, const std::vector<TPD_Def> &pds)
{
    for (const TPD_Def &pd : pds) {
        w.Open(itemName);
        w.Put_Flag(master_xml::Is_Slot, pd.Is_Slot);
        w.Put_Int(master_xml::Slot_Number, pd.Slot_No);
        w.Put_Int(master_xml::Slot_Instance_Number, pd.Slot_InstanceNo);
        w.Put_Int(master_xml::Fixed, pd.Fixed);
        w.Put_Int(master_xml::Mandatory, pd.Mandatory);
        w.Put(master_xml::Original_Index, pd.OrigIndex);
        w.Put(master_xml::Index, pd.Index);
        w.Put(master_xml::Name, pd.Name);
        w.Open(master_xml::Entry_List);
        for (const TPD_Entry_Def &e : pd.Entry_List) {
            w.Open_Record(master_xml::Entry);
            w.Put(master_xml::Original_Index, e.OrigIndex);
            w.Put(master_xml::Index, e.Index);
            w.Put(master_xml::SubIndex, e.SubIndex);
            w.Put(master_xml::Name, e.Name);
            w.Put(master_xml::Datatype, e.Datatype);
            w.Put(master_xml::Bit_Len, e.Bit_Len);
            w.Put(master_xml::Position, e.Position);
            w.Put(master_xml::StartBit, e.StartBit);
            w.Put(master_xml::Mnemonic, e.Mnemonic);
            w.Close_Record(master_xml::Entry);
        }
        w.Close(master_xml::Entry_List);
        w.Close(itemName);
    }
}

// Device items are written before slot items in one list. The loader counts a slot item's place
// from the first Is_Slot item: with two device items and three slot items, the third item in the
// file goes to slot index 0.
void Put_Process_Data_List(TXml_Writer &w, const char *listName, const char *itemName, const std::vector<TPD_Def> &device,
                           const std::vector<TPD_Def> &slot)
{
    if (device.empty() && slot.empty()) return w.Empty(listName);
    w.Open(listName);
    Put_Process_Data(w, itemName, device);
    Put_Process_Data(w, itemName, slot);
    w.Close(listName);
}

// The child order matches the loader's CoE_Fields table, which searches from the last match. In
// this order each child costs one comparison; another order still loads, only more slowly.
void Put_CoE_Object(TXml_Writer &w, const TCOE_Object &o)
{
    w.Open_Record(master_xml::CoE_Object);
    w.Put_Flag(master_xml::Enable, o.Enable);
    w.Put(master_xml::Index, o.Index_);
    w.Put(master_xml::SubIndex, o.SubIndex);
    w.Put(master_xml::Name, o.Name);
    w.Put(master_xml::Type, o.Type_);
    w.Put(master_xml::BitLength, o.BitLength);
    w.Put(master_xml::BitOffset, o.BitOffset);
    w.Put(master_xml::Access, o.Access);
    w.Put(master_xml::PositionRead, o.PositionRead);
    w.Put(master_xml::BitAddressRead, o.BitAddressRead);
    w.Put(master_xml::TimeRead, o.TimeRead);
    w.Put(master_xml::PositionWrite, o.PositionWrite);
    w.Put(master_xml::BitAddressWrite, o.BitAddressWrite);
    w.Put_Flag(master_xml::OnChangeWrite, o.OnChangeWrite);
    w.Put_Flag(master_xml::OnCMDWrite, o.OnCMDWrite);
    w.Put_Flag(master_xml::OnTimerWrite, o.OnTimerWrite);
    w.Put(master_xml::TimeWrite, o.TimeWrite);
    w.Put(master_xml::Mnemonic, o.Mnemonic);
    w.Close_Record(master_xml::CoE_Object);
}

void Put_CoE(TXml_Writer &w, const TESI_File &slave)
{
    const TDevice *dev = slave.Device();
    // With no CoE mailbox, no CoE element is written, and so none of the slave's CoE objects or
    // init commands are saved.
    if (!dev || !dev->Mailbox.CoE) return;
    const TCoE &coe = *dev->Mailbox.CoE;
    w.Open(master_xml::CoE);
    w.Put(master_xml::SdoInfo, coe.SdoInfo);
    w.Put(master_xml::PdoAssign, coe.PdoAssign);
    w.Put(master_xml::PdoConfig, coe.PdoConfig);
    w.Put(master_xml::PdoUpload, coe.PdoUpload);
    w.Put(master_xml::CompleteAccess, coe.CompleteAccess);
    w.Put(master_xml::SegmentedSdo, coe.SegmentedSdo);
    w.Put(master_xml::DiagHistory, coe.DiagHistory);
    w.Put(master_xml::SdoUploadWithMaxLength, coe.SdoUploadWithMaxLength);
    w.Put(master_xml::TimeDistribution, coe.TimeDistribution);
    w.Put(master_xml::EdsFile, coe.EdsFile);
    w.Put(master_xml::DS402Channels, coe.DS402Channels);
    w.Open(master_xml::CoE_Object_List);
    for (const TCOE_Object &o : slave.COE_Objects_List) Put_CoE_Object(w, o);
    w.Close(master_xml::CoE_Object_List);
    w.Open(master_xml::InitCmd_List);
    for (const TInitCmdDef &c : slave.Init_Command_List) {
        w.Open_Record(master_xml::InitCmd);
        w.Put(master_xml::Index, c.Index_);
        w.Put(master_xml::SubIndex, c.SubIndex);
        w.Put(master_xml::Data, c.Data);
        w.Close_Record(master_xml::InitCmd);
    }
    w.Close(master_xml::InitCmd_List);
    w.Close(master_xml::CoE);
}

// The alignment of the first module PDO group, or "0" when there is no device or no group.
QString Alignment_Of(const TDevice *dev)
{
    if (!dev || dev->Slots.ModulePdoGroup_List.empty()) return QStringLiteral("0");
    return dev->Slots.ModulePdoGroup_List.front().Alignment;
}

void Put_Identity(TXml_Writer &w, const TESI_File &slave)
{
    const TEtherCATInfo *info = slave.EtherCATInfo.get();
    const TVendor *vendor = info ? info->Vendor.get() : nullptr;
    const TDevice *dev = slave.Device();
    w.Put(master_xml::ESI_FileName, slave.ESIFileName);
    w.Put(master_xml::Vendor_Name, vendor ? vendor->Name : QString());
    w.Put(master_xml::Vendor_ID, vendor ? Hex_Fix(vendor->Id) : QString());
    // An empty element when there is no info or no reference, so the element is always present.
    if (!info || info->InfoRef_SL.isEmpty()) {
        w.Empty(master_xml::Info_References);
    } else {
        w.Open(master_xml::Info_References);
        for (const QString &name : info->InfoRef_SL) w.Put(master_xml::Info_Reference, name);
        w.Close(master_xml::Info_References);
    }
    w.Put_Int(master_xml::Device_Index, slave.DeviceIndex);
    // Written as the text True or False, not as a flag.
    w.Put(master_xml::Enable, QString::fromLatin1(slave.Enable ? master_xml::Enable_True : master_xml::Enable_False));
    w.Put(master_xml::Device_Name, dev ? dev->Name : QString());
    w.Put(master_xml::Product_Code, dev ? Hex_Fix(dev->DeviceType.ProductCode) : QString());
    w.Put(master_xml::Revision_Number, dev ? Hex_Fix(dev->DeviceType.RevisionNo) : QString());
    w.Put(master_xml::Node_Address, slave.NodeAddress);
    w.Put(master_xml::Mnemonic, slave.Mnemonic);
    w.Put(master_xml::Alignment, Alignment_Of(dev));
}

// Writes sections in the order identity, slots, process data and mailbox sync managers, PDO
// mapping, input list, output list, then CoE.
void Put_Slave(TXml_Writer &w, const TESI_File &slave)
{
    w.Open(master_xml::EtherCAT_Device);
    Put_Identity(w, slave);
    Put_Slots(w, slave);
    const TDevice *dev = slave.Device();
    Put_Sync_Managers(w, master_xml::ProcessData_Conf, dev, QLatin1String("INPUTS"), QLatin1String("OUTPUTS"));
    Put_Sync_Managers(w, master_xml::Mailbox_Conf, dev, QLatin1String("MBOXIN"), QLatin1String("MBOXOUT"));
    Put_PDO_Mapping(w, slave);
    Put_Process_Data_List(w, master_xml::ProcessData_List_Input, master_xml::ProcessData_Input, slave.PD_In_List, slave.PD_In_Slot_List);
    Put_Process_Data_List(w, master_xml::ProcessData_List_Output, master_xml::ProcessData_Output, slave.PD_Out_List,
                          slave.PD_Out_Slot_List);
    Put_CoE(w, slave);
    w.Close(master_xml::EtherCAT_Device);
}

// Containers one element per line, each record (a module, an entry, a CoE
// object, ...) on one line of its own: a slave of a large vendor file has tens
// of thousands of CoE objects, so the file stays as small and as quick to
// write as the format allows. flush() is called after every slave; false
// from it stops the writing.
template <class Flush>
bool Write_Document(TXml_Writer &w, const TDevList &slaves, Flush flush)
{
    // An empty slave list gives an empty list element. flush runs after every slave, including a
    // null one that writes nothing. The final flush sends what remains, including the version
    // comment written after the root closes.
    w.Declaration();
    w.Open(master_xml::EtherCAT_Master);
    if (slaves.empty()) {
        w.Empty(master_xml::EtherCAT_List_Devices);
    } else {
        w.Open(master_xml::EtherCAT_List_Devices);
        for (const auto &slave : slaves) {
            if (slave) Put_Slave(w, *slave);
            if (!flush()) return false;
        }
        w.Close(master_xml::EtherCAT_List_Devices);
    }
    w.Close(master_xml::EtherCAT_Master);
    w.Comment(QString::fromLatin1(Software_Version_Comment));
    return flush();
}

// One slave's bytes go to the file on a second thread while the next slave
// is written out: building and writing hundreds of megabytes take about as
// long as each other, and the file gets them in order all the same.
class Piece_Writer {
public:
    // Keeps a reference to file, which must outlive it.
    explicit Piece_Writer(Staged_File &file) : m_file(file) {}
    // Waiting here keeps the writing thread from outliving m_spare and m_file.
    ~Piece_Writer() { Wait(); }

    // Waits for the piece before; false when a write has failed.
    bool Wait()
    {
        // get() is called first, so the future is always consumed and becomes invalid. A later
        // Wait then returns the kept result without blocking.
        if (m_busy.valid()) m_ok = m_busy.get() && m_ok;
        return m_ok;
    }
    // The storage of the last piece written, once Wait has returned.
    QByteArray Take_Spare() { return std::move(m_spare); }
    // Sends bytes after the piece before; written at once when no thread can be started.
    bool Send(QByteArray bytes)
    {
        // After any failed write, nothing more is sent.
        if (!Wait()) return false;
        // The thread reads m_spare, so it is left untouched until the next Wait.
        m_spare = std::move(bytes);
        try {
            m_busy = std::async(std::launch::async, [this] { return Write_Spare(); });
            return true;
        } catch (const std::system_error &) {
            // std::async throws std::system_error when no thread can be started; the piece is then
            // written on this thread instead.
            return m_ok = Write_Spare();
        }
    }
    const QString &Error() const { return m_error; }

private:
    bool Write_Spare() { return m_file.Append(m_spare, &m_error); }

    Staged_File &m_file;
    QByteArray m_spare;
    std::future<bool> m_busy;
    bool m_ok = true;
    QString m_error;
};

} // namespace

// flush never stops the writing, so the whole document builds up in one buffer.
QByteArray Configuration_Xml(const TDevList &slaves)
{
    TXml_Writer w;
    Write_Document(w, slaves, [] { return true; });
    return w.Take();
}

// Written to the file slave by slave: 32 slaves of a large vendor file make
// hundreds of megabytes, which need not lie in memory at once.
bool Save_Configuration(const TDevList &slaves, const QString &path, QString *error)
{
    Staged_File file(path);
    TXml_Writer w;
    bool written = false;
    {
        Piece_Writer pieces(file);
        written = Write_Document(w, slaves, [&] {
            // The previous piece must be finished before its buffer is taken back and given to the
            // writer through Give_Room. After that, the newly built bytes are sent.
            if (!pieces.Wait()) return false;
            QByteArray piece = w.Take();
            w.Give_Room(pieces.Take_Spare());
            return pieces.Send(std::move(piece));
        });
        // Catches a failure of the last piece, sent by the final flush, which nothing else has
        // waited for.
        const bool sent = pieces.Wait();
        if (!sent && error) *error = pieces.Error();
        // Write_Document only stops when a Wait or Send has failed, and then sent is false too, so
        // *error is set in that case.
        written = written && sent;
    }
    // pieces has been destroyed at the closing brace, so no write is in flight when Commit runs.
    // Commit is skipped when anything failed.
    return written && file.Commit(error);
}

} // namespace qx
