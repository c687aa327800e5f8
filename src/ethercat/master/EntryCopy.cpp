/*
 * Decides whether one EtherCAT_Device entry can be built from an ESI copy. Entry_ESI_Copy checks
 * that ESI_FileName is a plain name, parses Device_Index and searches esiFolder for the file,
 * stopping at the first failure with an empty path and a reason. Left_Out_Warning runs that same
 * check against the ESI_Files folder beside the given file and turns any reason into a warning
 * text.
 */
#include "ethercat/master/EntryCopy.h"

#include "common/ProjectLayout.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "ethercat/esi/EsiFilePath.h"
#include "ethercat/master/EtherCATMasterNames.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

QString Entry_ESI_Copy(pugi::xml_node entry, const QString &esiFolder, std::int32_t &deviceIndex, QString *why)
{
    const QString name = Xml_Element_Text(entry.child(master_xml::ESI_FileName));
    if (!Is_Plain_File_Name(name)) {
        if (why) *why = QStringLiteral("ESI_FileName '%1' is not a plain file name").arg(name);
        return {};
    }
    // value_or(-1) turns an unparsable text into the negative case, so "abc" and "-3" are both
    // refused with the same message.
    deviceIndex = Xml_Integer(Xml_Whole_Text(entry.child(master_xml::Device_Index))).value_or(-1);
    if (deviceIndex < 0) {
        if (why)
            *why = QStringLiteral("Device_Index '%1' is not a device number")
                       .arg(Xml_Element_Text(entry.child(master_xml::Device_Index)));
        return {};
    }
    const QString path = Find_File_Below(esiFolder, name);
    if (path.isEmpty() && why) *why = QStringLiteral("ESI copy %1 not found").arg(esiFolder + name);
    return path;
}

QString Left_Out_Warning(const QString &path, pugi::xml_node entry, int number)
{
    std::int32_t device = -1;
    QString why;
    // Only the path decides here; the device number that comes out is not used.
    if (!Entry_ESI_Copy(entry, ESI_Files_Path(QFileInfo(path).absolutePath()), device, &why).isEmpty()) return {};
    const QString name = Xml_Element_Text(entry.child(master_xml::Device_Name));
    return QStringLiteral("%1: slave %2%3: %4; the images carry it, but the EtherCAT master dialog leaves it out, "
                          "and its next OK drops it from the file")
        .arg(QDir::toNativeSeparators(path))
        .arg(number)
        .arg(name.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(name), why);
}

} // namespace qx
