/*
 * Builds an EDS text from two table files. Read_Eds_Tables loads the PDO file into receive and
 * transmit entries, and the SDO server file into index records with merged, sorted sub-indices.
 * Eds_Text then writes every section in a fixed order through Eds_Lines, a single growing byte
 * buffer. Object numbers follow list positions: receive entry n becomes 0x1400+n, 0x1600+n and
 * 0x7000+n, and transmit entry n becomes 0x1800+n, 0x1A00+n and 0x7050+n, so the object lists and
 * the object sections must agree on counts. Export_EDS writes only when both files were read.
 */
#include "canopen/UEds.h"

#include "canopen/CANopenTableNames.h"
#include "canopen/TableDefs.h"
#include "common/AtomicFile.h"
#include "common/IntegerText.h"
#include "common/ProductInfo.h"
#include "common/ProjectLayout.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace qx::eds {
namespace {

// Read_Pdo_Section stops at this many rows, so names[n] in Data_Arrays always has an entry.
constexpr std::size_t Pdo_Rows = 30; // the PDO grids' rows, and the name tables' length

// Indexed by the row's position in its section; Data_Arrays writes the entry as the start of each
// sub-index name, followed by the sub-index number.
constexpr std::array<const char *, Pdo_Rows> Receive_Names = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
constexpr std::array<const char *, Pdo_Rows> Transmit_Names = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// Every element of a section is a row, in document order (a missing section
// has none), as every reader of the tables takes them.
template <class F> void For_Rows(pugi::xml_node root, const canopen::TTable_Section &section, F &&f)
{
    // Only elements are counted, from 1, so number matches the row's position among the section's
    // rows; f returning false stops the walk.
    int number = 0;
    for (pugi::xml_node row = root.child(section.Name).first_child(); row; row = row.next_sibling())
        if (row.type() == pugi::node_element && !f(row, ++number)) return;
}

// A table file that exists but cannot be read is an error; a missing one has no rows.
bool Load_Table(const QString &file, pugi::xml_document &doc, QString *error)
{
    // A missing file returns true with doc left empty, so no section is found and the lists stay
    // empty.
    bool exists = false;
    return Load_Xml_File_If_Exists(file, doc, &exists, error, pugi::parse_default, Xml_Small_File_Max_Bytes);
}

void Read_Pdo_Section(pugi::xml_node root, const canopen::TTable_Section &section, std::vector<TPdo_Entry> &list)
{
    For_Rows(root, section, [&](pugi::xml_node row, int) {
        // Rows past the thirtieth are ignored, not refused.
        if (list.size() == Pdo_Rows) return false;
        // Fields that fail to parse keep the entry's defaults, but the entry is still added so
        // later rows keep their positions.
        TPdo_Entry e;
        // The COB-ID is a bit pattern: 0xFFFFFFFF reads as -1 and is a value.
        if (const auto cob = Xml_Integer(row.attribute(canopen_xml::COB_ID).value())) e.Cob_Id = std::uint32_t(*cob);
        // A mapping holds at most 255 entries; anything else is not a dimension.
        const auto d = Xml_Integer(row.attribute(canopen_xml::Dimension).value());
        // A dimension that is missing, not a number, or outside 0..255 leaves the default.
        if (d && *d >= 0 && *d <= 255) e.Dimension = *d;
        list.push_back(e);
        return true;
    });
}

bool Read_Pdo_File(const QString &file, TEds_Tables &tables, QString *error)
{
    const canopen::TTable_Def &def = canopen::PDO_Table();
    pugi::xml_document doc;
    if (!Load_Table(file, doc, error)) return false;
    const pugi::xml_node root = Root_Element(doc);
    // Both sections are read from the same root; an absent section adds no entries.
    Read_Pdo_Section(root, def.Sections[0], tables.Receive);
    Read_Pdo_Section(root, def.Sections[1], tables.Transmit);
    return true;
}

// A repeated index and sub-index is published once: with the size of its
// first row, and writable when any of its rows is a write row. A reader of
// the EDS refuses a file with two sections of one name.
void Add_Sub_Entry(std::vector<SDO_Index> &list, std::uint16_t index, SDO_Sub_Type sub)
{
    // Rows of one index mostly follow each other.
    auto record = !list.empty() && list.back().Index == index
                      ? list.end() - 1
                      : std::find_if(list.begin(), list.end(), [&](const SDO_Index &r) { return r.Index == index; });
    // New indices are appended, so records keep the order in which each index first appears.
    if (record == list.end()) record = list.insert(list.end(), SDO_Index{index, {}});
    auto same = std::find_if(record->Sub_Indexs.begin(), record->Sub_Indexs.end(),
                             [&](const SDO_Sub_Type &s) { return s.Sub == sub.Sub; });
    // Example: index 0x2000 sub 1, first read with N Byte 2 and then written with N Byte 4, gives
    // one sub-index of 2 bytes marked rw. Readonly stays true only while every row so far came
    // from the read section.
    if (same == record->Sub_Indexs.end())
        record->Sub_Indexs.push_back(sub);
    else
        same->Readonly = same->Readonly && sub.Readonly;
}

// The range the table's OK allows in the column, when it checks one.
const canopen::TRow_Check *Range_Check(const canopen::TTable_Section &section, const char *attribute)
{
    // With no column of that name, Column_Of returns 0, which no check uses, so the result is
    // null.
    const int col = canopen::Column_Of(section, attribute);
    for (const canopen::TRow_Check &c : section.Checks)
        if (c.Col == col && c.Kind == canopen::TRow_Check::Rule::Range) return &c;
    return nullptr;
}

bool Read_Server_Section(const QString &file, pugi::xml_node root, const canopen::TTable_Section &section,
                         bool readonly, std::vector<SDO_Index> &list, QString *error)
{
    // N Byte has no Range check in the server table, so it is parsed here but not range-tested.
    static const char *const names[3] = {canopen_xml::Index, canopen_xml::SubIndex, canopen_xml::NByte};
    // An index or sub-index outside the table's range would wrap into another
    // object's section, or a fixed object's, and the EDS would name it twice.
    const canopen::TRow_Check *ranges[2] = {Range_Check(section, names[0]), Range_Check(section, names[1])};
    bool ok = true;
    For_Rows(root, section, [&](pugi::xml_node row, int number) {
        std::int32_t values[3] = {};
        for (int i = 0; i < 3; ++i) {
            const pugi::char_t *text = row.attribute(names[i]).value();
            const auto v = Xml_Integer(text);
            const canopen::TRow_Check *range = i < 2 ? ranges[i] : nullptr;
            // A missing number is caught below through !v, not through inRange; when v is set and
            // inRange is false, range is non-null.
            const bool inRange = !v || !range || (*v >= range->Min && *v <= range->Max);
            if (!v || !inRange) {
                // Indices are shown as the tables write them, in hexadecimal.
                auto shown = [i](int n) {
                    return i == 0 ? QStringLiteral("0x") + QString::number(n, 16).toUpper() : QString::number(n);
                };
                // Examples: an empty attribute reads "missing or empty", and an index below 0x2000
                // reads "outside 0x2000..0x5FFF" followed by its text as written.
                const QString what =
                    !*text ? QStringLiteral("missing or empty")
                    : !v   ? QStringLiteral("not a number: \"%1\"").arg(Xml_To_QString(text))
                           : QStringLiteral("outside %1..%2: \"%3\"")
                               .arg(shown(range->Min), shown(range->Max), Xml_To_QString(text));
                if (error)
                    *error = QStringLiteral("%1: section %2, row %3: attribute \"%4\" is %5")
                                 .arg(QDir::toNativeSeparators(file), QLatin1String(section.Name))
                                 .arg(number)
                                 .arg(QLatin1String(names[i]), what);
                ok = false;
                // The walk stops at the first bad row; rows before it are already in list.
                return false;
            }
            values[i] = *v;
        }
        // For the server table's ranges, the checks above keep the index within 16 bits and the
        // sub-index within 8.
        Add_Sub_Entry(list, std::uint16_t(values[0]), {std::uint8_t(values[1]), std::uint8_t(values[2]), readonly});
        return true;
    });
    return ok;
}

bool Read_Server_File(const QString &file, TEds_Tables &tables, QString *error)
{
    const canopen::TTable_Def &def = canopen::SDO_Server_Table();
    pugi::xml_document doc;
    if (!Load_Table(file, doc, error)) return false;
    const pugi::xml_node root = Root_Element(doc);
    // The read section goes first, so a sub-index present in both takes its size from the read
    // row, while the write section can still clear Readonly.
    if (!Read_Server_Section(file, root, def.Sections[0], true, tables.Server, error)
        || !Read_Server_Section(file, root, def.Sections[1], false, tables.Server, error))
        return false;
    // Manufacturer_Objects needs ascending sub-indices: it reads the first to see whether sub 0
    // exists and the last as the largest.
    for (SDO_Index &r : tables.Server)
        std::stable_sort(r.Sub_Indexs.begin(), r.Sub_Indexs.end(),
                         [](const SDO_Sub_Type &a, const SDO_Sub_Type &b) { return a.Sub < b.Sub; });
    return true;
}

// The file as lines, appended to one buffer: the file has tens of thousands
// of short lines, so no line builds a string of its own. Sections end with
// an empty line.
class Eds_Lines {
public:
    // The buffer is sized to the estimate up front; m_used tracks the written part, and Take trims
    // the rest.
    explicit Eds_Lines(std::size_t expectedBytes) { m_text.resize(qsizetype(expectedBytes)); }

