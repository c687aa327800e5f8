/*
 * Reads the stored master XML and, for each enabled slave, counts the process-data entries whose
 * Position text is not an integer, giving one warning text per slave that has any. The path
 * overload loads the file and hands the device-list node to the node overload. Both walk only
 * element children, so comments and text nodes neither count as entries nor shift the slave
 * numbers.
 */
#include "ethercat/master/UnplacedEntries.h"

#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "ethercat/master/EtherCATMasterNames.h"

#include <QDir>
#include <cstring>

namespace qx {
namespace {

template <typename Visit>
void For_Each_Element(pugi::xml_node parent, Visit visit)
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) visit(n);
}

// Entries of one process-data list (ProcessData_List_Input or _Output)
// whose Position the image cannot read as a number.
int Count_Unplaced(pugi::xml_node list)
{
    int n = 0;
    For_Each_Element(list, [&](pugi::xml_node pdo) {
        For_Each_Element(pdo.child(master_xml::Entry_List), [&](pugi::xml_node entry) {
            // An entry counts as unplaced whenever Xml_Integer yields nothing for its Position
            // text.
            if (!Xml_Integer(Xml_Whole_Text(entry.child(master_xml::Position)))) ++n;
        });
    });
    return n;
}

QString Entries(int n, const char *direction)
{
    // Picks the singular for one entry: 1 gives "1 input entry", 3 gives "3 output entries".
    return QStringLiteral("%1 %2 entr%3").arg(n).arg(QLatin1String(direction), n == 1 ? QStringLiteral("y") : QStringLiteral("ies"));
}

} // namespace

QStringList Unplaced_Entry_Warnings(pugi::xml_node slaveList, const QString &path)
{
    QStringList warnings;
    int k = 0;
    For_Each_Element(slaveList, [&](pugi::xml_node slave) {
        // k counts every slave element, disabled ones too, so the numbers match places in the
        // list.
        ++k;
        // This is an exact byte comparison: any Enable text other than Enable_True, in any other
        // spelling, skips the slave.
        if (std::strcmp(Xml_Whole_Text(slave.child(master_xml::Enable)), master_xml::Enable_True) != 0) return;
        const int in = Count_Unplaced(slave.child(master_xml::ProcessData_List_Input));
        const int out = Count_Unplaced(slave.child(master_xml::ProcessData_List_Output));
        if (in == 0 && out == 0) return;
        QStringList what;
        if (in > 0) what.append(Entries(in, "input"));
        if (out > 0) what.append(Entries(out, "output"));
        // With in 2 and out 1 the text reads "2 input entries and 1 output entry have no
        // Position"; "has" is used only when the total is 1.
        warnings.append(QStringLiteral("%1: slave %2 (\"%3\"): %4 %5 no Position; the image puts them at byte 0 of "
                                       "the exchange array (give them places with auto-pos or in the EtherCAT "
                                       "master dialog)")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(k)
                            .arg(Xml_Element_Text(slave.child(master_xml::Device_Name)),
                                 what.join(QStringLiteral(" and ")),
                                 in + out == 1 ? QStringLiteral("has") : QStringLiteral("have")));
    });
    return warnings;
}

QStringList Unplaced_Entry_Warnings(const QString &path)
{
    pugi::xml_document doc;
    bool exists = false;
    // A load failure and a missing file both end here with no warnings.
    if (!Load_Xml_File_If_Exists(path, doc, &exists, nullptr, EtherCAT_Master_Parse_Options, EtherCAT_Master_Max_Bytes)
        || !exists)
        return {};
    return Unplaced_Entry_Warnings(doc.child(master_xml::EtherCAT_Master).child(master_xml::EtherCAT_List_Devices),
                                   path);
}

} // namespace qx
