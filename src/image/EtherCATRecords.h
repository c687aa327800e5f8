#pragma once
// The in-memory slave list of the EtherCAT region: one device per enabled
// slave with its PDOs, entries, CoE objects and init commands. The image
// holds counts and device addresses in place of the lists.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace qx::image {

// Sizes of the records as the gateway reads them.
constexpr int EtherCAT_SM_Conf_Size = 36;
constexpr int EtherCAT_PD_Record_Size = 16;
constexpr int EtherCAT_Entry_Record_Size = 12;
constexpr int EtherCAT_Object_Record_Size = 28;
constexpr int EtherCAT_Init_Command_Record_Size = 12;

struct TEtherCAT_Master_SM_Conf {
    std::uint32_t start_address_in = 0;
    std::uint32_t start_address_out = 0;
    std::uint32_t min_size_in = 0;
    std::uint32_t max_size_in = 0;
    std::uint32_t min_size_out = 0;
    std::uint32_t max_size_out = 0;
    std::uint32_t def_size_in = 0;
    std::uint32_t def_size_out = 0;
    std::uint8_t control_byte_in = 0;
    std::uint8_t control_byte_out = 0;
    std::uint8_t enable_in = 0;
    std::uint8_t enable_out = 0;
};

struct TEtherCAT_Master_Entry {
    std::uint16_t index = 0;
    std::uint8_t subindex = 0;
    std::uint8_t type_ = 0;
    std::uint16_t bit_length = 0;
    std::uint16_t position = 0;
    std::uint8_t bit_address = 0;
};

struct TEtherCAT_Master_PD {
    std::uint8_t fixed = 0;
    std::uint8_t is_slot = 0;
    std::uint8_t mandatory = 0;
    std::uint8_t Alignment = 0;
    std::uint16_t index = 0;
    std::vector<TEtherCAT_Master_Entry> entries;
    std::uint32_t entry_Address = 0;
};

struct TEtherCAT_Master_Object {
    std::uint16_t index = 0;
    std::uint8_t subindex = 0;
    std::uint8_t access = 0;
    std::uint32_t bit_size = 0;
    std::uint32_t bit_offset = 0;
    std::uint16_t position_read = 0;
    std::uint16_t position_write = 0;
    std::uint8_t bit_address_read = 0;
    std::uint8_t bit_address_write = 0;
    std::uint8_t options_write = 0; // bit 0 on change, bit 1 on command, bit 2 on timer
    std::uint32_t time_read = 0;
    std::uint32_t time_write = 0;
};

struct TEtherCAT_Master_Init_Command {
    std::uint16_t index = 0;
    std::uint8_t subindex = 0;
    QByteArray data;
    std::uint32_t dataAddress = 0;
};

struct TEtherCAT_Master_CoE {
    std::uint8_t SdoInfo = 0;
    std::uint8_t PdoAssign = 0;
    std::uint8_t PdoConfig = 0;
    std::uint8_t PdoUpload = 0;
    std::uint8_t CompleteAccess = 0;
    std::uint8_t SegmentedSdo = 0;
    std::uint8_t DiagHistory = 0;
    std::uint8_t SdoUploadWithMaxLength = 0;
    std::uint8_t TimeDistribution = 0;
    QByteArray EdsFile; // one byte per character, without the closing zero
    bool EdsFileExists = false;
    std::uint32_t EdeFileAddress = 0;
    std::uint32_t DS402Channels = 0;
    std::vector<TEtherCAT_Master_Object> objects;
    std::uint32_t ObjectListAddress = 0;
    std::vector<TEtherCAT_Master_Init_Command> init_commands;
    std::uint32_t init_command_address = 0;
};

struct TEtherCAT_Master_Device {
    std::uint32_t vendor_id = 0;
    std::uint32_t product_code = 0;
    std::uint32_t revision_number = 0;
    std::uint32_t node_address = 0;
    TEtherCAT_Master_SM_Conf pd_conf;
    TEtherCAT_Master_SM_Conf mailbox_conf;
    std::vector<TEtherCAT_Master_PD> pd_in;
    std::vector<TEtherCAT_Master_PD> pd_out;
    std::uint32_t ProcessDataInAdd = 0;
    std::uint32_t ProcessDataOutAdd = 0;
    TEtherCAT_Master_CoE coe; // all zero and empty without CoE
};

} // namespace qx::image
