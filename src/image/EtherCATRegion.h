#pragma once
// The EtherCAT region of bank 2: one 140-byte record per enabled slave, then
// their sub-records, laid out from a device address.

#include "image/ImageError.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace qx::image {

constexpr int EtherCAT_Slave_Record_Size = 140;

struct EtherCAT_Region {
    QByteArray bytes;                  // appended to bank 2 right after the tables
    std::uint32_t enabled_slaves = 0;  // stored in bank 1
};

// Builds the region from EtherCAT_Master.xml at path, its first byte landing
// at device address start. Without the file the region is one record of zeros
// and no slave is enabled. Returns false with *error set when the file cannot
// be used. The caller checks the region against bank 2's room.
bool Build_EtherCAT_Region(const QString &path, std::uint32_t start, EtherCAT_Region &region, Image_Error *error);

} // namespace qx::image
