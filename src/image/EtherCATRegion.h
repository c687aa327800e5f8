#pragma once
// The EtherCAT region of bank 2: one 140-byte record per enabled slave, then
// their sub-records, laid out from a device address.

#include "image/ImageError.h"

#include <QByteArray>
#include <QStringList>
#include <QString>
#include <cstdint>

namespace qx::image {

constexpr int EtherCAT_Slave_Record_Size = 140;

struct EtherCAT_Region {
    QByteArray bytes;                  // appended to bank 2 right after the tables
    std::uint32_t enabled_slaves = 0;  // stored in bank 1
    QStringList warnings;              // what the engineer should know, though the build went on
};

// Builds the region from EtherCAT_Master.xml at path, its first byte landing
// at device address start. Without the file the region is one record of zeros
// and no slave is enabled; with it, only slaves whose Enable is "True" count.
// Returns false with *error set when the file is not well-formed XML or the
// region would pass the end of bank 2 (device address 0x100000); the layout
// stops there, before the rest of the file is read.
bool Build_EtherCAT_Region(const QString &path, std::uint32_t start, EtherCAT_Region &region, Image_Error *error);

} // namespace qx::image
