/*
 * Walks the EtherCAT region of a bank 2 image: the slave count and region address come from the
 * bank 1 directory, and each slave record leads to its sync manager settings, its input and output
 * PD lists with their entries, and, when it has CoE, an EDS file name, object records and init
 * commands with their data. Every read goes through Bank_Reader, which checks bounds, records the
 * spans it reaches, and keeps the first fault, after which the remaining reads give zeros. When
 * the walk ends without an error, Coverage checks that the reached spans tile everything from the
 * region start to the end of bank 2, with no gap and no overlap.
 */
#include "EtherCATRegionWalker.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qx::test {
namespace {

// Record sizes in bytes; the slave record's last field sits at offset 136, which with its 4 bytes
// ends at 140.
constexpr int Slave_Size = 140, PD_Size = 16, Entry_Size = 12, Object_Size = 28, Init_Size = 12;
// Byte offsets in bank 1 of the two 32-bit directory words that hold the region address and the
// slave count.
constexpr int Directory_Address = 1636, Directory_Count = 1640;

// Reads bank 2 by device address; every read of a record marks its bytes as
// reached. The first fault is kept and makes later reads return zeros.
class Bank_Reader {
public:
    explicit Bank_Reader(const QByteArray &bank2) : m_bank(bank2) {}

    QString error;

    // Records the bytes as reached.
    bool Reach(std::uint64_t address, std::uint64_t size, const char *what)
    {
        // Reach fails without recording anything when the span lies outside the bank or when an
        // earlier fault exists.
        if (!Inside(address, size, what)) return false;
        // An empty span is not recorded, because one lying inside an earlier span would sort after
        // it and be reported as an overlap.
        if (size > 0) m_spans.push_back({address, address + size});
        return true;
    }

    // Only checks: a list is checked whole before its records are reached.
    bool Inside(std::uint64_t address, std::uint64_t size, const char *what)
    {
        if (!error.isEmpty()) return false;
        // The sum is 64-bit, and both the 32-bit counts times the record sizes and the addresses
        // fit in it without wrapping.
        if (address < Bank2_Address || address + size > End()) {
            error = QStringLiteral("%1 at 0x%2 (%3 bytes) lies outside bank 2 (0x80000..0x%4)")
                        .arg(QLatin1String(what))
                        .arg(address, 0, 16)
                        .arg(size)
                        .arg(End(), 0, 16);
            return false;
        }
        return true;
    }

