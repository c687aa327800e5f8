/*
 * Gives every sub-record of the EtherCAT region its address by moving one 64-bit running offset
 * over each slave's items, in the order the emitter writes them. The 32-bit addresses stored in
 * the records are that offset cut to 32 bits.
 */
#include "image/EtherCATLayout.h"

#include "image/EtherCATRegion.h"

namespace qx::image {
namespace {

// PD records first, then the entries of each PD in turn.
std::uint32_t Place_PD_List(std::vector<TEtherCAT_Master_PD> &pds, std::uint64_t &running)
{
    const std::uint32_t first = std::uint32_t(running);
    running += std::uint64_t(EtherCAT_PD_Record_Size) * pds.size();
    for (TEtherCAT_Master_PD &pd : pds) {
        // For example, with two PDs of 3 and 1 entries, the first PD's entries start right after
        // both PD records, and the second PD's entries start 3 entry records later.
        pd.entry_Address = std::uint32_t(running);
        running += std::uint64_t(EtherCAT_Entry_Record_Size) * pd.entries.size();
    }
    return first;
}

void Place_CoE(TEtherCAT_Master_CoE &coe, std::uint64_t &running)
{
    // Even an empty EDS text takes one byte, its zero byte, so the object list never shares its
    // address.
    coe.EdeFileAddress = std::uint32_t(running);
    running += std::uint64_t(coe.EdsFile.size()) + 1; // the text and its zero byte
    coe.ObjectListAddress = std::uint32_t(running);
    running += std::uint64_t(EtherCAT_Object_Record_Size) * coe.objects.size();
    coe.init_command_address = std::uint32_t(running);
    running += std::uint64_t(EtherCAT_Init_Command_Record_Size) * coe.init_commands.size();
    for (TEtherCAT_Master_Init_Command &c : coe.init_commands) {
        // A command with no data gets the same address as whatever comes next.
        c.dataAddress = std::uint32_t(running);
        running += std::uint64_t(c.data.size());
    }
}

} // namespace

std::uint64_t After_Slave_Records(std::uint32_t start, std::uint64_t n)
{
    // For example, start 0x100 and n = 3 give 0x100 plus three slave record sizes.
    return std::uint64_t(start) + std::uint64_t(EtherCAT_Slave_Record_Size) * n;
}

void Place_Slave(TEtherCAT_Master_Device &slave, std::uint64_t &running)
{
    // Input before output, as the emitter writes them.
    slave.ProcessDataInAdd = Place_PD_List(slave.pd_in, running);
    slave.ProcessDataOutAdd = Place_PD_List(slave.pd_out, running);
    // Without CoE the three CoE addresses stay 0 and nothing is placed.
    if (slave.coe.EdsFileExists) Place_CoE(slave.coe, running);
}

} // namespace qx::image
