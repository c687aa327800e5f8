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
#include <iterator>
#include <string>

namespace qx::eds {
namespace {

constexpr std::size_t Pdo_Rows = 30; // the PDO grids' rows, and the name tables' length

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
    int number = 0;
    for (pugi::xml_node row = root.child(section.Name).first_child(); row; row = row.next_sibling())
        if (row.type() == pugi::node_element && !f(row, ++number)) return;
}

// A table file that exists but cannot be read is an error; a missing one has no rows.
bool Load_Table(const QString &file, pugi::xml_document &doc, QString *error)
{
    bool exists = false;
    return Load_Xml_File_If_Exists(file, doc, &exists, error, pugi::parse_default, Xml_Small_File_Max_Bytes);
}

void Read_Pdo_Section(pugi::xml_node root, const canopen::TTable_Section &section, std::vector<TPdo_Entry> &list)
{
    For_Rows(root, section, [&](pugi::xml_node row, int) {
        if (list.size() == Pdo_Rows) return false;
        TPdo_Entry e;
        // The COB-ID is a bit pattern: 0xFFFFFFFF reads as -1 and is a value.
        if (const auto cob = Xml_Integer(row.attribute(canopen_xml::COB_ID).value())) e.Cob_Id = std::uint32_t(*cob);
        // A mapping holds at most 255 entries; anything else is not a dimension.
        const auto d = Xml_Integer(row.attribute(canopen_xml::Dimension).value());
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
    Read_Pdo_Section(root, def.Sections[0], tables.Receive);
    Read_Pdo_Section(root, def.Sections[1], tables.Transmit);
    return true;
}

// A repeated index and sub-index is published once: with the size of its
// first row, and writable when any of its rows is a write row. A reader of
// the EDS refuses a file with two sections of one name.
void Add_Sub_Entry(std::vector<SDO_Index> &list, std::uint16_t index, SDO_Sub_Type sub)
{
    auto record = std::find_if(list.begin(), list.end(), [&](const SDO_Index &r) { return r.Index == index; });
    if (record == list.end()) record = list.insert(list.end(), SDO_Index{index, {}});
    auto same = std::find_if(record->Sub_Indexs.begin(), record->Sub_Indexs.end(),
                             [&](const SDO_Sub_Type &s) { return s.Sub == sub.Sub; });
    if (same == record->Sub_Indexs.end())
        record->Sub_Indexs.push_back(sub);
    else
        same->Readonly = same->Readonly && sub.Readonly;
}

// The range the table's OK allows in the column, when it checks one.
const canopen::TRow_Check *Range_Check(const canopen::TTable_Section &section, const char *attribute)
{
    const int col = canopen::Column_Of(section, attribute);
    for (const canopen::TRow_Check &c : section.Checks)
        if (c.Col == col && c.Kind == canopen::TRow_Check::Rule::Range) return &c;
    return nullptr;
}

bool Read_Server_Section(const QString &file, pugi::xml_node root, const canopen::TTable_Section &section,
                         bool readonly, std::vector<SDO_Index> &list, QString *error)
{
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
            const bool inRange = !v || !range || (*v >= range->Min && *v <= range->Max);
            if (!v || !inRange) {
                // Indices are shown as the tables write them, in hexadecimal.
                auto shown = [i](int n) {
                    return i == 0 ? QStringLiteral("0x") + QString::number(n, 16).toUpper() : QString::number(n);
                };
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
                return false;
            }
            values[i] = *v;
        }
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
    if (!Read_Server_Section(file, root, def.Sections[0], true, tables.Server, error)
        || !Read_Server_Section(file, root, def.Sections[1], false, tables.Server, error))
        return false;
    for (SDO_Index &r : tables.Server)
        std::stable_sort(r.Sub_Indexs.begin(), r.Sub_Indexs.end(),
                         [](const SDO_Sub_Type &a, const SDO_Sub_Type &b) { return a.Sub < b.Sub; });
    return true;
}

// v in upper-case hexadecimal, at least digits long.
// Texts are std::string: the short ones (numbers, section names) need no
// allocation, and the file has tens of thousands of them.
std::string Hex(unsigned v, int digits)
{
    char buf[16];
    int n = 0;
    do {
        buf[n++] = "0123456789ABCDEF"[v & 15u];
        v >>= 4;
    } while (v);
    while (n < digits) buf[n++] = '0';
    return std::string(std::make_reverse_iterator(buf + n), std::make_reverse_iterator(buf));
}

// The file as lines; sections end with an empty line.
class Eds_Lines {
public:
    void Section(QByteArrayView name)
    {
        m_text += '[';
        m_text.append(name.data(), std::size_t(name.size()));
        m_text += "]\r\n";
    }
    void Line(QByteArrayView key, QByteArrayView value)
    {
        m_text.append(key.data(), std::size_t(key.size()));
        m_text += '=';
        m_text.append(value.data(), std::size_t(value.size()));
        m_text += "\r\n";
    }
    void End() { m_text += "\r\n"; }
    QByteArray Bytes() const { return QByteArray(m_text.data(), qsizetype(m_text.size())); }

    // An array or record: SubNumber, ParameterName, ObjectType.
    void Header(const QByteArrayView section, int subNumber, const QByteArrayView name, const char *objectType)
    {
        Section(section);
        Line("SubNumber", std::to_string(subNumber));
        Line("ParameterName", name);
        Line("ObjectType", QByteArray(objectType));
        End();
    }
    // A plain object or a sub-index; no DefaultValue line when value is null.
    void Variable(const QByteArrayView section, const QByteArrayView name, const char *dataType, const char *access,
                  const QByteArrayView value, const char *pdoMapping = "0")
    {
        Section(section);
        Line("ParameterName", name);
        Line("ObjectType", "0x07");
        Line("DataType", QByteArray(dataType));
        Line("AccessType", QByteArray(access));
        if (!value.isNull()) Line("DefaultValue", value);
        Line("PDOMapping", QByteArray(pdoMapping));
        End();
    }

private:
    std::string m_text; // a plain buffer: the file has tens of thousands of short lines
};

std::string Object(unsigned index) { return Hex(index, 4); }
std::string Sub(unsigned index, unsigned sub) { return Hex(index, 4) + "sub" + Hex(sub, 1); }

void File_Info(Eds_Lines &out, const QDateTime &now)
{
    const QByteArray date = Eds_Date(now.date()).toLatin1(), time = Eds_Time(now.time()).toLatin1();
    const QByteArray maker = QByteArray(Maker_Web_Site);
    out.Section("FileInfo");
    out.Line("FileName", "EtherCAT_Master_CANopen.eds");
    out.Line("FileVersion", "1");
    out.Line("FileRevision", "0");
    out.Line("EDSVersion", "4.0");
    out.Line("Description", QByteArray(Product_Description));
    out.Line("CreationTime", time);
    out.Line("CreationDate", date);
    out.Line("CreatedBy", maker);
    out.Line("ModificationTime", time);
    out.Line("ModificationDate", date);
    out.Line("ModifiedBy", maker);
    out.End();
}

void Device_Info(Eds_Lines &out, const TEds_Tables &t)
{
    out.Section("DeviceInfo");
    out.Line("VendorName", QByteArray(Maker_Web_Site));
    out.Line("VendorNumber", "0x00");
    out.Line("ProductName", QByteArray(Product_Description));
    out.Line("ProductNumber", "K90");
    out.Line("RevisionNumber", "0x0");
    out.Line("OrderCode", QByteArray(Device_Code));
    for (const auto &[rate, supported] : {std::pair{10, 1}, {20, 1}, {50, 1}, {125, 1}, {250, 1}, {500, 1}, {800, 0},
                                          {1000, 1}})
        out.Line(std::string("BaudRate_") + std::to_string(rate), std::to_string(supported));
    for (const char *key : {"DynamicChannelsSupported", "GroupMessaging", "LSS_Supported", "Granularity"})
        out.Line(QByteArray(key), "0");
    out.Line("SimpleBootUpSlave", "1");
    out.Line("SimpleBootUpMaster", "0");
    out.Line("NrOfRXPDO", std::to_string(t.Receive.size()));
    out.Line("NrOfTXPDO", std::to_string(t.Transmit.size()));
    out.End();
}

void Object_Lists(Eds_Lines &out, const TEds_Tables &t)
{
    out.Section("Comments");
    out.Line("Lines", "0");
    out.End();
    out.Section("DummyUsage");
    for (int i = 1; i <= 7; ++i) out.Line(std::string("Dummy000") + std::to_string(i), "0");
    out.End();
    out.Section("MandatoryObjects");
    out.Line("SupportedObjects", "3");
    out.Line("1", "0x1000");
    out.Line("2", "0x1001");
    out.Line("3", "0x1018");
    out.End();

    const unsigned nRx = unsigned(t.Receive.size()), nTx = unsigned(t.Transmit.size());
    out.Section("OptionalObjects");
    out.Line("SupportedObjects", std::to_string(8 + 3 * nRx + 3 * nTx));
    int k = 0;
    for (unsigned fixed : {0x1005u, 0x1006u, 0x1008u, 0x1014u, 0x1016u, 0x1017u, 0x1029u, 0x1280u})
        out.Line(std::to_string(++k), std::string("0x") + Object(fixed));
    for (const auto &[base, n] : {std::pair{0x1400u, nRx}, {0x1600u, nRx}, {0x1800u, nTx}, {0x1A00u, nTx},
                                  {0x7000u, nRx}, {0x7050u, nTx}})
        for (unsigned i = 0; i < n; ++i) out.Line(std::to_string(++k), std::string("0x") + Object(base + i));
    out.End();

    out.Section("ManufacturerObjects");
    out.Line("SupportedObjects", std::to_string(t.Server.size()));
    k = 0;
    for (const SDO_Index &r : t.Server) out.Line(std::to_string(++k), std::string("0x") + Object(r.Index));
    out.End();
}

void Fixed_Objects(Eds_Lines &out)
{
    const QByteArray none; // no DefaultValue line
    out.Variable(Object(0x1000), "Device Type", "0x0007", "const", "0x000101A4");
    out.Variable(Object(0x1001), "Error Register", "0x0005", "ro", "0x00");
    out.Variable(Object(0x1005), "COB-ID SYNC", "0x0007", "rw", "0x80000080");
    out.Variable(Object(0x1006), "Communication Cycle Period", "0x0007", "rw",
                 "0x00000000");
    out.Variable(Object(0x1008), "Manufacturer Device Name", "0x0009", "const", "s1");
    out.Variable(Object(0x1014), "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80");
    out.Header(Object(0x1016), 3, "Heartbeat Consumer Entries", "0x08");
    out.Variable(Sub(0x1016, 0), "Number of Entries", "0x0005", "ro", "0x02");
    out.Variable(Sub(0x1016, 1), "Consumer Heartbeat Time 1", "0x0007", "rw",
                 "0x00000000");
    out.Variable(Sub(0x1016, 2), "Consumer Heartbeat Time 2", "0x0007", "rw",
                 "0x00000000");
    out.Variable(Object(0x1017), "Producer Heartbeat Time", "0x0006", "rw",
                 "0x000003E8");
    out.Header(Object(0x1018), 5, "Identity Object", "0x09");
    out.Variable(Sub(0x1018, 0), "number of entries", "0x0005", "ro", "0x4");
    out.Variable(Sub(0x1018, 1), "Vendor Id", "0x0007", "ro", none);
    out.Variable(Sub(0x1018, 2), "Product Code", "0x0007", "ro", none);
    out.Variable(Sub(0x1018, 3), "Revision number", "0x0007", "ro", none);
    out.Variable(Sub(0x1018, 4), "Serial number", "0x0007", "ro", none);
    out.Header(Object(0x1029), 2, "Error Behaviour", "0x08");
    out.Variable(Sub(0x1029, 0), "Number of Entries", "0x0005", "ro", "1");
    out.Variable(Sub(0x1029, 1), "Communication Error", "0x0005", "rw", "0x0");
    out.Header(Object(0x1280), 4, "Client SDO Parameter 1", "0x09");
    out.Variable(Sub(0x1280, 0), "Number of Entries", "0x0005", "ro", "0x03");
    out.Variable(Sub(0x1280, 1), "COB-ID Client -> Server", "0x0007", "rw", none);
    out.Variable(Sub(0x1280, 2), "COB-ID Server -> Client", "0x0007", "rw", none);
    out.Variable(Sub(0x1280, 3), "Node ID of the SDO Server", "0x0005", "rw", none);
}

void Communication_Parameters(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base,
                              const QByteArrayView name)
{
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n;
        out.Header(Object(index), 4, std::string(name.data(), std::size_t(name.size())) + std::to_string(n + 1), "0x09");
        out.Variable(Sub(index, 0), "Number of Entries", "0x0005", "ro", "0x03");
        out.Variable(Sub(index, 1), "COB-ID", "0x0007", "rw", std::string("0x") + Hex(list[n].Cob_Id, 8));
        out.Variable(Sub(index, 2), "Transmission Type", "0x0005", "rw", "0xFE");
        out.Variable(Sub(index, 3), "Inhibit Time", "0x0006", "rw", "0x0");
    }
}

// receive: the name carries no number.
void Mappings(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base, unsigned data, bool transmit)
{
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n, d = unsigned(list[n].Dimension);
        out.Header(Object(index), int(d + 1),
                   transmit ? std::string("Transmit PDO Mapping Parameter ") + std::to_string(n + 1)
                            : "Receive PDO Mapping Parameter",
                   "0x09");
        out.Variable(Sub(index, 0), "Number of Entries", "0x0005", "ro", std::string("0x") + Hex(d, 2));
        for (unsigned j = 1; j <= d; ++j)
            out.Variable(Sub(index, j), std::string("Mapping Entry ") + std::to_string(j), "0x0007", "ro",
                         std::string("0x") + Hex(data + n, 4) + Hex(j, 2) + "08");
    }
}

