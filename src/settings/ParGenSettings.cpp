/*
 * Reads and writes the communication settings file as XML through pugixml. Load_ParGen starts from
 * the record's defaults and lets ParGen_Reader overwrite each field whose element it finds by
 * name, so the order of elements in the file does not matter. ParGen_Xml writes the elements in a
 * fixed order, and Save_ParGen replaces the whole file with those bytes. Keep_Unreadable_Copy puts
 * the bytes of a file that failed to load beside it, so that saving over it loses nothing.
 */
#include "settings/ParGenSettings.h"

#include "common/AtomicFile.h"
#include "common/IntegerText.h"
#include "common/ProductInfo.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "common/XmlWriter.h"
#include "settings/ParGenNames.h"

#include <QDir>
#include <QFile>

namespace qx {
namespace px = pargen_xml;

namespace {

// Looks up the children of the root element by name. Each method leaves its target untouched when
// the element is absent or holds elements, so the default the caller passes in survives.
class ParGen_Reader {
public:
    explicit ParGen_Reader(pugi::xml_node root) : m_root(root) {}

    // An element holding elements has no text to take: the default stands.
    void Text(const char *name, QString &value) const
    {
        const pugi::xml_node e = m_root.child(name);
        if (!e || e.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) return;
        value = Xml_Element_Text(e);
        // A present but empty element comes back non-null, so Flag and Index can tell it from a
        // missing one: an empty DHCP element turns the flag off, while a missing one keeps the
        // default.
        if (value.isNull()) value = QLatin1String("");
    }

    void Flag(const char *name, bool &value) const
    {
        QString text;
        Text(name, text);
        // Only the exact text "1" turns the flag on; "true", " 1" or an empty element all give
        // false.
        if (!text.isNull()) value = text == QLatin1String("1");
    }

    void Octets(px::Octet_Names &names, Octet_Texts &values) const
    {
        for (int i = 0; i < 4; ++i) Text(names[i], values[std::size_t(i)]);
    }

    void Index(const char *name, int &value) const
    {
        QString text;
        Text(name, text);
        // Text that StrToIntDef cannot take as an integer falls back to 5, which is also the
        // field's default.
        if (!text.isNull()) value = StrToIntDef(text, 5);
    }

private:
    pugi::xml_node m_root;
};

void Put_Octets(TXml_Writer &w, px::Octet_Names &names, const Octet_Texts &values)
{
    // Writes the four elements in index order, 0 to 3, with each text as it stands.
    for (int i = 0; i < 4; ++i) w.Put(names[i], values[std::size_t(i)]);
}

} // namespace

TParGen_Load Load_ParGen(const QString &path)
{
    TParGen_Load load;
    pugi::xml_document doc;
    // False means the file exists but could not be loaded: load.error is set and the defaults are
    // returned. A missing file passes with exists left false, and the next line returns the
    // defaults without an error.
    if (!Load_Xml_File_If_Exists(path, doc, &load.exists, &load.error, Xml_Element_Text_Options, Xml_Small_File_Max_Bytes))
        return load;
    if (!load.exists) return load;
    const ParGen_Reader in(Root_Element(doc));
    TParGen_Settings &s = load.settings;
    // Eth_Conn_DHCP_WiFi is not read, so DHCP_WiFi always stays false after a load, although
    // ParGen_Xml writes it.
    in.Text(px::Eth_Conn_Device_Name, s.Device_Name);
    in.Flag(px::Eth_Conn_DHCP_Cable, s.DHCP_Cable);
    in.Flag(px::Eth_Conn_Enable_DNS, s.Enable_DNS);
    in.Octets(px::Primary_DNS, s.Primary_DNS);
    in.Octets(px::Secondary_DNS, s.Secondary_DNS);
    in.Text(px::CANopen_IDDev, s.ID_Device);
    in.Index(px::CANopen_BAUDRATE, s.Baudrate_Index);
    in.Flag(px::CANopen_Set_Operational, s.Set_Operational);
    in.Flag(px::CANopen_Network_Start, s.Network_Start);
    in.Text(px::CANopen_Delay, s.Delay);
    in.Text(px::CANopen_SDO_TimeOut, s.SDO_Timeout);
    in.Octets(px::IP_Address, s.IP);
    in.Octets(px::Subnet_Mask, s.Mask);
    in.Octets(px::Gateway, s.Gateway);
    in.Flag(px::Ethernet_EN_GAT, s.Enable_Gateway);
    return load;
}

QByteArray ParGen_Xml(const TParGen_Settings &s)
{
    TXml_Writer w;
    // The order of the calls below is the order of the elements in the file, which is why the
    // writer is not driven by a table shared with the reader.
    w.Open(px::Par_Gen);
    w.Put(px::Eth_Conn_Device_Name, s.Device_Name);
    w.Put_Flag(px::Eth_Conn_DHCP_Cable, s.DHCP_Cable);
    w.Put_Flag(px::Eth_Conn_DHCP_WiFi, s.DHCP_WiFi);
    w.Put_Flag(px::Eth_Conn_Enable_DNS, s.Enable_DNS);
    Put_Octets(w, px::Primary_DNS, s.Primary_DNS);
    Put_Octets(w, px::Secondary_DNS, s.Secondary_DNS);
    w.Put(px::CANopen_IDDev, s.ID_Device);
    w.Put_Int(px::CANopen_BAUDRATE, s.Baudrate_Index);
    w.Put_Flag(px::CANopen_Set_Operational, s.Set_Operational);
    w.Put_Flag(px::CANopen_Network_Start, s.Network_Start);
    w.Put(px::CANopen_Delay, s.Delay);
    w.Put(px::CANopen_SDO_TimeOut, s.SDO_Timeout);
    Put_Octets(w, px::IP_Address, s.IP);
    Put_Octets(w, px::Subnet_Mask, s.Mask);
    Put_Octets(w, px::Gateway, s.Gateway);
    w.Put_Flag(px::Ethernet_EN_GAT, s.Enable_Gateway);
    w.Close(px::Par_Gen);
    // The version comment comes after the root is closed, so it sits outside Par_Gen.
    w.Comment(QString::fromLatin1(Software_Version_Comment));
    return w.Take();
}

bool Save_ParGen(const QString &path, const TParGen_Settings &settings, QString *error)
{
    // Builds the bytes first, so a failure inside Write_File_Atomic is the only way this returns
    // false.
    return Write_File_Atomic(path, ParGen_Xml(settings), error);
}

QString Unreadable_Copy_Path(const QString &path) { return path + QStringLiteral(".unreadable"); }

bool Keep_Unreadable_Copy(const QString &path, QString *error)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // A failed open also leaves an error set, so a missing or locked file is reported here and no
    // copy is written.
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": cannot be read: ") + file.errorString();
        return false;
    }
    // The copy is written only after a complete read, never from partial bytes.
    return Write_File_Atomic(Unreadable_Copy_Path(path), bytes, error);
}

} // namespace qx