    // v in upper-case hexadecimal, at least digits long.
    void Hex(unsigned v, int digits)
    {
        char buf[16];
        int n = 0;
        do {
            buf[n++] = "0123456789ABCDEF"[v & 15u];
            v >>= 4;
        } while (v);
        while (n < digits) buf[n++] = '0';
        char *p = Room(std::size_t(n));
        while (n) *p++ = buf[--n];
    }
    // The same reversed-buffer method in decimal; an unsigned int needs at most 10 of the 16
    // bytes.
    void Number(unsigned v)
    {
        char buf[16];
        int n = 0;
        do {
            buf[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        char *p = Room(std::size_t(n));
        while (n) *p++ = buf[--n];
    }
    void Text(std::string_view s) { std::memcpy(Room(s.size()), s.data(), s.size()); }
    void Char(char c) { *Room(1) = c; }

    void Object_Name(unsigned index) { Hex(index, 4); }
    // Sub_Name(0x7000, 10) gives "7000subA": the sub-index takes only as many hex digits as it
    // needs.
    void Sub_Name(unsigned index, unsigned sub)
    {
        Hex(index, 4);
        Text("sub");
        Hex(sub, 1);
    }

    void Section(std::string_view name)
    {
        Char('[');
        Text(name);
        Text("]\r\n");
    }
    void Object_Section(unsigned index)
    {
        Char('[');
        Object_Name(index);
        Text("]\r\n");
    }
    void Sub_Section(unsigned index, unsigned sub)
    {
        Char('[');
        Sub_Name(index, sub);
        Text("]\r\n");
    }
    // "key=" and the caller writes the value, then Eol.
    void Key(std::string_view key)
    {
        Text(key);
        Char('=');
    }
    void Eol() { Text("\r\n"); }
    void Line(std::string_view key, std::string_view value)
    {
        Key(key);
        Text(value);
        Eol();
    }
    void Line_Number(std::string_view key, unsigned value)
    {
        Key(key);
        Number(value);
        Eol();
    }
    void Line_Hex(std::string_view key, unsigned value, int digits)
    {
        Key(key);
        Text("0x");
        Hex(value, digits);
        Eol();
    }
    void End() { Eol(); }
    QByteArray Take()
    {
        // Drops the unwritten tail of the ahead-sized buffer before handing it over.
        m_text.truncate(qsizetype(m_used));
        return std::move(m_text);
    }

    // An array or record: SubNumber, ParameterName, ObjectType. The name is
    // prefix followed by number when number is not 0.
    void Header(unsigned index, unsigned subNumber, std::string_view prefix, unsigned number,
                std::string_view objectType)
    {
        // With prefix "Receive PDO Communication Parameter " and number 1, the name is "Receive
        // PDO Communication Parameter 1"; with number 0 the prefix stands alone.
        Object_Section(index);
        Line_Number("SubNumber", subNumber);
        Key("ParameterName");
        Text(prefix);
        if (number) Number(number);
        Eol();
        Line("ObjectType", objectType);
        End();
    }
    // The lines of a plain object or a sub-index after its section line.
    void Variable_Head(std::string_view name, std::string_view dataType, std::string_view access)
    {
        Line("ParameterName", name);
        Line("ObjectType", "0x07");
        Line("DataType", dataType);
        Line("AccessType", access);
    }
    void Variable_Tail(std::string_view pdoMapping = "0")
    {
        Line("PDOMapping", pdoMapping);
        End();
    }
    // A plain object (sub < 0) or a sub-index; no DefaultValue line when value is empty.
    void Variable(unsigned index, int sub, std::string_view name, std::string_view dataType,
                  std::string_view access, std::string_view value)
    {
        // Object_Only (-1) selects a plain section [IIII]; any other sub gives [IIIIsubS].
        if (sub < 0)
            Object_Section(index);
        else
            Sub_Section(index, unsigned(sub));
        Variable_Head(name, dataType, access);
        if (!value.empty()) Line("DefaultValue", value);
        Variable_Tail();
    }
    // A sub-index whose DefaultValue is a hexadecimal number.
    void Hex_Variable(unsigned index, unsigned sub, std::string_view name, std::string_view dataType,
                      std::string_view access, unsigned value, int digits, std::string_view pdoMapping = "0")
    {
        Sub_Section(index, sub);
        Variable_Head(name, dataType, access);
        Line_Hex("DefaultValue", value, digits);
        Variable_Tail(pdoMapping);
    }

private:
    // n more bytes at the end of the text, to be filled by the caller.
    char *Room(std::size_t n)
    {
        // Growing to twice the needed size keeps growth rare. The bytes past m_used stay unwritten
        // until Take cuts them off.
        if (m_used + n > std::size_t(m_text.size())) m_text.resize(qsizetype(2 * (m_used + n)));
        char *p = m_text.data() + m_used;
        m_used += n;
        return p;
    }

    QByteArray m_text; // sized ahead; m_used bytes of it are written
    std::size_t m_used = 0;
};

constexpr int Object_Only = -1;

// Generous for every section, so the buffer grows at most once.
std::size_t Expected_Bytes(const TEds_Tables &t)
{
    // Each server index counts its sub-indices plus one for its header. Each PDO counts two per
    // mapped byte (a mapping entry and a data entry) plus eight for its fixed sections.
    std::size_t subs = 0;
    for (const SDO_Index &r : t.Server) subs += r.Sub_Indexs.size() + 1;
    std::size_t pdoSubs = 0;
    for (const auto *list : {&t.Receive, &t.Transmit})
        for (const TPdo_Entry &e : *list) pdoSubs += 2 * std::size_t(e.Dimension) + 8;
    // One index with 3 sub-indices and one receive PDO of dimension 2 give 8192 + 200·4 + 160·12 =
    // 10912 bytes.
    return 8192 + 200 * subs + 160 * pdoSubs;
}

void File_Info(Eds_Lines &out, const QDateTime &now)
{
    // Creation and modification stamps come from the same instant.
    const QByteArray date = Eds_Date(now.date()).toLatin1(), time = Eds_Time(now.time()).toLatin1();
    const std::string_view maker = Maker_Web_Site;
    out.Section("FileInfo");
    out.Line("FileName", "EtherCAT_Master_CANopen.eds");
    out.Line("FileVersion", "1");
    out.Line("FileRevision", "0");
    out.Line("EDSVersion", "4.0");
    out.Line("Description", Product_Description);
    out.Line("CreationTime", time.toStdString());
    out.Line("CreationDate", date.toStdString());
    out.Line("CreatedBy", maker);
    out.Line("ModificationTime", time.toStdString());
    out.Line("ModificationDate", date.toStdString());
    out.Line("ModifiedBy", maker);
    out.End();
}

void Device_Info(Eds_Lines &out, const TEds_Tables &t)
{
    out.Section("DeviceInfo");
    out.Line("VendorName", Maker_Web_Site);
    out.Line("VendorNumber", "0x00");
    out.Line("ProductName", Product_Description);
    out.Line("ProductNumber", "K90");
    out.Line("RevisionNumber", "0x0");
    out.Line("OrderCode", Device_Code);
    // Each pair writes one line such as "BaudRate_10=1"; 800 is written as 0.
    for (const auto &[rate, supported] : {std::pair{10u, 1u}, {20u, 1u}, {50u, 1u}, {125u, 1u}, {250u, 1u},
                                          {500u, 1u}, {800u, 0u}, {1000u, 1u}}) {
        out.Text("BaudRate_");
        out.Number(rate);
        // The key is empty because "BaudRate_" and the rate were already written as its start.
        out.Line_Number("", supported);
    }
    for (const char *key : {"DynamicChannelsSupported", "GroupMessaging", "LSS_Supported", "Granularity"})
        out.Line(key, "0");
    out.Line("SimpleBootUpSlave", "1");
    out.Line("SimpleBootUpMaster", "0");
    out.Line_Number("NrOfRXPDO", unsigned(t.Receive.size()));
    out.Line_Number("NrOfTXPDO", unsigned(t.Transmit.size()));
    out.End();
}

// "k=0xINDEX"
void Object_List_Line(Eds_Lines &out, unsigned k, unsigned index)
{
    // Writes, for example, "3=0x1008" for the third fixed object.
    out.Number(k);
    out.Line_Hex("", index, 4);
}

void Object_Lists(Eds_Lines &out, const TEds_Tables &t)
{
    out.Section("Comments");
    out.Line("Lines", "0");
    out.End();
    out.Section("DummyUsage");
    for (unsigned i = 1; i <= 7; ++i) {
        out.Text("Dummy000");
        out.Number(i);
        out.Line("", "0");
    }
    out.End();
    out.Section("MandatoryObjects");
    out.Line("SupportedObjects", "3");
    out.Line("1", "0x1000");
    out.Line("2", "0x1001");
    out.Line("3", "0x1018");
    out.End();

    const unsigned nRx = unsigned(t.Receive.size()), nTx = unsigned(t.Transmit.size());
    out.Section("OptionalObjects");
    // Eight fixed objects plus three per PDO (communication, mapping, data array). With 2 receive
    // and 1 transmit PDOs that is 17, the number of lines the loops below write.
    out.Line_Number("SupportedObjects", 8 + 3 * nRx + 3 * nTx);
    unsigned k = 0;
    for (unsigned fixed : {0x1005u, 0x1006u, 0x1008u, 0x1014u, 0x1016u, 0x1017u, 0x1029u, 0x1280u})
        Object_List_Line(out, ++k, fixed);
    // The order of these ranges is the order of their numbered lines; k continues from 8.
    for (const auto &[base, n] : {std::pair{0x1400u, nRx}, {0x1600u, nRx}, {0x1800u, nTx}, {0x1A00u, nTx},
                                  {0x7000u, nRx}, {0x7050u, nTx}})
        for (unsigned i = 0; i < n; ++i) Object_List_Line(out, ++k, base + i);
    out.End();

    out.Section("ManufacturerObjects");
    out.Line_Number("SupportedObjects", unsigned(t.Server.size()));
    k = 0;
    // Indices appear in the order they first appeared in the server file.
    for (const SDO_Index &r : t.Server) Object_List_Line(out, ++k, r.Index);
    out.End();
}

void Fixed_Objects(Eds_Lines &out)
{
    out.Variable(0x1000, Object_Only, "Device Type", "0x0007", "const", "0x000101A4");
    out.Variable(0x1001, Object_Only, "Error Register", "0x0005", "ro", "0x00");
    out.Variable(0x1005, Object_Only, "COB-ID SYNC", "0x0007", "rw", "0x80000080");
    out.Variable(0x1006, Object_Only, "Communication Cycle Period", "0x0007", "rw", "0x00000000");
    out.Variable(0x1008, Object_Only, "Manufacturer Device Name", "0x0009", "const", "s1");
    out.Variable(0x1014, Object_Only, "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80");
    // Arrays and records get a Header section before their sub-index sections, and SubNumber
    // counts those sub-indices.
    out.Header(0x1016, 3, "Heartbeat Consumer Entries", 0, "0x08");
    out.Variable(0x1016, 0, "Number of Entries", "0x0005", "ro", "0x02");
    out.Variable(0x1016, 1, "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000");
    out.Variable(0x1016, 2, "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000");
    out.Variable(0x1017, Object_Only, "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8");
    out.Header(0x1018, 5, "Identity Object", 0, "0x09");
    out.Variable(0x1018, 0, "number of entries", "0x0005", "ro", "0x4");
    // An empty value leaves out the DefaultValue line.
    out.Variable(0x1018, 1, "Vendor Id", "0x0007", "ro", {});
    out.Variable(0x1018, 2, "Product Code", "0x0007", "ro", {});
    out.Variable(0x1018, 3, "Revision number", "0x0007", "ro", {});
    out.Variable(0x1018, 4, "Serial number", "0x0007", "ro", {});
    out.Header(0x1029, 2, "Error Behaviour", 0, "0x08");
    out.Variable(0x1029, 0, "Number of Entries", "0x0005", "ro", "1");
    out.Variable(0x1029, 1, "Communication Error", "0x0005", "rw", "0x0");
    out.Header(0x1280, 4, "Client SDO Parameter 1", 0, "0x09");
    out.Variable(0x1280, 0, "Number of Entries", "0x0005", "ro", "0x03");
    out.Variable(0x1280, 1, "COB-ID Client -> Server", "0x0007", "rw", {});
    out.Variable(0x1280, 2, "COB-ID Server -> Client", "0x0007", "rw", {});
    out.Variable(0x1280, 3, "Node ID of the SDO Server", "0x0005", "rw", {});
}

void Communication_Parameters(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base,
                              std::string_view name)
{
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n;
        // The first receive entry becomes object 0x1400, "Receive PDO Communication Parameter 1",
        // with its COB-ID as eight hex digits, e.g. 0x00000201 for 0x201.
        out.Header(index, 4, name, n + 1, "0x09");
        out.Variable(index, 0, "Number of Entries", "0x0005", "ro", "0x03");
        out.Hex_Variable(index, 1, "COB-ID", "0x0007", "rw", list[n].Cob_Id, 8);
        out.Variable(index, 2, "Transmission Type", "0x0005", "rw", "0xFE");
        out.Variable(index, 3, "Inhibit Time", "0x0006", "rw", "0x0");
    }
}

// receive: the name carries no number.
void Mappings(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base, unsigned data, bool transmit)
{
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n, d = unsigned(list[n].Dimension);
        // Receive mapping names have no trailing space and, with number 0, no number; transmit
        // names get n + 1.
        out.Header(index, d + 1, transmit ? "Transmit PDO Mapping Parameter " : "Receive PDO Mapping Parameter",
                   transmit ? n + 1 : 0, "0x09");
        // Sub-index 0 holds the dimension, so a PDO of dimension 0 has only that sub-index.
        out.Hex_Variable(index, 0, "Number of Entries", "0x0005", "ro", d, 2);
        for (unsigned j = 1; j <= d; ++j) {
            // The mapping word: data-array object, sub-index, 8 bits.
            out.Sub_Section(index, j);
            out.Key("ParameterName");
            out.Text("Mapping Entry ");
            out.Number(j);
            // The entry's remaining lines are one literal, so the many mapping entries build no
            // strings.
            out.Text("\r\nObjectType=0x07\r\nDataType=0x0007\r\nAccessType=ro\r\nDefaultValue=0x");
            // For receive entry 0, sub 3, data object 0x7000, sub 03 and length 08 make
            // DefaultValue 0x70000308, which points at the matching sub-index of the array that
            // Data_Arrays writes.
            out.Hex(data + n, 4);
            out.Hex(j, 2);
            out.Text("08\r\nPDOMapping=0\r\n\r\n");
        }
    }
}

void Data_Arrays(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base, bool transmit)
{
    // The name comes from the same position n that gives the index, so all of entry n's
    // sub-indices share one name prefix.
    const auto &names = transmit ? Transmit_Names : Receive_Names;
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n, d = unsigned(list[n].Dimension);
        out.Header(index, d + 1, transmit ? "TPDO" : "RPDO", n + 1, "0x08");
        // Number of Entries is rw for transmit arrays and ro for receive ones.
        out.Hex_Variable(index, 0, "Number of Entries", "0x0005", transmit ? "rw" : "ro", d, 2);
        for (unsigned j = 1; j <= d; ++j) {
            out.Sub_Section(index, j);
            out.Key("ParameterName");
            out.Text(names[n]);
            out.Number(j);
            out.Text(transmit ? "\r\nObjectType=0x07\r\nDataType=0x0005\r\nAccessType=rwr\r\nDefaultValue=0x00"
                                "\r\nPDOMapping=1\r\n\r\n"
                              : "\r\nObjectType=0x07\r\nDataType=0x0005\r\nAccessType=rww\r\nDefaultValue=0x00"
                                "\r\nPDOMapping=1\r\n\r\n");
        }
    }
}

