/*
 * Lays out a Table_Record as 32 little-endian bytes: the values, eight 16-bit addresses at bytes
 * 12..27, NByte, mode, and two zero bytes at 30.
 */
#include "image/TableRecord.h"

#include "image/LittleEndian.h"

namespace qx::image {

void Encode_Table_Record(const Table_Record &r, char *slot)
{
    Put_U32(slot + 0, r.first_value);
    Put_U16(slot + 4, r.index);
    Put_U8(slot + 6, r.sub_index);
    Put_U8(slot + 7, r.node_id);
    Put_U32(slot + 8, r.time_value);
    for (int i = 0; i < 8; ++i) Put_U16(slot + 12 + 2 * i, r.address[std::size_t(i)]);
    Put_U8(slot + 28, r.n_byte);
    Put_U8(slot + 29, r.mode);
    Put_U16(slot + 30, 0);
}

} // namespace qx::image
