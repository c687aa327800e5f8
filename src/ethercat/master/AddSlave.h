#pragma once
// Adding a slave from an ESI file, the EtherCAT master dialog's Add and
// qx4k90-cli add-slave alike: the file is read and decoded once, one device
// chosen, the slaves already configured checked, and only then are the file
// and its info-reference files copied into the project's ESI_Files folder
// (unless the file already lies there) and the device prepared. The slave is
// decoded from the very bytes of its copy, so it is what the next load gives.
// A cancelled or refused add leaves ESI_Files as it was.

#include "ethercat/master/EtherCATSlaves.h"
#include "ethercat/slave/SlotEditing.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qx {

// The device to take from a file that describes several, from 0; -1 (or a
// number the file does not have) adds nothing.
using Device_Chooser = std::function<int(const TESI_File &decoded)>;

struct Device_Choice {
    int device = -1;    // the device to take, from 0; -1: the file's only device, or ask
    Device_Chooser ask; // asked when device is -1 and the file describes several devices
};

// What the command line settles for the new slave before it is written, as
// the engineer would in the dialogs: modules in its slots (the slots
// dialog's rules), PDOs assigned by index (the mapping dialog's rules), its
// node address (the check's rule) and mnemonic.
struct Slave_Setup {
    std::vector<Slot_Choice> modules;
    std::vector<int> pdos;
    std::optional<QString> node_address, mnemonic;
};

enum class Add_Status {
    Added,      // the slave is appended and its files are written
    Not_Chosen, // no device taken; nothing written (error says why when device was given)
    Failed,     // nothing added, nothing written; error says why
    Incomplete, // the files are written and the slave appended, but a later step failed; error says which
};

struct Slave_Add_Result {
    Add_Status status = Add_Status::Failed;
    // Begins with text 5420 when the ESI file or its info-reference files are
    // at fault, or when the copies would take configured slaves their device
    // or modules; names the file and the fault otherwise.
    QString error;
    // The ESI copies replaced that configured slaves use, one text per copy,
    // naming the slaves (only once the copies are written); then the PDOs of
    // the new slave's device and modules that sit on sync managers the
    // preparation does not take (UntakenPdos.h).
    QStringList warnings;
    int number = 0;  // the new slave's place in the list, from 1
    int device = -1; // its device in the file, from 0
    QString device_name;
    QString copy_name; // the file name of its ESI copy

    // slave N added: device D "NAME" of FILE
    QString Description() const;
};

// The Add on a list in memory (which may hold unsaved edits): copies the ESI
// file and its info-reference files, prepares the chosen device and appends
// it to slaves. Slaves whose ESI copy or module file the copies replaced are
// at once built anew from the new files, keeping their choices and edits, so
// the grids never show what the old files said. EtherCAT_Master.xml is not
// written.
Slave_Add_Result Add_Slave(const QString &projectFolder, const QString &esiFile, const Device_Choice &choice,
                           TDevList &slaves);

// The Add on the project's stored configuration, followed by its save: loads
// EtherCAT_Master.xml (refusing, with every reason, when a slave in it could
// not be built and the save would lose it), runs Add_Slave, and writes the
// copies and the configuration file together, or none of them. With slaves
// built anew the file is then written once more. The setup is applied to
// the new slave before anything is written; a refused part of it fails the
// add.
Slave_Add_Result Add_Slave_To_Project(const QString &projectFolder, const QString &esiFile,
                                      const Device_Choice &choice, const Slave_Setup &setup = {});

} // namespace qx
