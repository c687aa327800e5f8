#pragma once
// Adding a slave from an ESI file: the file is read and decoded once, one
// device chosen, the slaves already configured checked, and only then are the
// file and its info-reference files copied into the project's ESI_Files folder
// (unless the file already lies there) and the device prepared. The slave is
// decoded from the very bytes of its copy, so it is what the next load gives.

#include "ethercat/master/EtherCATSlaves.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qx {

// An ESI file on its way into a project. Open reads and decodes it once, so
// the device can be chosen, and the slaves already there checked, before
// anything is written: a cancelled or refused add leaves ESI_Files as it was.
// Commit then writes exactly the content that was checked.
class ESI_For_Add {
public:
    // A file read, checked and ready to be written.
    struct Pending_Copy {
        QString target;
        QByteArray content;
        bool replaces = false; // a file with other content lies there now
        QString name;          // below ESI_Files, with "/" (empty for other files)
        bool modules = false;  // a module file (EtherCATModule)
        bool esi = false;      // the ESI file's own copy
    };

    // False (with *error beginning with text 5420) when the file's name has a
    // drive or folder mark or blanks at its ends, which the configuration
    // cannot store, when it or one of its info-reference files cannot be read
    // or is not XML, when it describes no device, or, lying in ESI_Files
    // already, names an info reference outside that folder.
    bool Open(const QString &projectFolder, const QString &esiFile, QString *error = nullptr);
    // The decoded file, to choose the device from (after a successful Open).
    const TESI_File &Decoded() const { return *m_decoded; }
    // What the copies would do to the slaves already configured: a copy of
    // the same name with other content replaces theirs. False (*error with
    // text 5420) when a slave would lose its device that way (the next load
    // would drop it); else *warnings names the slaves whose files change.
    bool Check_Slaves(const TDevList &slaves, QStringList *warnings, QString *error = nullptr) const;
    // Writes the copies, and the extra files given, in full beside their
    // places, then puts them all in place; when one cannot be written none
    // replaces anything. False with *error naming the file on failure.
    bool Commit(QString *error = nullptr, const std::vector<Pending_Copy> &extra = {});
    // Where the slave's ESI file lies in the project once committed.
    QString Copy_Path() const;
    // The decoded file as the new slave, device `device` prepared. The bytes
    // are those of its copy, so it is the slave a decode of the copy gives.
    std::unique_ptr<TESI_File> Take_Slave(int device);

private:
    QString m_projectFolder, m_esiFile, m_copyPath;
    bool m_inProject = false;
    std::unique_ptr<TESI_File> m_decoded;
    std::vector<Pending_Copy> m_copies; // the ESI copy first, then its info references
};

enum class Add_Result { Added, Copy_Failed, Not_Chosen };

// The device of a file with several, from 0; -1 adds nothing. Called only
// when the file describes more than one device.
using Device_Chooser = std::function<int(const TESI_File &decoded)>;

// The whole Add: check, choose (one device is taken without asking), check
// the slaves in list, copy, prepare, append to list. On Copy_Failed *error
// begins with text 5420; when no device is chosen nothing is copied.
// *warnings (when given) names slaves whose ESI files were replaced.
Add_Result Add_EtherCAT_Slave(const QString &projectFolder, const QString &esiFile, const Device_Chooser &choose,
                              TDevList &list, QString *error = nullptr, QStringList *warnings = nullptr);

} // namespace qx