void Data_Arrays(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base, bool transmit)
{
    const auto &names = transmit ? Transmit_Names : Receive_Names;
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n, d = unsigned(list[n].Dimension);
        out.Header(Object(index), int(d + 1), std::string(transmit ? "TPDO" : "RPDO") + std::to_string(n + 1),
                   "0x08");
        out.Variable(Sub(index, 0), "Number of Entries", "0x0005", transmit ? "rw" : "ro",
                     std::string("0x") + Hex(d, 2));
        for (unsigned j = 1; j <= d; ++j)
            out.Variable(Sub(index, j), std::string(names[n]) + std::to_string(j), "0x0005",
                         transmit ? "rwr" : "rww", "0x00", "1");
    }
}

void Manufacturer_Objects(Eds_Lines &out, const std::vector<SDO_Index> &server)
{
    for (const SDO_Index &r : server) {
        if (r.Sub_Indexs.empty()) continue;
        const bool hasZero = r.Sub_Indexs.front().Sub == 0;
        out.Section(Object(r.Index));
        out.Line("SubNumber", std::to_string(r.Sub_Indexs.size() + (hasZero ? 0 : 1)));
        out.Line("ParameterName", "App Vars");
        out.Line("ObjectType", "0x9");
        out.End();
        if (!hasZero) {
            out.Section(Sub(r.Index, 0));
            out.Line("ParameterName", "Largest Sub-Index supported");
            out.Line("ObjectType", "0x7");
            out.Line("DataType", "0x0005");
            out.Line("AccessType", "ro");
            out.Line("DefaultValue", std::string("0x") + Hex(r.Sub_Indexs.back().Sub, 2));
            out.Line("PDOMapping", "0");
            out.End();
        }
        for (const SDO_Sub_Type &s : r.Sub_Indexs) {
            const int width = s.Quantity == 1 ? 2 : s.Quantity == 2 ? 4 : 8;
            const char *type = s.Quantity == 1 ? "0x0005" : s.Quantity == 2 ? "0x0006" : "0x0007";
            out.Section(Sub(r.Index, s.Sub));
            out.Line("ParameterName", "Application Variable");
            out.Line("ObjectType", "0x7");
            out.Line("DataType", QByteArray(type));
            out.Line("LowLimit", std::string("0x") + std::string(std::size_t(width), '0'));
            out.Line("HighLimit", std::string("0x") + std::string(std::size_t(width), 'F'));
            out.Line("DefaultValue", std::string("0x") + std::string(std::size_t(width), '0'));
            out.Line("AccessType", s.Readonly ? "ro" : "rw");
            out.Line("PDOMapping", "0");
            out.End();
        }
    }
}

} // namespace

bool Read_Eds_Tables(const QString &pdoFile, const QString &sdoServerFile, TEds_Tables &tables, QString *error)
{
    tables = {};
    return Read_Pdo_File(pdoFile, tables, error) && Read_Server_File(sdoServerFile, tables, error);
}

QString Eds_Date(const QDate &date) { return date.toString(QStringLiteral("MM-dd-yyyy")); }

QString Eds_Time(const QTime &time)
{
    const int h = time.hour();
    const int shown = h > 12 ? h - 12 : h;
    return QStringLiteral("%1:%2%3")
        .arg(shown, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(h >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

QByteArray Eds_Text(const TEds_Tables &t, const QDateTime &now)
{
    Eds_Lines out;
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
    out.End();
    return out.Bytes();
}

QString With_Eds_Extension(const QString &fileName)
{
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".eds") : fileName;
}

bool Export_EDS(const QString &projectFolder, const QString &outFile, const QDateTime &now, QString *error)
{
    const TProject_Files files = Project_Files_For(projectFolder);
    TEds_Tables tables;
    if (!Read_Eds_Tables(files.PDO, files.SDO_Server, tables, error)) return false;
    return Write_File_Atomic(outFile, Eds_Text(tables, now), error);
}

} // namespace qx::eds
