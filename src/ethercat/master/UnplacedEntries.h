#pragma once
// Process-data entries without a Position in the stored EtherCAT_Master.xml.
// The image puts such an entry at byte 0 of the exchange array, on top of
// whatever else lies there, so the build and the validation say so, slave by
// slave. The file is read as the image build reads it: only slaves whose
// Enable is exactly "True" count, and a Position that is not a number is none.

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

namespace qx {

// One text per enabled slave with such entries; slaves are numbered by their
// place in the list (from 1), path names the file in the texts.
QStringList Unplaced_Entry_Warnings(pugi::xml_node slaveList, const QString &path);

// The same for the file at path. A missing file, or one that cannot be read,
// gives no warnings: whoever reads it for its content reports that.
QStringList Unplaced_Entry_Warnings(const QString &path);

} // namespace qx
