#include "image/CANopenTables.h"

#include "canopen/CANopenTableNames.h"
#include "canopen/TableDefs.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "image/ImageLayout.h"
#include "image/LittleEndian.h"
#include "image/TableRecord.h"

#include <cstring>
#include <optional>

namespace qx::image {
namespace {

namespace names = canopen_xml;

// Reads the attributes of one row; the first failure is kept in *error.
class Row_Reader {
public:
    Row_Reader(pugi::xml_node row, const QString &file, const char *section, int rowNumber, Image_Error *error)
        : m_row(row), m_file(file), m_section(section), m_number(rowNumber), m_error(error)
    {
    }

    bool ok() const { return m_ok; }

    // 32-bit integer text; a value is stored later with its field's width.
    std::uint64_t Number(const char *name) { return Read(name, false); }
    // Same rule in 64 bits, for COB-ID and the times.
    std::uint64_t Number64(const char *name) { return Read(name, true); }

    bool Is_Y(const char *name)
    {
        const pugi::char_t *raw = Find(name);
        if (!raw) return false;
        if (std::strcmp(raw, names::Ticked) == 0) return true;
        return std::strchr(raw, '&') && Xml_Cooked_Attribute(raw) == names::Ticked;
    }

private:
    // The value of the attribute of that name, or null. The search starts
    // after the last one found, as rows keep their attributes in about the
    // order they are read. (pugixml's own hinted lookup does the same, but a
    // library built with assertions walks the row again to check the hint.)
    const pugi::char_t *Find(const char *name)
    {
        for (pugi::xml_attribute a = m_hint; a; a = a.next_attribute())
            if (std::strcmp(a.name(), name) == 0) return Found(a);
        for (pugi::xml_attribute a = m_row.first_attribute(); a && a != m_hint; a = a.next_attribute())
            if (std::strcmp(a.name(), name) == 0) return Found(a);
        return nullptr;
    }

    const pugi::char_t *Found(pugi::xml_attribute a)
    {
        m_hint = a.next_attribute();
        return a.value();
    }

    std::uint64_t Read(const char *name, bool wide)
    {
        if (!m_ok) return 0;
        const pugi::char_t *raw = Find(name);
        if (!raw) return Fail(Missing_Attribute(m_file, Section(), m_number, QString::fromLatin1(name)));
        // Plain digits read the same raw as converted; only other texts are converted.
        std::uint32_t bits;
        if (Xml_Plain_Number(raw, bits))
            return wide ? std::uint64_t(bits) : std::uint64_t(std::int64_t(std::int32_t(bits)));
        const Xml_String value = Xml_Cooked_Attribute(raw);
        if (wide) {
            if (const auto v = Xml_Integer64(value.c_str())) return std::uint64_t(*v);
        } else {
            if (const auto v = Xml_Integer(value.c_str())) return std::uint64_t(std::int64_t(*v));
        }
        return Fail(
            Not_A_Number(m_file, Section(), m_number, QString::fromLatin1(name), Xml_To_QString(value.c_str())));
    }

    std::uint64_t Fail(Image_Error e)
    {
        m_ok = false;
        if (m_error) *m_error = std::move(e);
        return 0;
    }

    QString Section() const { return QString::fromLatin1(m_section); }

