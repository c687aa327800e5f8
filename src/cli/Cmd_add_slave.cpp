// qx4k90-cli add-slave PROJECT_DIR ESI_FILE [--device N]: the EtherCAT dialog's
// Add followed by its save.

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/PathFaults.h"
#include "ethercat/master/AddSlave.h"
#include "ethercat/esi/EsiDecodeCache.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>
#include <QFileInfo>

namespace qx::cli {
namespace {

struct Args {
    QString project, esiFile;
    int device = -1; // -1: not given
};

bool Parse(const QStringList &args, Args &a, QString *fault)
{
    Cli_Args read;
    if (!Read_Args(args, {QStringLiteral("PROJECT_DIR"), QStringLiteral("ESI_FILE")}, true, read, fault)) return false;
    a.project = read.plain[0];
    a.esiFile = read.plain[1];
    a.device = read.device;
    return true;
}

// The device to take, or -1 after telling why there is none.
int Choose_Device(const TESI_File &decoded, const Args &a)
{
    const std::vector<TDevice> &devices = decoded.Devices();
    const QString file = QDir::toNativeSeparators(a.esiFile);
    if (a.device >= 0 && std::size_t(a.device) >= devices.size()) {
        Err(QStringLiteral("%1: no device %2 (the file describes %3)").arg(file).arg(a.device).arg(devices.size()));
        return -1;
    }
    if (a.device >= 0) return a.device;
    if (devices.size() == 1) return 0;
    Err(QStringLiteral("%1 describes %2 devices; choose one with --device N:").arg(file).arg(devices.size()));
    // Vendors list one product in several revisions under the same name.
    for (std::size_t i = 0; i < devices.size(); ++i)
        Err(QStringLiteral("  %1\t%2\tproduct %3\trevision %4")
                .arg(i)
                .arg(devices[i].Name, devices[i].DeviceType.ProductCode, devices[i].DeviceType.RevisionNo));
    return -1;
}

// The slaves whose files were replaced still hold what the old files said;
// opened again, as the dialog would be, they take the new files' data, so the
// configuration and the images agree with the copies at once.
bool Rebuild_From_Copies(const QString &project, QString *error)
{
    TDevList slaves;
    QStringList skipped;
    if (!Load_Configuration(project, slaves, error, &skipped)) return false;
    if (!skipped.isEmpty()) {
        *error = skipped.join(u'\n');
        return false;
    }
    return Save_Configuration(slaves, EtherCAT_Master_Path(project), error);
}

int Run(const Command &self, const QStringList &args)
{
    Args a;
    QString fault;
    if (!Parse(args, a, &fault)) return Usage_Error(self, fault);
    if (const QString why = Not_A_Folder_Reason(a.project); !why.isEmpty()) {
        Err(QStringLiteral("%1: project %2").arg(QDir::toNativeSeparators(a.project), why));
        return 1;
    }
    TDevList slaves;
    QString error;
    QStringList skipped;
    if (!Load_Configuration(a.project, slaves, &error, &skipped)) {
        Err(error);
        return 1;
    }
    // The save would write the file without them: their node addresses,
    // positions and CoE settings would be gone.
    if (!skipped.isEmpty()) {
        for (const QString &s : skipped) Err(s);
        Err(QStringLiteral("%1: not changed, nothing added: the slaves above would be lost; restore their ESI "
                           "copies in ESI_Files or remove their entries first")
                .arg(QDir::toNativeSeparators(EtherCAT_Master_Path(a.project))));
        return 1;
    }

    // The device is settled and the slaves checked before anything is
    // written; then the copies and the configuration file replace their old
    // versions together, or none of them does.
    ESI_For_Add add;
    if (!add.Open(a.project, a.esiFile, &error)) {
        Err(error);
        return 1;
    }
    const int device = Choose_Device(add.Decoded(), a);
    if (device < 0) return 1;
    QStringList warnings;
    if (!add.Check_Slaves(slaves, &warnings, &error)) {
        Err(error);
        return 1;
    }
    slaves.push_back(add.Take_Slave(device));
    const QString name = slaves.back()->Device()->Name;
    const ESI_For_Add::Pending_Copy configuration{EtherCAT_Master_Path(a.project), Configuration_Xml(slaves)};
    if (!add.Commit(&error, {configuration})) {
        Err(error);
        return 1;
    }
    // Replacing a vendor file with a newer version is what updates it, but the
    // engineer should know which slaves change with it.
    for (const QString &w : warnings) Err(QStringLiteral("warning: ") + w);
    if (!warnings.isEmpty() && !Rebuild_From_Copies(a.project, &error)) {
        Err(error);
        return 1;
    }
    const QString copy = add.Copy_Path();
    Out(QStringLiteral("slave %1 added: device %2 \"%3\" of %4")
            .arg(slaves.size())
            .arg(device)
            .arg(name, QFileInfo(copy).fileName()));
    return 0;
}

const Command add_slave_command{
    QStringLiteral("add-slave"), QStringLiteral("PROJECT_DIR ESI_FILE [--device N]"),
    QStringLiteral("copy an ESI file (and its info-reference files) into PROJECT_DIR/ESI_Files, prepare device N "
                   "(from 0; required when the file describes several) and append it to EtherCAT_Master.xml"),
    Run};

QX_CLI_COMMAND(add_slave_command);

} // namespace
} // namespace qx::cli

