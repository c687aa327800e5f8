/*
 * Stores 8-, 16- and 32-bit fields low byte first, at a raw pointer or at an offset into a
 * QByteArray. The buffer overloads check no bounds, so the array must already be large enough. For
 * example, Put_U16 with 0x1234 writes 0x34 and then 0x12.
 */
#pragma once
// Little-endian stores into an image buffer; a value keeps its low-order bits.

#include <QByteArray>
#include <cstdint>

namespace qx::image {

inline void Put_U8(char *at, std::uint64_t value) { at[0] = char(value & 0xFF); }

inline void Put_U16(char *at, std::uint64_t value)
{
    at[0] = char(value & 0xFF);
    at[1] = char((value >> 8) & 0xFF);
}

inline void Put_U32(char *at, std::uint64_t value)
{
    for (int i = 0; i < 4; ++i) at[i] = char((value >> (8 * i)) & 0xFF);
}

inline void Put_U8(QByteArray &buf, int offset, std::uint64_t value) { Put_U8(buf.data() + offset, value); }
inline void Put_U16(QByteArray &buf, int offset, std::uint64_t value) { Put_U16(buf.data() + offset, value); }
inline void Put_U32(QByteArray &buf, int offset, std::uint64_t value) { Put_U32(buf.data() + offset, value); }

} // namespace qx::image
