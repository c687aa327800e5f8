#pragma once
// The bytes of the EtherCAT region in the order the layout gave them
// addresses: all slave records, then each slave's sub-records.

#include "image/EtherCATRecords.h"

#include <QByteArray>
#include <vector>

namespace qx::image {

// size: the region's length from the layout, reserved up front.
QByteArray Emit_EtherCAT_Region(const std::vector<TEtherCAT_Master_Device> &slaves, qsizetype size);

} // namespace qx::image
