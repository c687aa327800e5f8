#pragma once
// The device addresses of the EtherCAT region. The slave records come first;
// a running address then passes over each slave's sub-records in the order
// they are emitted, so every address is where its item lands. Nothing is
// aligned. Addresses are counted in 64 bits: a hand-made file may ask for far
// more than bank 2 holds, and the caller stops before anything is emitted.

#include "image/EtherCATRecords.h"

#include <cstdint>

namespace qx::image {

// The first byte after n slave records starting at start.
std::uint64_t After_Slave_Records(std::uint32_t start, std::uint64_t n);

// Sets the slave's sub-record addresses from running and moves running past them.
void Place_Slave(TEtherCAT_Master_Device &slave, std::uint64_t &running);

} // namespace qx::image
