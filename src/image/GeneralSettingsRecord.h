#pragma once
// Bank 1: the general settings record (2048 bytes) with the communication
// settings from ParGen.xml, the directory of bank 2 and a checksum.

#include "image/ImageError.h"

#include <QByteArray>
#include <QString>

namespace qx::image {

// All 2048 bytes to their initial values (what a configuration without
// ParGen.xml sends).
void Reset_Record(QByteArray &record);

// Fills the settings fields from the file with the image build's own defaults.
// A missing file leaves the record as it is; a file that is not well-formed
// XML returns false with *error set.
bool Read_Communication_Settings(const QString &parGenPath, QByteArray &record, Image_Error *error);

// The six table addresses and the EtherCAT region's address.
void Store_Directory(QByteArray &record);

// Sum of bytes 0..2043 into the u32 at 2044; call after every other field.
void Finish_Record(QByteArray &record);

} // namespace qx::image
