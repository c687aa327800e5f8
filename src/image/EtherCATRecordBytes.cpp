/*
 * Appends each record of the EtherCAT region at the end of the output. The output first grows by
 * the record's fixed size, filled with zeros; then the fields are written at fixed byte offsets
 * with the little-endian putters. Bytes that no field writes, such as bytes 4 and 5 of a PD record
 * or 113 to 115 of a slave record, stay zero. A slave record holds two sync-manager blocks and its
 * CoE fields inside the same record. The EDS text goes out as raw bytes with a closing zero byte.
 */
#include "image/EtherCATRecordBytes.h"

#include "image/EtherCATRegion.h"
#include "image/LittleEndian.h"

namespace qx::image {
namespace {

// size zero bytes at the end of out, to be filled field by field.
char *Grow(QByteArray &out, int size)
{
    const qsizetype at = out.size();
    // The zero fill gives every unwritten gap a defined value.
    out.resize(at + size, '\0');
    // The pointer is valid only until out grows again; each record is written in full before that.
    return out.data() + at;
}

void Put_SM_Conf(char *at, const TEtherCAT_Master_SM_Conf &c)
{
    Put_U32(at + 0, c.start_address_in);
    Put_U32(at + 4, c.start_address_out);
    Put_U32(at + 8, c.min_size_in);
    Put_U32(at + 12, c.max_size_in);
    Put_U32(at + 16, c.min_size_out);
    Put_U32(at + 20, c.max_size_out);
    Put_U32(at + 24, c.def_size_in);
    Put_U32(at + 28, c.def_size_out);
    // The eight 32-bit fields fill bytes 0 to 31, and the four flag bytes take 32 to 35, so a
    // block spans 36 bytes.
    Put_U8(at + 32, c.control_byte_in);
    Put_U8(at + 33, c.control_byte_out);
    Put_U8(at + 34, c.enable_in);
    Put_U8(at + 35, c.enable_out);
}

void Put_CoE(char *at, const TEtherCAT_Master_CoE &c)
{
    // The offsets count from the start of the slave record, not from a CoE block.
    Put_U8(at + 104, c.SdoInfo);
    Put_U8(at + 105, c.PdoAssign);
    Put_U8(at + 106, c.PdoConfig);
    Put_U8(at + 107, c.PdoUpload);
    Put_U8(at + 108, c.CompleteAccess);
    Put_U8(at + 109, c.SegmentedSdo);
    Put_U8(at + 110, c.DiagHistory);
    Put_U8(at + 111, c.SdoUploadWithMaxLength);
    Put_U8(at + 112, c.TimeDistribution);
    Put_U32(at + 116, c.EdeFileAddress);
    Put_U32(at + 120, c.DS402Channels);
    // Each list's count comes just before its address, as with the PD lists.
    Put_U32(at + 124, c.objects.size());
    Put_U32(at + 128, c.ObjectListAddress);
    Put_U32(at + 132, c.init_commands.size());
    Put_U32(at + 136, c.init_command_address);
}

} // namespace

void Append_Slave_Record(QByteArray &out, const TEtherCAT_Master_Device &slave)
{
    char *at = Grow(out, EtherCAT_Slave_Record_Size);
    Put_U32(at + 0, slave.vendor_id);
    Put_U32(at + 4, slave.product_code);
    Put_U32(at + 8, slave.revision_number);
    Put_U32(at + 12, slave.node_address);
    // The two 36-byte blocks span bytes 16 to 51 and 52 to 87, so the next field starts at 88.
    Put_SM_Conf(at + 16, slave.pd_conf);
    Put_SM_Conf(at + 52, slave.mailbox_conf);
    Put_U32(at + 88, slave.pd_in.size());
    Put_U32(at + 92, slave.pd_out.size());
    Put_U32(at + 96, slave.ProcessDataInAdd);
    Put_U32(at + 100, slave.ProcessDataOutAdd);
    // It gets the record start because Put_CoE adds its own offsets from 104 on.
    Put_CoE(at, slave.coe);
}

void Append_PD_Record(QByteArray &out, const TEtherCAT_Master_PD &pd)
{
    char *at = Grow(out, EtherCAT_PD_Record_Size);
    Put_U8(at + 0, pd.fixed);
    Put_U8(at + 1, pd.is_slot);
    Put_U8(at + 2, pd.mandatory);
    Put_U8(at + 3, pd.Alignment);
    // The index is a 16-bit field at 6, after the two untouched bytes 4 and 5.
    Put_U16(at + 6, pd.index);
    Put_U32(at + 8, pd.entries.size());
    Put_U32(at + 12, pd.entry_Address);
}

void Append_Entry_Record(QByteArray &out, const TEtherCAT_Master_Entry &entry)
{
    char *at = Grow(out, EtherCAT_Entry_Record_Size);
    Put_U16(at + 0, entry.index);
    Put_U8(at + 2, entry.subindex);
    Put_U8(at + 3, entry.type_);
    Put_U16(at + 4, entry.bit_length);
    Put_U16(at + 6, entry.position);
    Put_U8(at + 8, entry.bit_address);
}

void Append_Object_Record(QByteArray &out, const TEtherCAT_Master_Object &object)
{
    char *at = Grow(out, EtherCAT_Object_Record_Size);
    Put_U16(at + 0, object.index);
    Put_U8(at + 2, object.subindex);
    Put_U8(at + 3, object.access);
    Put_U32(at + 4, object.bit_size);
    Put_U32(at + 8, object.bit_offset);
    Put_U16(at + 12, object.position_read);
    Put_U16(at + 14, object.position_write);
    Put_U8(at + 16, object.bit_address_read);
    Put_U8(at + 17, object.bit_address_write);
    Put_U8(at + 18, object.options_write);
    Put_U32(at + 20, object.time_read);
    Put_U32(at + 24, object.time_write);
}

void Append_Init_Command_Record(QByteArray &out, const TEtherCAT_Master_Init_Command &command)
{
    char *at = Grow(out, EtherCAT_Init_Command_Record_Size);
    Put_U16(at + 0, command.index);
    Put_U8(at + 2, command.subindex);
    // Only the length and the address go into the record; Emit_CoE writes the bytes themselves
    // after all the command records.
    Put_U32(at + 4, std::uint32_t(command.data.size()));
    Put_U32(at + 8, command.dataAddress);
}

void Append_Eds_File_Text(QByteArray &out, const TEtherCAT_Master_CoE &coe)
{
    out.append(coe.EdsFile);
    // This zero byte is the extra byte that Place_CoE counts after the text.
    out.append('\0');
}

} // namespace qx::image
