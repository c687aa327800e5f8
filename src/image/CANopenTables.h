#pragma once
// The six CANopen tables of bank 2 (the first 0xE000 bytes) and their row
// counts in bank 1, read from the three table files.

#include "image/ImageError.h"
#include "common/ProjectLayout.h"

#include <QByteArray>

namespace qx::image {

// tables becomes 0xE000 bytes of empty table records.
void Reset_Tables(QByteArray &tables);

// Fills the tables from slot 0 in file order and stores the six row counts in
// record. A missing file or section leaves its tables empty. A read attribute
// that is missing or not a number, a file that is not well-formed XML, or more
// rows than a table has slots returns false with *error set.
bool Read_CANopen_Tables(const TProject_Files &sources, QByteArray &tables, QByteArray &record, Image_Error *error);

} // namespace qx::image
