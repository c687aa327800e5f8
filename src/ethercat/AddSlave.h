#pragma once
// Adding a slave from an ESI file: the ESI file and its info-reference files
// are copied into the project's ESI_Files folder (unless the file already lies
// there), the copy is decoded, one device chosen and prepared.

#include "ethercat/EtherCATSlaves.h"

#include <QString>
#include <functional>
#include <memory>

namespace qx {

// Copies every InfoReference file named by esiFile (found below esiFile's
// folder) into esiFilesFolder under its relative name, creating subfolders.
// False when the file cannot be read or is not well-formed XML, or when a
// reference is missing, unsafe (absolute, a drive, a ".." part: never
// followed) or cannot be written; the other references are still copied.
// *error then names the file and every fault. A file without an EtherCATInfo
// element has nothing to copy.
bool CopyInfoReferenceFile(const QString &esiFile, const QString &esiFilesFolder, QString *error = nullptr);

// The ESI file a new slave is decoded from: esiFile itself when it lies in the
// project's ESI_Files folder, else its copy there, made with its info-reference
// files. Empty (the dialog then shows text 5420) when a copy fails, when the
// file's name has a drive or folder mark or blanks at its ends, which the
// configuration cannot store, when the file cannot be decoded or describes no
// device (checked before anything is copied, so a broken file never replaces
// a copy in use), or when a file already in ESI_Files names an info reference
// outside it; copies already made stay.
QString Copy_ESI_Into_Project(const QString &projectFolder, const QString &esiFile, QString *error = nullptr);

// The decoded copy, or nullptr when it cannot be decoded or describes no device.
std::unique_ptr<TESI_File> Decode_For_Add(const QString &projectFolder, const QString &esiCopy,
                                          QString *error = nullptr);

// Takes device deviceIndex (inside the decoded devices) and prepares the slave.
void Prepare_Added_Slave(TESI_File &slave, int deviceIndex);

enum class Add_Result { Added, Copy_Failed, Decode_Failed, Not_Chosen };

// The device of a file with several, from 0; -1 adds nothing. Called only
// when the file describes more than one device.
using Device_Chooser = std::function<int(const TESI_File &decoded)>;

// The whole Add: copy, decode, choose (one device is taken without asking),
// prepare, append to list. On Copy_Failed *error begins with text 5420.
Add_Result Add_EtherCAT_Slave(const QString &projectFolder, const QString &esiFile, const Device_Chooser &choose,
                              TDevList &list, QString *error = nullptr);

} // namespace qx
