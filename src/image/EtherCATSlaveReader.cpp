/*
 * Turns one slave element of EtherCAT_Master.xml into a TEtherCAT_Master_Device by plain child
 * lookups: identity and alignment, the two sync-manager blocks, the input and output PDO lists
 * with their entries, and, only when a CoE element is present, the CoE flags, enabled objects and
 * init commands. Children wraps a node so that each field is one named lookup fed to a reading
 * rule. For_Each_Element walks a list and skips non-element children such as comments. Every
 * address field in the records is left at 0 here and is filled later by the layout.
 */
#include "image/EtherCATSlaveReader.h"

#include "ethercat/master/EtherCATMasterNames.h"
#include "common/XmlText.h"
#include "image/EtherCATReadRules.h"

#include <cstring>

namespace qx::image {
namespace {

// Elements are found by name, the first of that name, as a plain lookup does.
class Children {
public:
    explicit Children(pugi::xml_node parent) : m_parent(parent) {}
    // On a null parent, as when a whole block is missing, pugixml returns a null node for every
    // name, so each field of that block is read from an absent element.
    pugi::xml_node Node(const char *name) const { return m_parent.child(name); }
    Xml_Whole_Text Text(const char *name) const { return Xml_Whole_Text(Node(name)); }

private:
    pugi::xml_node m_parent;
};

// Plain lets the caller choose the fallback, while Hex_Marked always falls back to 0.
std::int32_t Plain(Children &in, const char *name, std::int32_t def) { return Read_Plain(in.Text(name), def); }

std::int32_t Hex_Marked(Children &in, const char *name) { return Read_Hex_Marked(in.Text(name), 0); }

template <typename Visit>
void For_Each_Element(pugi::xml_node list, Visit visit)
{
    // A null list, from a missing list element, has no first child, so the visitor never runs and
    // the result stays empty; items are visited in document order.
    for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling())
        if (item.type() == pugi::node_element) visit(item);
}

TEtherCAT_Master_SM_Conf Read_SM_Conf(pugi::xml_node node)
{
    Children block(node);
    TEtherCAT_Master_SM_Conf c;
    // In the order the editor writes them.
    c.start_address_in = std::uint32_t(Hex_Marked(block, master_xml::Start_Address_In));
    c.min_size_in = std::uint32_t(Hex_Marked(block, master_xml::Min_Size_In));
    c.max_size_in = std::uint32_t(Hex_Marked(block, master_xml::Max_Size_In));
    c.def_size_in = std::uint32_t(Hex_Marked(block, master_xml::Default_Size_In));
    // The u8 casts keep only the low byte, so a value read as 0x164 would be stored as 0x64; the
    // u32 casts likewise reinterpret negative results modulo 2^32.
    c.control_byte_in = std::uint8_t(Hex_Marked(block, master_xml::Control_Byte_In));
    c.enable_in = std::uint8_t(Hex_Marked(block, master_xml::Enable_In));
    c.start_address_out = std::uint32_t(Hex_Marked(block, master_xml::Start_Address_Out));
    c.min_size_out = std::uint32_t(Hex_Marked(block, master_xml::Min_Size_Out));
    c.max_size_out = std::uint32_t(Hex_Marked(block, master_xml::Max_Size_Out));
    c.def_size_out = std::uint32_t(Hex_Marked(block, master_xml::Default_Size_Out));
    c.control_byte_out = std::uint8_t(Hex_Marked(block, master_xml::Control_Byte_Out));
    c.enable_out = std::uint8_t(Hex_Marked(block, master_xml::Enable_Out));
    return c;
}

TEtherCAT_Master_Entry Read_Entry(pugi::xml_node node)
{
    Children entry(node);
    TEtherCAT_Master_Entry e;
    e.index = std::uint16_t(Hex_Marked(entry, master_xml::Index));
    e.subindex = std::uint8_t(Hex_Marked(entry, master_xml::SubIndex));
    e.type_ = Type_Code(entry.Text(master_xml::Datatype));
    e.bit_length = std::uint16_t(Read_Bit_Length(entry.Text(master_xml::Bit_Len)));
    e.position = std::uint16_t(Plain(entry, master_xml::Position, 0));
    e.bit_address = std::uint8_t(Plain(entry, master_xml::StartBit, 0));
    return e;
}

TEtherCAT_Master_PD Read_PD(pugi::xml_node node, std::uint8_t alignment)
{
    Children pdo(node);
    TEtherCAT_Master_PD pd;
    pd.is_slot = std::uint8_t(Plain(pdo, master_xml::Is_Slot, 0));
    pd.fixed = std::uint8_t(Plain(pdo, master_xml::Fixed, 0));
    pd.mandatory = std::uint8_t(Plain(pdo, master_xml::Mandatory, 0));
    // Every PDO of a slave gets the slave's single alignment value, in the input list and in the
    // output list alike.
    pd.Alignment = alignment;
    pd.index = std::uint16_t(Hex_Marked(pdo, master_xml::Index));
    const pugi::xml_node entries = pdo.Node(master_xml::Entry_List);
    // Entries keep document order; a PDO without an Entry_List element gets an empty entry vector.
    For_Each_Element(entries, [&](pugi::xml_node e) { pd.entries.push_back(Read_Entry(e)); });
    return pd;
}

std::vector<TEtherCAT_Master_PD> Read_PD_List(pugi::xml_node list, std::uint8_t alignment)
{
    std::vector<TEtherCAT_Master_PD> pds;
    For_Each_Element(list, [&](pugi::xml_node pdo) { pds.push_back(Read_PD(pdo, alignment)); });
    return pds;
}

// Takes the wrapper that Read_CoE already built for its Enable filter, so the object's Enable
// element is checked there and not here.
TEtherCAT_Master_Object Read_Object(Children &object)
{
    TEtherCAT_Master_Object o;
    o.index = std::uint16_t(Hex_Marked(object, master_xml::Index));
    o.subindex = std::uint8_t(Hex_Marked(object, master_xml::SubIndex));
    o.bit_size = std::uint32_t(Hex_Marked(object, master_xml::BitLength));
    o.bit_offset = std::uint32_t(Hex_Marked(object, master_xml::BitOffset));
    o.access = Access_Code(object.Text(master_xml::Access));
    o.position_read = std::uint16_t(Plain(object, master_xml::PositionRead, 0));
    o.bit_address_read = std::uint8_t(Plain(object, master_xml::BitAddressRead, 0));
    o.time_read = std::uint32_t(Plain(object, master_xml::TimeRead, 0));
    o.position_write = std::uint16_t(Plain(object, master_xml::PositionWrite, 0));
    o.bit_address_write = std::uint8_t(Plain(object, master_xml::BitAddressWrite, 0));
    // Three flags fold into one byte: with OnChangeWrite and OnTimerWrite set and OnCMDWrite
    // clear, the result is 1 | 4 = 5.
    o.options_write = std::uint8_t((Read_Flag(object.Text(master_xml::OnChangeWrite)) ? 1 : 0)
                                   | (Read_Flag(object.Text(master_xml::OnCMDWrite)) ? 2 : 0)
                                   | (Read_Flag(object.Text(master_xml::OnTimerWrite)) ? 4 : 0));
    o.time_write = std::uint32_t(Plain(object, master_xml::TimeWrite, 0));
    return o;
}

TEtherCAT_Master_Init_Command Read_Init_Command(pugi::xml_node node)
{
    Children command(node);
    TEtherCAT_Master_Init_Command c;
    c.index = std::uint16_t(Hex_Marked(command, master_xml::Index));
    c.subindex = std::uint8_t(Hex_Marked(command, master_xml::SubIndex));
    c.data = Init_Data(command.Text(master_xml::Data));
    return c;
}

// The value is truncated to one byte, so only results from 0 to 255 are stored unchanged.
std::uint8_t Coe_Flag(Children &coe, const char *name) { return std::uint8_t(Read_True_Or_Integer(coe.Text(name))); }

TEtherCAT_Master_CoE Read_CoE(pugi::xml_node node)
{
    Children coe(node);
    TEtherCAT_Master_CoE c;
    c.SdoInfo = Coe_Flag(coe, master_xml::SdoInfo);
    c.PdoAssign = Coe_Flag(coe, master_xml::PdoAssign);
    c.PdoConfig = Coe_Flag(coe, master_xml::PdoConfig);
    c.PdoUpload = Coe_Flag(coe, master_xml::PdoUpload);
    c.CompleteAccess = Coe_Flag(coe, master_xml::CompleteAccess);
    c.SegmentedSdo = Coe_Flag(coe, master_xml::SegmentedSdo);
    c.DiagHistory = Coe_Flag(coe, master_xml::DiagHistory);
    c.SdoUploadWithMaxLength = Coe_Flag(coe, master_xml::SdoUploadWithMaxLength);
    c.TimeDistribution = Coe_Flag(coe, master_xml::TimeDistribution);
    c.EdsFile = Eds_File_Text(coe.Text(master_xml::EdsFile));
    // Set whenever a CoE element exists, even when its EdsFile text is empty; a slave without CoE
    // keeps false from the default record.
    c.EdsFileExists = true;
    c.DS402Channels = std::uint32_t(Read_True_Or_Integer(coe.Text(master_xml::DS402Channels)));
    // Only the objects the user enabled are exchanged cyclically.
    For_Each_Element(coe.Node(master_xml::CoE_Object_List), [&](pugi::xml_node node) {
        Children o(node);
        // Disabled objects are dropped, so a position in c.objects need not match the object's
        // position in the XML list.
        if (Read_Flag(o.Text(master_xml::Enable))) c.objects.push_back(Read_Object(o));
    });
    const pugi::xml_node commands = coe.Node(master_xml::InitCmd_List);
    // Init commands are taken without any enable filter, all of them, in document order.
    For_Each_Element(commands, [&](pugi::xml_node i) { c.init_commands.push_back(Read_Init_Command(i)); });
    return c;
}

} // namespace

