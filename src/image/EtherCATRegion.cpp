#include "image/EtherCATRegion.h"

#include "ethercat/master/UnplacedEntries.h"

#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "ethercat/master/EntryCopy.h"
#include "image/EtherCATEmit.h"
#include "image/EtherCATLayout.h"
#include "image/EtherCATSlaveReader.h"
#include "image/ImageLayout.h"

#include <QDir>
#include <cstring>

namespace qx::image {
namespace {

constexpr std::uint64_t Bank2_End = std::uint64_t(Bank2_Device_Address) + Bank2_Max_Size;

int Count_Enabled(pugi::xml_node list)
{
    int n = 0;
    for (pugi::xml_node s = list.first_child(); s; s = s.next_sibling())
        if (s.type() == pugi::node_element && Is_Enabled_Slave(s)) ++n;
    return n;
}

// The configuration dialog takes every Enable but "False" as on, the image
// only "True": a hand-edited "true" shows a slave the device never sees.
QStringList Unclear_Enable_Warnings(const QString &path, pugi::xml_node list)
{
    QStringList warnings;
    int k = 0;
    for (pugi::xml_node s = list.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element) continue;
        ++k;
        const Xml_Whole_Text enable(s.child("Enable"));
        if (std::strcmp(enable, "True") == 0 || std::strcmp(enable, "False") == 0) continue;
        warnings.append(QStringLiteral("%1: slave %2 (%3): Enable is \"%4\", neither True nor False; the slave is "
                                       "left out of the images")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(k)
                            .arg(Xml_Element_Text(s.child("Device_Name")), Xml_To_QString(enable)));
    }
    return warnings;
}

// Slaves the images carry but the configuration dialog would drop (its ESI
// copy is gone, its name unsafe): the next OK there loses them without a word.
QStringList Left_Out_Warnings(const QString &path, pugi::xml_node list)
{
    QStringList warnings;
    int k = 0;
    for (pugi::xml_node s = list.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element) continue;
        ++k;
        if (!Is_Enabled_Slave(s)) continue;
        if (const QString w = Left_Out_Warning(path, s, k); !w.isEmpty()) warnings.append(w);
    }
    return warnings;
}

QString Slave_Name(pugi::xml_node slave, int k)
{
    const QString name = Xml_Element_Text(slave.child("Device_Name"));
    return QStringLiteral("enabled slave %1").arg(k + 1)
           + (name.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(name));
}

bool Too_Large(const QString &path, std::uint32_t start, std::uint64_t running, const QString &where,
               Image_Error *error)
{
    if (error)
        *error = EtherCAT_Region_Too_Large(path, qint64(running - start), qint64(Bank2_End - start), where);
    return false;
}

// Reads and places the enabled slaves one by one, so that a file asking for
// more than bank 2 holds stops at the first slave past the end.
bool Lay_Out(const QString &path, pugi::xml_node list, std::uint32_t start, int n,
             std::vector<TEtherCAT_Master_Device> &slaves, std::uint64_t &running, Image_Error *error)
{
    running = After_Slave_Records(start, std::uint64_t(n));
    if (running > Bank2_End) return Too_Large(path, start, running, QStringLiteral("%1 enabled slaves").arg(n), error);
    slaves.reserve(std::size_t(n));
    for (pugi::xml_node s = list.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element || !Is_Enabled_Slave(s)) continue;
        slaves.push_back(Read_EtherCAT_Slave(s));
        Place_Slave(slaves.back(), running);
        if (running > Bank2_End) return Too_Large(path, start, running, Slave_Name(s, int(slaves.size()) - 1), error);
    }
    return true;
}

} // namespace

bool Build_EtherCAT_Region(const QString &path, std::uint32_t start, EtherCAT_Region &region, Image_Error *error)
{
    region = EtherCAT_Region{};
    pugi::xml_document doc;
    bool exists = false;
    QString why;
    if (!Load_Xml_File_If_Exists(path, doc, &exists, &why, Xml_Element_Text_Options, EtherCAT_Master_Max_Bytes)) {
        if (error) *error = File_Error(path, why);
        return false;
    }
    if (!exists) {
        region.bytes = QByteArray(EtherCAT_Slave_Record_Size, '\0');
        return true;
    }
    const pugi::xml_node list = EtherCAT_Slave_List(doc);
    // Without it every slave would be left out of the image without a word.
    if (!list) {
        if (error) *error = Missing_Element(path, QStringLiteral("EtherCAT_Master/EtherCAT_List_Devices"));
        return false;
    }
    const int n = Count_Enabled(list);
    std::vector<TEtherCAT_Master_Device> slaves;
    std::uint64_t running = 0;
    if (!Lay_Out(path, list, start, n, slaves, running, error)) return false;
    region.bytes = Emit_EtherCAT_Region(slaves, qsizetype(running - start));
    region.enabled_slaves = std::uint32_t(n);
    region.warnings = Unclear_Enable_Warnings(path, list) + Left_Out_Warnings(path, list)
                      + Unplaced_Entry_Warnings(list, path);
    Q_ASSERT(std::uint64_t(region.bytes.size()) == running - start);
    return true;
}

} // namespace qx::image