// The lines of a manufacturer sub-index up to its access type, by the size
// of its value: 1, 2 or 4 bytes (anything else as 4). Written as one piece:
// the server table makes thousands of them.
std::string_view Application_Variable_Lines(unsigned bytes)
{
#define QX_EDS_VARIABLE(type, low, high)                                                                      \
    "ParameterName=Application Variable\r\nObjectType=0x7\r\nDataType=" type "\r\nLowLimit=" low            \
    "\r\nHighLimit=" high "\r\nDefaultValue=" low "\r\nAccessType="
    // The macro joins each piece into one compile-time literal; the caller appends "ro" or "rw"
    // and the closing lines.
    static constexpr std::string_view one = QX_EDS_VARIABLE("0x0005", "0x00", "0xFF");
    static constexpr std::string_view two = QX_EDS_VARIABLE("0x0006", "0x0000", "0xFFFF");
    static constexpr std::string_view four = QX_EDS_VARIABLE("0x0007", "0x00000000", "0xFFFFFFFF");
#undef QX_EDS_VARIABLE
    // Sizes other than 1 and 2 take the four-byte lines.
    return bytes == 1 ? one : bytes == 2 ? two : four;
}

void Manufacturer_Objects(Eds_Lines &out, const std::vector<SDO_Index> &server)
{
    for (const SDO_Index &r : server) {
        if (r.Sub_Indexs.empty()) continue;
        // The first entry is the smallest because of the sort in Read_Server_File.
        const bool hasZero = r.Sub_Indexs.front().Sub == 0;
        out.Object_Section(r.Index);
        // When the table has no sub 0, one is made up and SubNumber counts it. Subs 1, 2 and 5
        // give SubNumber 4 and a sub 0 with DefaultValue 0x05.
        out.Line_Number("SubNumber", unsigned(r.Sub_Indexs.size() + (hasZero ? 0 : 1)));
        out.Line("ParameterName", "App Vars");
        out.Line("ObjectType", "0x9");
        out.End();
        if (!hasZero) {
            out.Sub_Section(r.Index, 0);
            out.Line("ParameterName", "Largest Sub-Index supported");
            out.Line("ObjectType", "0x7");
            out.Line("DataType", "0x0005");
            out.Line("AccessType", "ro");
            // The largest sub-index is the sorted list's last entry.
            out.Line_Hex("DefaultValue", r.Sub_Indexs.back().Sub, 2);
            out.Line("PDOMapping", "0");
            out.End();
        }
        for (const SDO_Sub_Type &s : r.Sub_Indexs) {
            out.Sub_Section(r.Index, s.Sub);
            out.Text(Application_Variable_Lines(s.Quantity));
            // Readonly is false when any row of this sub-index came from the write section.
            out.Text(s.Readonly ? "ro" : "rw");
            out.Text("\r\nPDOMapping=0\r\n\r\n");
        }
    }
}

} // namespace