    pugi::xml_node m_row;
    pugi::xml_attribute m_hint;
    const QString &m_file;
    const char *m_section;
    int m_number;
    Image_Error *m_error;
    bool m_ok = true;
};

// An SDO row's byte addresses sit in the last four address slots. Only the
// addresses its size uses are read; the others are written as 0.
void Read_SDO_Addresses(Row_Reader &in, Table_Record &r)
{
    const std::int64_t n_byte = std::int64_t(r.n_byte);
    r.address = {0, 0, 0, 0, 0, 0, 0, 0};
    r.address[4] = in.Number(names::Address_B[0]);
    if (n_byte >= 2) r.address[5] = in.Number(names::Address_B[1]);
    if (n_byte >= 4) {
        r.address[6] = in.Number(names::Address_B[2]);
        r.address[7] = in.Number(names::Address_B[3]);
    }
}

Table_Record SDO_Server_Row(Row_Reader &in, std::uint64_t mode)
{
    Table_Record r;
    r.index = in.Number(names::Index);
    r.sub_index = in.Number(names::SubIndex);
    r.n_byte = in.Number(names::NByte);
    Read_SDO_Addresses(in, r);
    r.mode = mode;
    return r;
}

Table_Record SDO_Client_Row(Row_Reader &in, bool write)
{
    Table_Record r;
    r.node_id = in.Number(names::Device_ID);
    r.index = in.Number(names::Index);
    r.sub_index = in.Number(names::SubIndex);
    r.n_byte = in.Number(names::NByte);
    r.time_value = in.Number64(names::Poll_Time);
    Read_SDO_Addresses(in, r);
    r.mode = write ? (in.Is_Y(names::On_Change) ? 3 : 1) : 0;
    return r;
}

Table_Record PDO_Row(Row_Reader &in, bool transmit)
{
    Table_Record r;
    r.first_value = in.Number64(names::COB_ID);
    r.n_byte = in.Number(names::Dimension);
    const std::int64_t dimension = std::int64_t(r.n_byte);
    r.address = {0, 0, 0, 0, 0, 0, 0, 0};
    r.address[0] = in.Number(names::Address_B[0]);
    for (int k = 2; k <= 8 && k <= dimension; ++k) r.address[std::size_t(k - 1)] = in.Number(names::Address_B[k - 1]);
    r.time_value = in.Number64(transmit ? names::Send_Time : names::TimeOut);
    r.mode = transmit ? (in.Is_Y(names::On_Change) ? 3 : 1) : 0;
    return r;
}

Table_Record Read_Row(Table table, Row_Reader &in)
{
    switch (table) {
    case Table::SDO_Server_Read: return SDO_Server_Row(in, 0);
    case Table::SDO_Server_Write: return SDO_Server_Row(in, 1);
    case Table::SDO_Client_Read: return SDO_Client_Row(in, false);
    case Table::SDO_Client_Write: return SDO_Client_Row(in, true);
    case Table::Receive_PDO: return PDO_Row(in, false);
    case Table::Transmit_PDO: return PDO_Row(in, true);
    }
    return {};
}

// A section of a table file and the bank 2 table its rows go to.
struct Section_Source {
    const char *name;
    Table table;
};

// Every element child of the section is a row; comments and text between
// rows are not. Counts the rows from first on.
int Count_Rows_From(pugi::xml_node first)
{
    int n = 0;
    for (pugi::xml_node row = first; row; row = row.next_sibling())
        if (row.type() == pugi::node_element) ++n;
    return n;
}

bool Read_Section(const QString &file, pugi::xml_node root, const Section_Source &source, QByteArray &tables,
                  QByteArray &record, Image_Error *error)
{
    const Table_Place &place = Place_Of(source.table);
    const pugi::xml_node section = root.child(source.name);
    // Rows under a misspelt section would be left out without a word.
    if (!section) {
        if (error) *error = Missing_Section(file, QString::fromLatin1(source.name));
        return false;
    }
    char *slot = tables.data() + place.offset;
    int number = 0;
    for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        if (number == place.slot_count) {
            // Never past the table's slots: the rest is only counted for the message.
            if (error) *error = Too_Many_Rows(file, QString::fromLatin1(source.name), number + Count_Rows_From(row),
                                              place.slot_count);
            return false;
        }
        Row_Reader in(row, file, source.name, ++number, error);
        const Table_Record r = Read_Row(source.table, in);
        if (!in.ok()) return false;
        Encode_Table_Record(r, slot);
        slot += Table_Record_Size;
    }
    Put_U32(record, place.count_offset, std::uint32_t(number));
    return true;
}

// The file's sections, named by its description, in grid order.
bool Read_Table_File(const QString &file, const canopen::TTable_Def &def, const Table (&targets)[2],
                     QByteArray &tables, QByteArray &record, Image_Error *error)
{
    const Section_Source sections[2] = {{def.Sections[0].Name, targets[0]}, {def.Sections[1].Name, targets[1]}};
    pugi::xml_document doc;
    bool exists = false;
    QString why;
    if (!Load_Xml_File_If_Exists(file, doc, &exists, &why, Xml_Raw_Attributes, Xml_Small_File_Max_Bytes)) {
        if (error) *error = File_Error(file, why);
        return false;
    }
    if (!exists) return true;
    const pugi::xml_node root = Root_Element(doc);
    for (const Section_Source &s : sections)
        if (!Read_Section(file, root, s, tables, record, error)) return false;
    return true;
}

} // namespace

void Reset_Tables(QByteArray &tables)
{
    char empty[Table_Record_Size];
    Encode_Table_Record(Table_Record{}, empty);
    tables.resize(Tables_Size);
    for (int at = 0; at < Tables_Size; at += Table_Record_Size) std::memcpy(tables.data() + at, empty, sizeof empty);
}

bool Read_CANopen_Tables(const TProject_Files &sources, QByteArray &tables, QByteArray &record, Image_Error *error)
{
    for (const Table_Place &t : Table_Places) Put_U32(record, t.count_offset, 0);
    return Read_Table_File(sources.SDO_Server, canopen::SDO_Server_Table(),
                           {Table::SDO_Server_Read, Table::SDO_Server_Write}, tables, record, error)
           && Read_Table_File(sources.SDO_Client, canopen::SDO_Client_Table(),
                              {Table::SDO_Client_Read, Table::SDO_Client_Write}, tables, record, error)
           && Read_Table_File(sources.PDO, canopen::PDO_Table(), {Table::Receive_PDO, Table::Transmit_PDO}, tables,
                              record, error);
}

} // namespace qx::image
