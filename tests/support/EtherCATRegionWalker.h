#pragma once
// Reads a built EtherCAT region back by following the addresses it holds, the
// way the gateway does, from the slave records to every sub-record. Tests
// compare what it finds with what the configuration says; it also checks that
// the records it reached cover the region exactly once, with no gap, overlap or
// stray byte, and that every spare byte is 0.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace qx::test {

struct Walked_SM_Conf {
    std::uint32_t start_address_in = 0, start_address_out = 0;
    std::uint32_t min_size_in = 0, max_size_in = 0, min_size_out = 0, max_size_out = 0;
    std::uint32_t def_size_in = 0, def_size_out = 0;
    std::uint8_t control_byte_in = 0, control_byte_out = 0, enable_in = 0, enable_out = 0;
    bool operator==(const Walked_SM_Conf &) const = default;
};

struct Walked_Entry {
    std::uint16_t index = 0;
    std::uint8_t subindex = 0;
    std::uint8_t type = 0;
    std::uint16_t bit_length = 0;
    std::uint16_t position = 0;
    std::uint8_t bit_address = 0;
    bool operator==(const Walked_Entry &) const = default;
};

struct Walked_PD {
    std::uint8_t fixed = 0, is_slot = 0, mandatory = 0, alignment = 0;
    std::uint16_t index = 0;
    QList<Walked_Entry> entries;
    bool operator==(const Walked_PD &) const = default;
};

struct Walked_Object {
    std::uint16_t index = 0;
    std::uint8_t subindex = 0;
    std::uint8_t access = 0;
    std::uint32_t bit_size = 0, bit_offset = 0;
    std::uint16_t position_read = 0, position_write = 0;
    std::uint8_t bit_address_read = 0, bit_address_write = 0;
    std::uint8_t options_write = 0;
    std::uint32_t time_read = 0, time_write = 0;
    bool operator==(const Walked_Object &) const = default;
};

struct Walked_Init_Command {
    std::uint16_t index = 0;
    std::uint8_t subindex = 0;
    QByteArray data;
    bool operator==(const Walked_Init_Command &) const = default;
};

struct Walked_Slave {
    std::uint32_t address = 0; // of the slave record
    std::uint32_t vendor_id = 0, product_code = 0, revision_number = 0, node_address = 0;
    Walked_SM_Conf pd_conf, mailbox_conf;
    QList<Walked_PD> inputs, outputs;
    bool has_coe = false; // the EDS file name address is not 0
    // SdoInfo, PdoAssign, PdoConfig, PdoUpload, CompleteAccess, SegmentedSdo,
    // DiagHistory, SdoUploadWithMaxLength, TimeDistribution
    std::array<std::uint8_t, 9> coe_flags{};
    QByteArray eds_file; // without its zero byte
    std::uint32_t ds402_channels = 0;
    QList<Walked_Object> objects;
    QList<Walked_Init_Command> init_commands;
};

struct Walked_Region {
    QList<Walked_Slave> slaves;
    QString error;    // the first address, count or spare byte that is wrong
    QString coverage; // where the reached records fail to cover the region exactly once
    bool ok() const { return error.isEmpty() && coverage.isEmpty(); }
    QString problems() const { return error + (error.isEmpty() || coverage.isEmpty() ? "" : "; ") + coverage; }
};

constexpr std::uint32_t Bank2_Address = 0x80000;

// The slave count and the region's address come from bank 1's directory.
Walked_Region Walk_EtherCAT_Region(const QByteArray &bank1, const QByteArray &bank2);
Walked_Region Walk_EtherCAT_Region(const QByteArray &bank2, std::uint32_t slave_count,
                                   std::uint32_t region_address = 0x8E000);

} // namespace qx::test
