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

// Why the dialog would leave out entry (an EtherCAT_Device element of the
// file at path), said for a warning; empty when it would not.
QString Left_Out_Warning(const QString &path, pugi::xml_node entry, int number);

} // namespace qx
