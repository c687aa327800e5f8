/*
 * Fills bank 1's general settings record, whose fields sit at fixed byte offsets. Reset_Record
 * sizes it to Bank1_Size and writes initial values. Read_Communication_Settings overwrites the
 * version, host name, Ethernet and CANopen fields from ParGen.xml. Store_Directory writes the bank
 * 2 addresses, and Finish_Record stores a byte sum. ParGen_Reader turns each named child of the
 * root into text, a "1" flag, or an integer with a default. Finish_Record has to run last, since
 * any later write leaves the stored sum wrong.
 */
#include "image/GeneralSettingsRecord.h"

#include "common/ProductInfo.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "image/ImageLayout.h"
#include "image/LittleEndian.h"
#include "settings/ParGenNames.h"

#include <cstring>
#include <string>

namespace qx::image {
namespace {

// Byte offsets of the fields this file writes; Checksum at 2044 occupies the last four bytes of
// the 2048-byte record.
enum Offset : int {
    Bit_Rate = 0,
    Fixed_Bit_Rate = 4,
    Fixed_Serial_Rate = 12,
    IP_Address = 40,
    Subnet_Mask = 44,
    Gateway = 48,
    Fixed_Port_1 = 52,
    Fixed_Port_2 = 54,
    Fixed_Port_3 = 56,
    Node_ID = 156,
    Start_Up_Flags = 160,
    Start_Delay = 164,
    SDO_Client_Timeout = 168,
    Fixed_Eights = 436,
    Network_Flags = 1256,
    Host_Name = 1300,
    Secondary_DNS = 1340,
    Primary_DNS = 1420,
    Version_Text = 1644,
    Checksum = 2044,
};

// The field is 32 bytes but holds at most 31 characters, so its last byte always stays zero as a
// terminator.
constexpr int Host_Name_Field = 32;
constexpr int Host_Name_Max = 31;

void Put_Octets(QByteArray &record, int offset, std::initializer_list<int> octets)
{
    for (int octet : octets) Put_U8(record, offset++, std::uint32_t(octet));
}

std::uint32_t Bit_Rate_Of_Index(int index)
{
    // Index 0 to 7 picks a rate, so 5 gives 250000; any other index, including the default 8,
    // gives 1000000.
    static constexpr std::uint32_t rates[] = {10000, 20000, 50000, 100000, 125000, 250000, 500000, 800000};
    return index >= 0 && index < 8 ? rates[index] : 1000000;
}

// Elements are looked up by name among the root's children; a missing one
// reads as an empty text.
class ParGen_Reader {
public:
    explicit ParGen_Reader(pugi::xml_node root) : m_root(root) {}

    Xml_Whole_Text Text(const char *name) const { return Xml_Whole_Text(m_root.child(name)); }

    // Only the exact text "1" counts as on; "true", " 1" or an empty text are all off.
    bool Flag(const char *name) const { return std::strcmp(Text(name), "1") == 0; }

    int Number(const char *name, int def) const { return Xml_Integer(Text(name)).value_or(def); }

