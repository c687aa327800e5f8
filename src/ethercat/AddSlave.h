#pragma once
// Adding a slave from an ESI file: the ESI file and its info-reference files
// are copied into the project's ESI_Files folder (unless the file already lies
// there), the copy is decoded, one device chosen and prepared.

#include "ethercat/EtherCATSlaves.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace qx {

// Copies every InfoReference file named by esiFile (found below esiFile's
// folder) into esiFilesFolder under its relative name, creating subfolders.
// False when the file cannot be read or is not well-formed XML, or when a
// reference is missing, unsafe (absolute, a drive, a ".." part: never
// followed) or cannot be written; the other references are still copied.
// *error then names the file and every fault. A file without an EtherCATInfo
// element has nothing to copy.
bool CopyInfoReferenceFile(const QString &esiFile, const QString &esiFilesFolder, QString *error = nullptr);

// An ESI file on its way into a project. Open reads and decodes it once, so
// the device can be chosen before anything is copied: a cancelled or refused
// choice leaves ESI_Files as it was. Commit then copies exactly the content
// that was checked.
class ESI_For_Add {
public:
    // A file read, checked and ready to be written into ESI_Files.
    struct Pending_Copy {
        QString target; // empty: the file is its own copy already
        QByteArray content;
    };

    // False (with *error beginning with text 5420) when the file's name has a
    // drive or folder mark or blanks at its ends, which the configuration
    // cannot store, when it cannot be read or decoded, describes no device, or,
    // lying in ESI_Files already, names an info reference outside that folder.
    bool Open(const QString &projectFolder, const QString &esiFile, QString *error = nullptr);
    // The decoded file, to choose the device from (after a successful Open).
    const TESI_File &Decoded() const { return *m_decoded; }
    // The ESI file a new slave is decoded from: the file itself when it lies in
    // ESI_Files, else its copy there, made with its info-reference files.
    // Empty (*error beginning with text 5420) when a copy fails; copies already
    // made stay.
    QString Commit(QString *error = nullptr);
    // After Commit: whether a copy of the same name with other content was
    // replaced, which other slaves of the configuration may use.
    bool Replaced_Another_Version() const { return m_replacedOther; }

private:
    QString m_projectFolder, m_esiFile;
    QByteArray m_content;
    bool m_inProject = false;
    bool m_replacedOther = false;
    std::unique_ptr<TESI_File> m_decoded;
    std::vector<Pending_Copy> m_references;
};

// Open and Commit in one, for callers that take any device.
QString Copy_ESI_Into_Project(const QString &projectFolder, const QString &esiFile, QString *error = nullptr);

// The decoded copy, or nullptr when it cannot be decoded or does not describe
// the chosen device.
std::unique_ptr<TESI_File> Decode_For_Add(const QString &projectFolder, const QString &esiCopy,
                                          QString *error = nullptr, int device = 0);

// Takes device deviceIndex (inside the decoded devices) and prepares the slave.
void Prepare_Added_Slave(TESI_File &slave, int deviceIndex);

enum class Add_Result { Added, Copy_Failed, Decode_Failed, Not_Chosen };

// The device of a file with several, from 0; -1 adds nothing. Called only
// when the file describes more than one device.
using Device_Chooser = std::function<int(const TESI_File &decoded)>;

// The whole Add: check, choose (one device is taken without asking), copy,
// decode the copy, prepare, append to list. On Copy_Failed *error begins with
// text 5420; when no device is chosen nothing is copied.
Add_Result Add_EtherCAT_Slave(const QString &projectFolder, const QString &esiFile, const Device_Chooser &choose,
                              TDevList &list, QString *error = nullptr);

} // namespace qx
