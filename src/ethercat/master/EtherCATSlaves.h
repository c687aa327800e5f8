#pragma once
// The configured EtherCAT slaves, in the user's order (the master dialog's
// DevList). The list owns its slaves.

#include "ethercat/slave/ESI_File.h"

#include <memory>
#include <vector>

namespace qx {

using TDevList = std::vector<std::unique_ptr<TESI_File>>;

// The master dialog's Delete, Move Up and Move Down. Positions from 0; false
// (and no change) when i is outside the list, or already first (up) or last (down).
bool Remove_Slave(TDevList &slaves, int i);
bool Move_Slave_Up(TDevList &slaves, int i);
bool Move_Slave_Down(TDevList &slaves, int i);

} // namespace qx
