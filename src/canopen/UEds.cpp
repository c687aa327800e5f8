#include "canopen/UEds.h"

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

namespace qx::eds {
namespace {

constexpr std::size_t Pdo_Rows = 30; // the PDO grids' rows, and the name tables' length

constexpr std::array<const char *, Pdo_Rows> Receive_Names = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
constexpr std::array<const char *, Pdo_Rows> Transmit_Names = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

QString Attribute(pugi::xml_node row, const char *name) { return Xml_To_QString(row.attribute(name).value()); }

template <class F> void For_Rows(pugi::xml_node section, F &&f)
{
    int number = 0;
    for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling())
        if (row.type() == pugi::node_element && !f(row, ++number)) return;
}

// A file that exists but is not XML; a missing file is no error.
bool Load_Table_File(const QString &file, pugi::xml_document &doc, bool *exists, QString *error)
{
    return Load_Xml_File_If_Exists(file, doc, exists, error, pugi::parse_default, Xml_Small_File_Max_Bytes);
}

void Read_Pdo_Section(pugi::xml_node section, std::vector<TPdo_Entry> &list)
{
    For_Rows(section, [&](pugi::xml_node row, int) {
        if (list.size() == Pdo_Rows) return false;
        TPdo_Entry e;
        // The COB-ID is a bit pattern: 0xFFFFFFFF reads as -1 and is a value.
        if (const auto cob = Parse_Integer_Text(Attribute(row, "COB-ID"))) e.Cob_Id = std::uint32_t(*cob);
        // A mapping holds at most 255 entries; anything else is not a dimension.
        const auto d = Parse_Integer_Text(Attribute(row, "Dimension"));
        if (d && *d >= 0 && *d <= 255) e.Dimension = *d;
        list.push_back(e);
        return true;
    });
}

bool Read_Pdo_File(const QString &file, TEds_Tables &tables, QString *error)
{
    pugi::xml_document doc;
    bool exists = false;
    if (!Load_Table_File(file, doc, &exists, error)) return false;
    const pugi::xml_node root = Root_Element(doc);
    Read_Pdo_Section(root.child("Receive_PDO"), tables.Receive);
    Read_Pdo_Section(root.child("Transmit_PDO"), tables.Transmit);
    return true;
}

bool Read_Server_Section(const QString &file, pugi::xml_node section, const char *sectionName, bool readonly,
                         std::vector<SDO_Index> &list, QString *error)
{
    bool ok = true;
    For_Rows(section, [&](pugi::xml_node row, int number) {
        std::int32_t values[3] = {};
        const char *names[3] = {"Index", "SubIndex", "NByte"};
        for (int i = 0; i < 3; ++i) {
            const pugi::xml_attribute a = row.attribute(names[i]);
            const auto v = Parse_Integer_Text(Xml_To_QString(a.value()));
            if (!v) {
                const QString where = QStringLiteral("%1: section %2, row %3")
                                          .arg(QDir::toNativeSeparators(file), QLatin1String(sectionName))
                                          .arg(number);
                if (error)
                    *error = a ? where + QStringLiteral(": attribute \"%1\" is not a number: \"%2\"")
                                             .arg(QLatin1String(names[i]), Xml_To_QString(a.value()))
                               : where + QStringLiteral(": attribute \"%1\" is missing").arg(QLatin1String(names[i]));
                ok = false;
                return false;
            }
            values[i] = *v;
        }
        const auto index = std::uint16_t(values[0]);
        auto record = std::find_if(list.begin(), list.end(), [&](const SDO_Index &r) { return r.Index == index; });
        if (record == list.end()) record = list.insert(list.end(), SDO_Index{index, {}});
        record->Sub_Indexs.push_back({std::uint8_t(values[1]), std::uint8_t(values[2]), readonly});
        return true;
    });
    return ok;
}

bool Read_Server_File(const QString &file, TEds_Tables &tables, QString *error)
{
    pugi::xml_document doc;
    bool exists = false;
    if (!Load_Table_File(file, doc, &exists, error)) return false;
    const pugi::xml_node root = Root_Element(doc);
    if (!Read_Server_Section(file, root.child("SDO_Read"), "SDO_Read", true, tables.Server, error)
        || !Read_Server_Section(file, root.child("SDO_Write"), "SDO_Write", false, tables.Server, error))
        return false;
    for (SDO_Index &r : tables.Server)
        std::stable_sort(r.Sub_Indexs.begin(), r.Sub_Indexs.end(),
                         [](const SDO_Sub_Type &a, const SDO_Sub_Type &b) { return a.Sub < b.Sub; });
    return true;
}

QString Hex(unsigned v, int digits) { return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper(); }

// The file as lines; sections end with an empty line.
class Eds_Lines {
public:
    void Section(const QString &name) { m_text += u'[' + name + QStringLiteral("]\r\n"); }
    void Line(const QString &key, const QString &value) { m_text += key + u'=' + value + QStringLiteral("\r\n"); }
    void End() { m_text += QStringLiteral("\r\n"); }
    QByteArray Bytes() const { return m_text.toLatin1(); }