    std::uint32_t U(std::uint64_t address, int width) const
    {
        if (!error.isEmpty()) return 0;
        std::uint32_t v = 0;
        // Bytes are combined little-endian: 01 02 03 04 at the address give 0x04030201.
        for (int i = width - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(m_bank[qsizetype(address - Bank2_Address) + i]);
        return v;
    }

    void Spare(std::uint64_t address, int size)
    {
        // The check stops at the first nonzero byte and names its address.
        for (int i = 0; i < size && error.isEmpty(); ++i)
            if (U(address + i, 1) != 0) error = QStringLiteral("spare byte at 0x%1 is not 0").arg(address + i, 0, 16);
    }

    std::uint64_t End() const { return Bank2_Address + std::uint64_t(m_bank.size()); }

    // Coverage sorts a copy of the spans and walks them from the given address. A span starting
    // past the current end is reported as a gap, and one starting before it as an overlap; for
    // example, with spans 0x80000..0x8008c and 0x80090 onward, it reports "bytes 0x8008c..0x8008f
    // are not reached". Bytes left after the last span up to End are also reported, and an empty
    // result means full coverage.
    QString Coverage(std::uint64_t from) const
    {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> spans = m_spans;
        std::sort(spans.begin(), spans.end());
        std::uint64_t at = from;
        for (const auto &[begin, end] : spans) {
            if (begin > at) return QStringLiteral("bytes 0x%1..0x%2 are not reached").arg(at, 0, 16).arg(begin - 1, 0, 16);
            if (begin < at) return QStringLiteral("records overlap at 0x%1").arg(begin, 0, 16);
            at = end;
        }
        if (at < End()) return QStringLiteral("bytes 0x%1..0x%2 are not reached").arg(at, 0, 16).arg(End() - 1, 0, 16);
        return {};
    }

private:
    // Only a reference is held, so the QByteArray passed in must outlive the reader.
    const QByteArray &m_bank;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_spans;
};

// This takes a const reader and reaches nothing, since its 36 bytes lie inside the slave record
// that Slave has already reached.
Walked_SM_Conf SM_Conf(const Bank_Reader &in, std::uint64_t a)
{
    Walked_SM_Conf c;
    c.start_address_in = in.U(a + 0, 4);
    c.start_address_out = in.U(a + 4, 4);
    c.min_size_in = in.U(a + 8, 4);
    c.max_size_in = in.U(a + 12, 4);
    c.min_size_out = in.U(a + 16, 4);
    c.max_size_out = in.U(a + 20, 4);
    c.def_size_in = in.U(a + 24, 4);
    c.def_size_out = in.U(a + 28, 4);
    c.control_byte_in = std::uint8_t(in.U(a + 32, 1));
    c.control_byte_out = std::uint8_t(in.U(a + 33, 1));
    c.enable_in = std::uint8_t(in.U(a + 34, 1));
    c.enable_out = std::uint8_t(in.U(a + 35, 1));
    return c;
}

Walked_Entry Entry(Bank_Reader &in, std::uint64_t a)
{
    Walked_Entry e;
    // When Reach fails, the record is returned default-initialized and its fields are not read.
    if (!in.Reach(a, Entry_Size, "entry record")) return e;
    e.index = std::uint16_t(in.U(a + 0, 2));
    e.subindex = std::uint8_t(in.U(a + 2, 1));
    e.type = std::uint8_t(in.U(a + 3, 1));
    e.bit_length = std::uint16_t(in.U(a + 4, 2));
    e.position = std::uint16_t(in.U(a + 6, 2));
    e.bit_address = std::uint8_t(in.U(a + 8, 1));
    in.Spare(a + 9, 3);
    return e;
}

Walked_PD PD(Bank_Reader &in, std::uint64_t a)
{
    Walked_PD pd;
    if (!in.Reach(a, PD_Size, "PD record")) return pd;
    pd.fixed = std::uint8_t(in.U(a + 0, 1));
    pd.is_slot = std::uint8_t(in.U(a + 1, 1));
    pd.mandatory = std::uint8_t(in.U(a + 2, 1));
    pd.alignment = std::uint8_t(in.U(a + 3, 1));
    in.Spare(a + 4, 2);
    pd.index = std::uint16_t(in.U(a + 6, 2));
    // n entry records start at first; the whole list is checked by Inside, and then each Entry
    // reaches its own 12 bytes.
    const std::uint64_t n = in.U(a + 8, 4), first = in.U(a + 12, 4);
    if (!in.Inside(first, n * Entry_Size, "entry records")) return pd;
    for (std::uint64_t k = 0; k < n && in.error.isEmpty(); ++k) pd.entries << Entry(in, first + k * Entry_Size);
    return pd;
}

// The whole list is checked before the loop, so that a corrupt count cannot
// make the walk run long.
QList<Walked_PD> PD_List(Bank_Reader &in, std::uint64_t count, std::uint64_t first)
{
    QList<Walked_PD> pds;
    if (!in.Inside(first, count * PD_Size, "PD records")) return pds;
    for (std::uint64_t k = 0; k < count && in.error.isEmpty(); ++k) pds << PD(in, first + k * PD_Size);
    return pds;
}

Walked_Object Object(Bank_Reader &in, std::uint64_t a)
{
    Walked_Object o;
    if (!in.Reach(a, Object_Size, "object record")) return o;
    o.index = std::uint16_t(in.U(a + 0, 2));
    o.subindex = std::uint8_t(in.U(a + 2, 1));
    o.access = std::uint8_t(in.U(a + 3, 1));
    o.bit_size = in.U(a + 4, 4);
    o.bit_offset = in.U(a + 8, 4);
    o.position_read = std::uint16_t(in.U(a + 12, 2));
    o.position_write = std::uint16_t(in.U(a + 14, 2));
    o.bit_address_read = std::uint8_t(in.U(a + 16, 1));
    o.bit_address_write = std::uint8_t(in.U(a + 17, 1));
    o.options_write = std::uint8_t(in.U(a + 18, 1));
    in.Spare(a + 19, 1);
    o.time_read = in.U(a + 20, 4);
    o.time_write = in.U(a + 24, 4);
    return o;
}

Walked_Init_Command Init_Command(Bank_Reader &in, std::uint64_t a)
{
    Walked_Init_Command c;
    if (!in.Reach(a, Init_Size, "init command record")) return c;
    c.index = std::uint16_t(in.U(a + 0, 2));
    c.subindex = std::uint8_t(in.U(a + 2, 1));
    in.Spare(a + 3, 1);
    // The init data is reached as its own span, so it must also be covered; a length of 0 reaches
    // nothing.
    const std::uint64_t length = in.U(a + 4, 4), data = in.U(a + 8, 4);
    if (!in.Reach(data, length, "init data")) return c;
    for (std::uint64_t i = 0; i < length; ++i) c.data.append(char(in.U(data + i, 1)));
    return c;
}

// Eds_File reads characters up to a zero byte or to the end of the bank. It then reaches the text
// together with its zero byte; if no zero byte is found, that span runs one byte past the bank and
// the call records a fault.
QByteArray Eds_File(Bank_Reader &in, std::uint64_t a)
{
    QByteArray text;
    std::uint64_t end = a;
    while (end < in.End() && in.U(end, 1) != 0) text.append(char(in.U(end++, 1)));
    in.Reach(a, end - a + 1, "EDS file name text"); // with its zero byte
    return text;
}

// CoE reads fields at offsets 104 to 139 of the slave record. An EDS address of 0 means the slave
// has no CoE, and its object and init lists are then not walked, whatever their counts hold.
void CoE(Bank_Reader &in, std::uint64_t a, Walked_Slave &s)
{
    for (int i = 0; i < 9; ++i) s.coe_flags[std::size_t(i)] = std::uint8_t(in.U(a + 104 + i, 1));
    in.Spare(a + 113, 3);
    const std::uint64_t eds = in.U(a + 116, 4);
    s.ds402_channels = in.U(a + 120, 4);
    const std::uint64_t n_object = in.U(a + 124, 4), objects = in.U(a + 128, 4);
    const std::uint64_t n_init = in.U(a + 132, 4), inits = in.U(a + 136, 4);
    s.has_coe = eds != 0;
    if (!s.has_coe) return;
    s.eds_file = Eds_File(in, eds);
    // Both lists are bounds-checked before any of their records is reached.
    if (!in.Inside(objects, n_object * Object_Size, "object records")
        || !in.Inside(inits, n_init * Init_Size, "init command records"))
        return;
    for (std::uint64_t k = 0; k < n_object && in.error.isEmpty(); ++k) s.objects << Object(in, objects + k * Object_Size);
    for (std::uint64_t k = 0; k < n_init && in.error.isEmpty(); ++k) s.init_commands << Init_Command(in, inits + k * Init_Size);
}

Walked_Slave Slave(Bank_Reader &in, std::uint64_t a)
{
    Walked_Slave s;
    // The address is set before Reach, so even a record that fails to read tells where it was.
    s.address = std::uint32_t(a);
    if (!in.Reach(a, Slave_Size, "slave record")) return s;
    s.vendor_id = in.U(a + 0, 4);
    s.product_code = in.U(a + 4, 4);
    s.revision_number = in.U(a + 8, 4);
    s.node_address = in.U(a + 12, 4);
    s.pd_conf = SM_Conf(in, a + 16);
    s.mailbox_conf = SM_Conf(in, a + 52);
    // The input and output counts sit at offsets 88 and 92, and their list addresses at 96 and
    // 100.
    s.inputs = PD_List(in, in.U(a + 88, 4), in.U(a + 96, 4));
    s.outputs = PD_List(in, in.U(a + 92, 4), in.U(a + 100, 4));
    CoE(in, a, s);
    return s;
}

} // namespace

// Coverage is computed only when the walk ended without an error, so a result holds either an
// error or a coverage finding, not both.
Walked_Region Walk_EtherCAT_Region(const QByteArray &bank2, std::uint32_t slave_count, std::uint32_t region_address)
{
    Walked_Region region;
    Bank_Reader in(bank2);
    if (in.Inside(region_address, std::uint64_t(slave_count) * Slave_Size, "slave records"))
        for (std::uint32_t k = 0; k < slave_count && in.error.isEmpty(); ++k)
            region.slaves << Slave(in, region_address + std::uint64_t(k) * Slave_Size);
    region.error = in.error;
    if (region.error.isEmpty()) region.coverage = in.Coverage(region_address);
    return region;
}

Walked_Region Walk_EtherCAT_Region(const QByteArray &bank1, const QByteArray &bank2)
{
    auto u32 = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(bank1.at(at + i));
        return v;
    };
    // The count word is read at offset 1640, so bank 1 needs at least 1644 bytes.
    if (bank1.size() < Directory_Count + 4) {
        Walked_Region region;
        region.error = QStringLiteral("bank 1 is %1 bytes, too short for its directory").arg(bank1.size());
        return region;
    }
    return Walk_EtherCAT_Region(bank2, u32(Directory_Count), u32(Directory_Address));
}

} // namespace qx::test