bool Read_Eds_Tables(const QString &pdoFile, const QString &sdoServerFile, TEds_Tables &tables, QString *error)
{
    tables = {};
    // The tables start empty, and the server file is read only after the PDO file succeeds. On
    // failure the tables may hold part of what was read.
    return Read_Pdo_File(pdoFile, tables, error) && Read_Server_File(sdoServerFile, tables, error);
}

QString Eds_Date(const QDate &date) { return date.toString(QStringLiteral("MM-dd-yyyy")); }

QString Eds_Time(const QTime &time)
{
    const int h = time.hour();
    // Shown on a 12-hour clock: 13:05 gives "01:05 PM" and 12:30 gives "12:30 PM".
    const int shown = h > 12 ? h - 12 : h;
    return QStringLiteral("%1:%2%3")
        .arg(shown, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(h >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

QByteArray Eds_Text(const TEds_Tables &t, const QDateTime &now)
{
    // The section order below keeps every object section after the lists that count it.
    Eds_Lines out(Expected_Bytes(t));
    File_Info(out, now);
    Device_Info(out, t);
    Object_Lists(out, t);
    Fixed_Objects(out);
    Communication_Parameters(out, t.Receive, 0x1400, "Receive PDO Communication Parameter ");
    Mappings(out, t.Receive, 0x1600, 0x7000, false);
    Communication_Parameters(out, t.Transmit, 0x1800, "Transmit PDO Communication Parameter ");
    Mappings(out, t.Transmit, 0x1A00, 0x7050, true);
    Data_Arrays(out, t.Receive, 0x7000, false);
    Data_Arrays(out, t.Transmit, 0x7050, true);
    Manufacturer_Objects(out, t.Server);
    // A final empty line ends the file.
    out.End();
    return out.Take();
}

QString With_Eds_Extension(const QString &fileName)
{
    // "out" becomes "out.eds"; a name with any suffix, such as "out.txt", is kept as is.
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".eds") : fileName;
}

bool Export_EDS(const QString &projectFolder, const QString &outFile, const QDateTime &now, QString *error)
{
    const TProject_Files files = Project_Files_For(projectFolder);
    TEds_Tables tables;
    // Nothing is written when either table fails to read, so an existing output file stays as it
    // was.
    if (!Read_Eds_Tables(files.PDO, files.SDO_Server, tables, error)) return false;
    return Write_File_Atomic(outFile, Eds_Text(tables, now), error);
}

} // namespace qx::eds
