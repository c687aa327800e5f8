#pragma once
// The 32-byte record shared by the six CANopen tables of bank 2.

#include <array>
#include <cstdint>

namespace qx::image {

struct Table_Record {
    static constexpr std::uint16_t No_Address = 0xFFFF;

    std::uint64_t first_value = 0; // COB-ID in the PDO tables
    std::uint64_t index = 0;
    std::uint64_t sub_index = 0;
    std::uint64_t node_id = 0;
    std::uint64_t time_value = 0; // time-out, poll time or send time
    std::array<std::uint64_t, 8> address{No_Address, No_Address, No_Address, No_Address,
                                         No_Address, No_Address, No_Address, No_Address};
    std::uint64_t n_byte = 0; // NByte, or Dimension in the PDO tables
    std::uint64_t mode = 0;
};

// Stores the record's 32 bytes at slot; each field keeps its low-order bits.
void Encode_Table_Record(const Table_Record &record, char *slot);

} // namespace qx::image