// Null when either element is missing, because child on a null pugixml node yields a null node.
pugi::xml_node EtherCAT_Slave_List(const pugi::xml_document &doc)
{
    return doc.child(master_xml::EtherCAT_Master).child(master_xml::EtherCAT_List_Devices);
}

// Compares the whole Enable text with master_xml::Enable_True byte for byte, so a different case
// or surrounding spaces do not count; region building uses this same test both to count slaves and
// to read them, so the two agree.
bool Is_Enabled_Slave(pugi::xml_node slave) { return std::strcmp(Xml_Whole_Text(slave.child(master_xml::Enable)), master_xml::Enable_True) == 0; }

TEtherCAT_Master_Device Read_EtherCAT_Slave(pugi::xml_node node)
{
    Children slave(node);
    TEtherCAT_Master_Device d;
    // A missing identity field falls back to -1, which the uint32 cast stores as 0xFFFFFFFF.
    d.vendor_id = std::uint32_t(Plain(slave, master_xml::Vendor_ID, -1));
    d.product_code = std::uint32_t(Plain(slave, master_xml::Product_Code, -1));
    d.revision_number = std::uint32_t(Plain(slave, master_xml::Revision_Number, -1));
    d.node_address = std::uint32_t(Plain(slave, master_xml::Node_Address, -1));
    const std::uint8_t alignment = std::uint8_t(Plain(slave, master_xml::Alignment, 0));
    d.pd_conf = Read_SM_Conf(slave.Node(master_xml::ProcessData_Conf));
    d.mailbox_conf = Read_SM_Conf(slave.Node(master_xml::Mailbox_Conf));
    d.pd_in = Read_PD_List(slave.Node(master_xml::ProcessData_List_Input), alignment);
    d.pd_out = Read_PD_List(slave.Node(master_xml::ProcessData_List_Output), alignment);
    // Without a CoE element d.coe stays default-constructed: flags zero, lists empty,
    // EdsFileExists false.
    if (const pugi::xml_node coe = slave.Node(master_xml::CoE)) d.coe = Read_CoE(coe);
    return d;
}

} // namespace qx::image
