/*
 * Writes the EtherCAT region in the same order in which the layout code gave out addresses: every
 * slave record first, then for each slave its input PDs, its output PDs and its CoE data.
 * Reordering these steps without reordering the layout would leave the stored addresses pointing
 * at the wrong bytes.
 */
#include "image/EtherCATEmit.h"

#include "image/EtherCATRecordBytes.h"

namespace qx::image {
namespace {

void Emit_PD_List(QByteArray &out, const std::vector<TEtherCAT_Master_PD> &pds)
{
    // All PD records of the list come first and all their entries after them, as Place_PD_List
    // counts them.
    for (const TEtherCAT_Master_PD &pd : pds) Append_PD_Record(out, pd);
    for (const TEtherCAT_Master_PD &pd : pds)
        for (const TEtherCAT_Master_Entry &e : pd.entries) Append_Entry_Record(out, e);
}

void Emit_CoE(QByteArray &out, const TEtherCAT_Master_CoE &coe)
{
    // Place_CoE is skipped for slaves without an EDS file, so nothing of theirs may be written
    // here either.
    if (coe.EdsFileExists) Append_Eds_File_Text(out, coe);
    for (const TEtherCAT_Master_Object &o : coe.objects) Append_Object_Record(out, o);
    for (const TEtherCAT_Master_Init_Command &c : coe.init_commands) Append_Init_Command_Record(out, c);
    // The data bytes follow all the command records, in the same order as their dataAddress
    // values.
    for (const TEtherCAT_Master_Init_Command &c : coe.init_commands) out.append(c.data);
}

} // namespace

QByteArray Emit_EtherCAT_Region(const std::vector<TEtherCAT_Master_Device> &slaves, qsizetype size)
{
    QByteArray out;
    out.reserve(size);
    for (const TEtherCAT_Master_Device &s : slaves) Append_Slave_Record(out, s);
    for (const TEtherCAT_Master_Device &s : slaves) {
        Emit_PD_List(out, s.pd_in);
        Emit_PD_List(out, s.pd_out);
        Emit_CoE(out, s.coe);
    }
    return out;
}

} // namespace qx::image
