#pragma once
// EtherCAT_Master.xml: the configured slaves with the user's choices, and the
// ESI-derived data the image build reads. The slaves' ESI copies lie in the
// project's ESI_Files folder; a slave names its copy by file name only.

#include "common/ProjectLayout.h"
#include "ethercat/master/EtherCATSlaves.h"
#include "common/XmlLoad.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include <vector>

namespace qx {

class TESI_Decode_Cache;


constexpr unsigned EtherCAT_Master_Parse_Options = Xml_Element_Text_Options;

// The whole document, in the order and encodings the image build relies on.
QByteArray Configuration_Xml(const TDevList &slaves);

// Writes Configuration_Xml whole to path, replacing an older file only when
// the new one is complete. False with *error naming the file on failure.
bool Save_Configuration(const TDevList &slaves, const QString &path, QString *error = nullptr);

// Appends to list one new slave per entry of the project's EtherCAT_Master.xml.
// An entry whose slave cannot be built (unsafe or missing ESI copy, device
// index outside the copy's devices, copy not decodable) is left out and, when
// skipped is given, described there; so is a file without the list element.
// A missing file loads nothing and is no
// error; a file that cannot be read or is not well-formed XML returns false
// with *error naming it, and nothing is appended. Slaves sharing an unchanged
// ESI copy are decoded once (through cache when given, else within this call).
bool Load_Configuration(const QString &projectFolder, TDevList &list, QString *error = nullptr,
                        QStringList *skipped = nullptr, TESI_Decode_Cache *cache = nullptr);

// The project's slaves for a change that is saved back: false with *error
// when the folder is not there, the file cannot be read, or its save would
// lose entries that cannot be built (they are named, then "FILE: notChanged:
// the slaves above would be lost; ...").
bool Load_Slaves_For_Change(const QString &projectFolder, TDevList &slaves, QString *error,
                            const QString &notChanged);

// Builds the slaves at the positions given (from 0) anew from their ESI copies
// in the project as they are now, keeping the user's choices: each comes out
// as a save and a load would give it. A slave that cannot be built so keeps
// its old data and is described in *failed as Load_Configuration describes
// one it leaves out (numbered by its place in slaves); false then.
bool Rebuild_Slaves(const QString &projectFolder, TDevList &slaves, const std::vector<std::size_t> &which,
                    QStringList *failed = nullptr);

} // namespace qx