    void Octets(QByteArray &record, int offset, pargen_xml::Octet_Names &names,
                std::initializer_list<int> defaults) const
    {
        // The i-th default pairs with names[i], so names must hold at least as many entries as
        // there are defaults, which is four at every call here.
        int i = 0;
        for (int def : defaults) Put_U8(record, offset++, std::uint32_t(Number(names[i++], def)));
    }

private:
    pugi::xml_node m_root;
};

void Read_Host_Name(const ParGen_Reader &in, QByteArray &record)
{
    // A 40-character name keeps only its first 31 characters, and each character is written from
    // its UTF-16 value.
    const QString name = Xml_To_QString(in.Text(pargen_xml::Eth_Conn_Device_Name)).left(Host_Name_Max);
    // Clearing all 32 bytes first removes the tail of any longer name written earlier.
    std::memset(record.data() + Host_Name, 0, Host_Name_Field);
    for (int i = 0; i < name.size(); ++i) Put_U8(record, Host_Name + i, name[i].unicode());
}

void Read_Ethernet(const ParGen_Reader &in, QByteArray &record)
{
    Put_U16(record, Network_Flags, in.Flag(pargen_xml::Eth_Conn_DHCP_Cable) ? 1 : 0);
    // With DNS off, the two DNS fields are not written and keep their previous bytes, which are
    // zero after Reset_Record.
    if (in.Flag(pargen_xml::Eth_Conn_Enable_DNS)) {
        in.Octets(record, Primary_DNS, pargen_xml::Primary_DNS, {8, 8, 8, 8});
        in.Octets(record, Secondary_DNS, pargen_xml::Secondary_DNS, {8, 8, 4, 4});
    }
    in.Octets(record, IP_Address, pargen_xml::IP_Address, {192, 168, 0, 10});
    in.Octets(record, Subnet_Mask, pargen_xml::Subnet_Mask, {255, 255, 255, 0});
    in.Octets(record, Gateway, pargen_xml::Gateway, {192, 168, 0, 1});
    // Runs after the gateway octets are read, so with the gateway disabled all four bytes end as
    // 255 whatever the file says.
    if (!in.Flag(pargen_xml::Ethernet_EN_GAT)) Put_Octets(record, Gateway, {255, 255, 255, 255});
}

void Read_CANopen(const ParGen_Reader &in, QByteArray &record)
{
    Put_U32(record, Node_ID, std::uint32_t(in.Number(pargen_xml::CANopen_IDDev, 1)));
    Put_U32(record, Bit_Rate, Bit_Rate_Of_Index(in.Number(pargen_xml::CANopen_BAUDRATE, 8)));
    std::uint32_t flags = 0;
    if (in.Flag(pargen_xml::CANopen_Set_Operational)) flags |= 1;
    if (in.Flag(pargen_xml::CANopen_Network_Start)) flags |= 2;
    Put_U32(record, Start_Up_Flags, flags);
    // The multiplication by 1000 is done in 64 bits so that a large count cannot overflow int; the
    // default 10 becomes 10000.
    Put_U32(record, Start_Delay, std::uint64_t(std::int64_t(in.Number(pargen_xml::CANopen_Delay, 10)) * 1000));
    Put_U32(record, SDO_Client_Timeout, std::uint32_t(in.Number(pargen_xml::CANopen_SDO_TimeOut, 10000)));
}

} // namespace

void Reset_Record(QByteArray &record)
{
    // Called with a size, fill also resizes the array to Bank1_Size, so the record need not be
    // allocated beforehand.
    record.fill('\0', Bank1_Size);
    Put_U32(record, Bit_Rate, 250000);
    Put_U32(record, Fixed_Bit_Rate, 250000);
    Put_U32(record, Fixed_Serial_Rate, 9600);
    Put_Octets(record, IP_Address, {192, 168, 2, 205});
    Put_Octets(record, Subnet_Mask, {255, 255, 255, 0});
    Put_Octets(record, Gateway, {255, 255, 255, 255});
    Put_U16(record, Fixed_Port_1, 10000);
    Put_U16(record, Fixed_Port_2, 10001);
    Put_U16(record, Fixed_Port_3, 10001);
    std::memset(record.data() + Fixed_Eights, 8, 8);
}

bool Read_Communication_Settings(const QString &parGenPath, QByteArray &record, Image_Error *error)
{
    pugi::xml_document doc;
    bool exists = false;
    QString why;
    if (!Load_Xml_File_If_Exists(parGenPath, doc, &exists, &why, Xml_Element_Text_Options,
                                 Xml_Small_File_Max_Bytes)) {
        if (error) *error = File_Error(parGenPath, why);
        return false;
    }
    // A missing file returns success without touching any field, not even the version text.
    if (!exists) return true;

    // The version field is 8 bytes, zero-filled after the text.
    static_assert(std::char_traits<char>::length(Software_Version) < 8);
    // Zeroing the field first leaves at least one zero byte after the text, and the static_assert
    // guarantees that this byte fits.
    std::memset(record.data() + Version_Text, 0, 8);
    std::memcpy(record.data() + Version_Text, Software_Version, std::char_traits<char>::length(Software_Version));
    const ParGen_Reader in(Root_Element(doc));
    Read_Host_Name(in, record);
    Read_Ethernet(in, record);
    Read_CANopen(in, record);
    return true;
}

void Store_Directory(QByteArray &record)
{
    // Each table's device address is bank 2's base plus the table's offset, stored in that table's
    // own slot in the record.
    for (const Table_Place &t : Table_Places) Put_U32(record, t.address_offset, Bank2_Device_Address + t.offset);
    Put_U32(record, EtherCAT_Address_Offset, EtherCAT_Region_Address);
}

void Finish_Record(QByteArray &record)
{
    std::uint32_t sum = 0;
    // Bytes are read as unsigned so that 0xFF adds 255 rather than -1; the uint32 sum wraps modulo
    // 2^32.
    for (int i = 0; i < Checksum; ++i) sum += std::uint8_t(record[i]);
    Put_U32(record, Checksum, sum);
}

} // namespace qx::image
