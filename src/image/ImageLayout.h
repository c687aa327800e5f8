#pragma once
// Sizes, device addresses and the bank 2 map the gateway expects. Every
// address stored in the images is a device address: bank 1 lands at 0x07000,
// bank 2's byte k at 0x80000 + k.

#include <array>
#include <cstdint>

namespace qx::image {

constexpr int Bank1_Size = 2048;
constexpr std::uint32_t Bank1_Device_Address = 0x07000;
constexpr std::uint32_t Bank2_Device_Address = 0x80000;
constexpr int Bank2_Max_Size = 0x80000; // device addresses up to 0xFFFFF

constexpr int Table_Record_Size = 32;
constexpr int Tables_Size = 0xE000; // the six tables, before the EtherCAT region
constexpr std::uint32_t EtherCAT_Region_Address = Bank2_Device_Address + Tables_Size;

// The six tables in bank 2 order.
enum class Table { SDO_Server_Read, SDO_Server_Write, SDO_Client_Read, SDO_Client_Write, Receive_PDO, Transmit_PDO };
constexpr int Table_Count = 6;

struct Table_Place {
    int offset;        // file offset in bank 2
    int slot_count;         // table records
    int count_offset;  // row count field in bank 1
    int address_offset; // table address field in bank 1
};

constexpr std::array<Table_Place, Table_Count> Table_Places{{
    {0x0000, 512, 172, 224},
    {0x4000, 512, 176, 228},
    {0x8000, 256, 180, 232},
    {0xA000, 256, 184, 236},
    {0xC000, 128, 188, 240},
    {0xD000, 128, 192, 244},
}};

// Bank 1 fields of the EtherCAT region.
constexpr int EtherCAT_Address_Offset = 1636;
constexpr int EtherCAT_Slave_Count_Offset = 1640;

constexpr const Table_Place &Place_Of(Table t) { return Table_Places[std::size_t(t)]; }

} // namespace qx::image