    // An array or record: SubNumber, ParameterName, ObjectType.
    void Header(const QString &section, int subNumber, const QString &name, const char *objectType)
    {
        Section(section);
        Line(QStringLiteral("SubNumber"), QString::number(subNumber));
        Line(QStringLiteral("ParameterName"), name);
        Line(QStringLiteral("ObjectType"), QLatin1String(objectType));
        End();
    }
    // A plain object or a sub-index; no DefaultValue line when value is null.
    void Variable(const QString &section, const QString &name, const char *dataType, const char *access,
                  const QString &value, const char *pdoMapping = "0")
    {
        Section(section);
        Line(QStringLiteral("ParameterName"), name);
        Line(QStringLiteral("ObjectType"), QStringLiteral("0x07"));
        Line(QStringLiteral("DataType"), QLatin1String(dataType));
        Line(QStringLiteral("AccessType"), QLatin1String(access));
        if (!value.isNull()) Line(QStringLiteral("DefaultValue"), value);
        Line(QStringLiteral("PDOMapping"), QLatin1String(pdoMapping));
        End();
    }

private:
    QString m_text;
};

QString Object(unsigned index) { return Hex(index, 4); }
QString Sub(unsigned index, unsigned sub) { return Hex(index, 4) + QStringLiteral("sub") + Hex(sub, 1); }

void File_Info(Eds_Lines &out, const QDateTime &now)
{
    const QString date = Eds_Date(now.date()), time = Eds_Time(now.time());
    const QString maker = QString::fromLatin1(Maker_Web_Site);
    out.Section(QStringLiteral("FileInfo"));
    out.Line(QStringLiteral("FileName"), QStringLiteral("EtherCAT_Master_CANopen.eds"));
    out.Line(QStringLiteral("FileVersion"), QStringLiteral("1"));
    out.Line(QStringLiteral("FileRevision"), QStringLiteral("0"));
    out.Line(QStringLiteral("EDSVersion"), QStringLiteral("4.0"));
    out.Line(QStringLiteral("Description"), QString::fromLatin1(Product_Description));
    out.Line(QStringLiteral("CreationTime"), time);
    out.Line(QStringLiteral("CreationDate"), date);
    out.Line(QStringLiteral("CreatedBy"), maker);
    out.Line(QStringLiteral("ModificationTime"), time);
    out.Line(QStringLiteral("ModificationDate"), date);
    out.Line(QStringLiteral("ModifiedBy"), maker);
    out.End();
}

void Device_Info(Eds_Lines &out, const TEds_Tables &t)
{
    out.Section(QStringLiteral("DeviceInfo"));
    out.Line(QStringLiteral("VendorName"), QString::fromLatin1(Maker_Web_Site));
    out.Line(QStringLiteral("VendorNumber"), QStringLiteral("0x00"));
    out.Line(QStringLiteral("ProductName"), QString::fromLatin1(Product_Description));
    out.Line(QStringLiteral("ProductNumber"), QStringLiteral("K90"));
    out.Line(QStringLiteral("RevisionNumber"), QStringLiteral("0x0"));
    out.Line(QStringLiteral("OrderCode"), QString::fromLatin1(Device_Code));
    for (const auto &[rate, supported] : {std::pair{10, 1}, {20, 1}, {50, 1}, {125, 1}, {250, 1}, {500, 1}, {800, 0},
                                          {1000, 1}})
        out.Line(QStringLiteral("BaudRate_%1").arg(rate), QString::number(supported));
    for (const char *key : {"DynamicChannelsSupported", "GroupMessaging", "LSS_Supported", "Granularity"})
        out.Line(QLatin1String(key), QStringLiteral("0"));
    out.Line(QStringLiteral("SimpleBootUpSlave"), QStringLiteral("1"));
    out.Line(QStringLiteral("SimpleBootUpMaster"), QStringLiteral("0"));
    out.Line(QStringLiteral("NrOfRXPDO"), QString::number(t.Receive.size()));
    out.Line(QStringLiteral("NrOfTXPDO"), QString::number(t.Transmit.size()));
    out.End();
}

void Object_Lists(Eds_Lines &out, const TEds_Tables &t)
{
    out.Section(QStringLiteral("Comments"));
    out.Line(QStringLiteral("Lines"), QStringLiteral("0"));
    out.End();
    out.Section(QStringLiteral("DummyUsage"));
    for (int i = 1; i <= 7; ++i) out.Line(QStringLiteral("Dummy%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("0"));
    out.End();
    out.Section(QStringLiteral("MandatoryObjects"));
    out.Line(QStringLiteral("SupportedObjects"), QStringLiteral("3"));
    out.Line(QStringLiteral("1"), QStringLiteral("0x1000"));
    out.Line(QStringLiteral("2"), QStringLiteral("0x1001"));
    out.Line(QStringLiteral("3"), QStringLiteral("0x1018"));
    out.End();

    const unsigned nRx = unsigned(t.Receive.size()), nTx = unsigned(t.Transmit.size());
    out.Section(QStringLiteral("OptionalObjects"));
    out.Line(QStringLiteral("SupportedObjects"), QString::number(8 + 3 * nRx + 3 * nTx));
    int k = 0;
    for (unsigned fixed : {0x1005u, 0x1006u, 0x1008u, 0x1014u, 0x1016u, 0x1017u, 0x1029u, 0x1280u})
        out.Line(QString::number(++k), QStringLiteral("0x") + Object(fixed));
    for (const auto &[base, n] : {std::pair{0x1400u, nRx}, {0x1600u, nRx}, {0x1800u, nTx}, {0x1A00u, nTx},
                                  {0x7000u, nRx}, {0x7050u, nTx}})
        for (unsigned i = 0; i < n; ++i) out.Line(QString::number(++k), QStringLiteral("0x") + Object(base + i));
    out.End();

    out.Section(QStringLiteral("ManufacturerObjects"));
    out.Line(QStringLiteral("SupportedObjects"), QString::number(t.Server.size()));
    k = 0;
    for (const SDO_Index &r : t.Server) out.Line(QString::number(++k), QStringLiteral("0x") + Object(r.Index));
    out.End();
}

void Fixed_Objects(Eds_Lines &out)
{
    const QString none; // no DefaultValue line
    out.Variable(Object(0x1000), QStringLiteral("Device Type"), "0x0007", "const", QStringLiteral("0x000101A4"));
    out.Variable(Object(0x1001), QStringLiteral("Error Register"), "0x0005", "ro", QStringLiteral("0x00"));
    out.Variable(Object(0x1005), QStringLiteral("COB-ID SYNC"), "0x0007", "rw", QStringLiteral("0x80000080"));
    out.Variable(Object(0x1006), QStringLiteral("Communication Cycle Period"), "0x0007", "rw",
                 QStringLiteral("0x00000000"));
    out.Variable(Object(0x1008), QStringLiteral("Manufacturer Device Name"), "0x0009", "const", QStringLiteral("s1"));
    out.Variable(Object(0x1014), QStringLiteral("COB-ID EMCY"), "0x0007", "ro", QStringLiteral("$NODEID+0x80"));
    out.Header(Object(0x1016), 3, QStringLiteral("Heartbeat Consumer Entries"), "0x08");
    out.Variable(Sub(0x1016, 0), QStringLiteral("Number of Entries"), "0x0005", "ro", QStringLiteral("0x02"));
    out.Variable(Sub(0x1016, 1), QStringLiteral("Consumer Heartbeat Time 1"), "0x0007", "rw",
                 QStringLiteral("0x00000000"));
    out.Variable(Sub(0x1016, 2), QStringLiteral("Consumer Heartbeat Time 2"), "0x0007", "rw",
                 QStringLiteral("0x00000000"));
    out.Variable(Object(0x1017), QStringLiteral("Producer Heartbeat Time"), "0x0006", "rw",
                 QStringLiteral("0x000003E8"));
    out.Header(Object(0x1018), 5, QStringLiteral("Identity Object"), "0x09");
    out.Variable(Sub(0x1018, 0), QStringLiteral("number of entries"), "0x0005", "ro", QStringLiteral("0x4"));
    out.Variable(Sub(0x1018, 1), QStringLiteral("Vendor Id"), "0x0007", "ro", none);
    out.Variable(Sub(0x1018, 2), QStringLiteral("Product Code"), "0x0007", "ro", none);
    out.Variable(Sub(0x1018, 3), QStringLiteral("Revision number"), "0x0007", "ro", none);
    out.Variable(Sub(0x1018, 4), QStringLiteral("Serial number"), "0x0007", "ro", none);
    out.Header(Object(0x1029), 2, QStringLiteral("Error Behaviour"), "0x08");
    out.Variable(Sub(0x1029, 0), QStringLiteral("Number of Entries"), "0x0005", "ro", QStringLiteral("1"));
    out.Variable(Sub(0x1029, 1), QStringLiteral("Communication Error"), "0x0005", "rw", QStringLiteral("0x0"));
    out.Header(Object(0x1280), 4, QStringLiteral("Client SDO Parameter 1"), "0x09");
    out.Variable(Sub(0x1280, 0), QStringLiteral("Number of Entries"), "0x0005", "ro", QStringLiteral("0x03"));
    out.Variable(Sub(0x1280, 1), QStringLiteral("COB-ID Client -> Server"), "0x0007", "rw", none);
    out.Variable(Sub(0x1280, 2), QStringLiteral("COB-ID Server -> Client"), "0x0007", "rw", none);
    out.Variable(Sub(0x1280, 3), QStringLiteral("Node ID of the SDO Server"), "0x0005", "rw", none);
}

void Communication_Parameters(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base,
                              const QString &name)
{
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n;
        out.Header(Object(index), 4, name + QString::number(n + 1), "0x09");
        out.Variable(Sub(index, 0), QStringLiteral("Number of Entries"), "0x0005", "ro", QStringLiteral("0x03"));
        out.Variable(Sub(index, 1), QStringLiteral("COB-ID"), "0x0007", "rw", QStringLiteral("0x") + Hex(list[n].Cob_Id, 8));
        out.Variable(Sub(index, 2), QStringLiteral("Transmission Type"), "0x0005", "rw", QStringLiteral("0xFE"));
        out.Variable(Sub(index, 3), QStringLiteral("Inhibit Time"), "0x0007", "rw", QStringLiteral("0x0"));
    }
}

// receive: the name carries no number.
void Mappings(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base, unsigned data, bool transmit)
{
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n, d = unsigned(list[n].Dimension);
        out.Header(Object(index), int(d + 1),
                   transmit ? QStringLiteral("Transmit PDO Mapping Parameter %1").arg(n + 1)
                            : QStringLiteral("Receive PDO Mapping Parameter"),
                   "0x09");
        out.Variable(Sub(index, 0), QStringLiteral("Number of Entries"), "0x0005", "ro", QStringLiteral("0x") + Hex(d, 2));
        for (unsigned j = 1; j <= d; ++j)
            out.Variable(Sub(index, j), QStringLiteral("Mapping Entry %1").arg(j), "0x0007", "ro",
                         QStringLiteral("0x") + Hex(data + n, 4) + Hex(j, 2) + QStringLiteral("08"));
    }
}

void Data_Arrays(Eds_Lines &out, const std::vector<TPdo_Entry> &list, unsigned base, bool transmit)
{
    const auto &names = transmit ? Transmit_Names : Receive_Names;
    for (unsigned n = 0; n < list.size(); ++n) {
        const unsigned index = base + n, d = unsigned(list[n].Dimension);
        out.Header(Object(index), int(d + 1), (transmit ? QStringLiteral("TPDO") : QStringLiteral("RPDO")) + QString::number(n + 1),
                   "0x08");
        out.Variable(Sub(index, 0), QStringLiteral("Number of Entries"), "0x0005", transmit ? "rw" : "ro",
                     QStringLiteral("0x") + Hex(d, 2));
        for (unsigned j = 1; j <= d; ++j)
            out.Variable(Sub(index, j), QLatin1String(names[n]) + QString::number(j), "0x0005",
                         transmit ? "rwr" : "rww", QStringLiteral("0x00"), "1");
    }
}

void Manufacturer_Objects(Eds_Lines &out, const std::vector<SDO_Index> &server)
{
    for (const SDO_Index &r : server) {
        if (r.Sub_Indexs.empty()) continue;
        const bool hasZero = r.Sub_Indexs.front().Sub == 0;
        out.Section(Object(r.Index));
        out.Line(QStringLiteral("SubNumber"), QString::number(r.Sub_Indexs.size() + (hasZero ? 0 : 1)));
        out.Line(QStringLiteral("ParameterName"), QStringLiteral("App Vars"));
        out.Line(QStringLiteral("ObjectType"), QStringLiteral("0x9"));
        out.End();
        if (!hasZero) {
            out.Section(Sub(r.Index, 0));
            out.Line(QStringLiteral("ParameterName"), QStringLiteral("Largest Sub-Index supported"));
            out.Line(QStringLiteral("ObjectType"), QStringLiteral("0x7"));
            out.Line(QStringLiteral("DataType"), QStringLiteral("0x0005"));
            out.Line(QStringLiteral("AccessType"), QStringLiteral("ro"));
            out.Line(QStringLiteral("DefaultValue"), QStringLiteral("0x") + Hex(r.Sub_Indexs.back().Sub, 2));
            out.Line(QStringLiteral("PDOMapping"), QStringLiteral("0"));
            out.End();
        }
        for (const SDO_Sub_Type &s : r.Sub_Indexs) {
            const int width = s.Quantity == 1 ? 2 : s.Quantity == 2 ? 4 : 8;
            const char *type = s.Quantity == 1 ? "0x0005" : s.Quantity == 2 ? "0x0006" : "0x0007";
            out.Section(Sub(r.Index, s.Sub));
            out.Line(QStringLiteral("ParameterName"), QStringLiteral("Application Variable"));
            out.Line(QStringLiteral("ObjectType"), QStringLiteral("0x7"));
            out.Line(QStringLiteral("DataType"), QLatin1String(type));
            out.Line(QStringLiteral("LowLimit"), QStringLiteral("0x") + QString(width, u'0'));
            out.Line(QStringLiteral("HighLimit"), QStringLiteral("0x") + QString(width, u'F'));
            out.Line(QStringLiteral("DefaultValue"), QStringLiteral("0x") + QString(width, u'0'));
            out.Line(QStringLiteral("AccessType"), s.Readonly ? QStringLiteral("ro") : QStringLiteral("rw"));
            out.Line(QStringLiteral("PDOMapping"), QStringLiteral("0"));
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
    Communication_Parameters(out, t.Receive, 0x1400, QStringLiteral("Receive PDO Communication Parameter "));
    Mappings(out, t.Receive, 0x1600, 0x7000, false);
    Communication_Parameters(out, t.Transmit, 0x1800, QStringLiteral("Transmit PDO Communication Parameter "));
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
