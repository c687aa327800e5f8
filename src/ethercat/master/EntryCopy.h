#pragma once
// Which ESI copy an EtherCAT_Device entry of EtherCAT_Master.xml names, and
// the entries the master dialog leaves out before decoding anything: an
// unsafe file name, no device number, no copy in ESI_Files.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <pugixml.hpp>

namespace qx {

// The copy's path below esiFolder and the entry's device number; an empty
// path and *why when the dialog would leave the entry out.
QString Entry_ESI_Copy(pugi::xml_node entry, const QString &esiFolder, std::int32_t &deviceIndex, QString *why);

// One warning per entry of list (the EtherCAT_List_Devices element of the
// file at path) that the dialog would leave out: the images still carry it,
// the dialog's next OK drops it from the file.
QStringList Left_Out_Entry_Warnings(const QString &path, pugi::xml_node list);

} // namespace qx
