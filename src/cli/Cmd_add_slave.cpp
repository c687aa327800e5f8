// qx4k90-cli add-slave PROJECT_DIR ESI_FILE [--device N] [--slot N=MODULE]...:
// the EtherCAT dialog's Add, with modules chosen as in the slots dialog,
// followed by its save.

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "ethercat/master/AddSlave.h"

#include <QDir>

namespace qx::cli {
namespace {

struct Args {
    QString project, esiFile;
    int device = -1; // -1: not given
    std::vector<Slot_Choice> slotChoices;
};

bool Parse(const QStringList &args, Args &a, QString *fault)
{
    Cli_Args read;
    if (!Read_Args(args, {QStringLiteral("PROJECT_DIR"), QStringLiteral("ESI_FILE")}, true, read, fault, true))
        return false;
    a.project = read.plain[0];
    a.esiFile = read.plain[1];
    a.device = read.device;
    for (const Slot_Arg &s : read.slot_args) a.slotChoices.push_back({s.row, s.module});
    return true;
}

// Asked when no device was given and the file describes several: the command
// cannot choose for the engineer, so it lists them.
int List_Devices(const TESI_File &decoded, const Args &a)
{
    const std::vector<TDevice> &devices = decoded.Devices();
    Err(QStringLiteral("%1 describes %2 devices; choose one with --device N:")
            .arg(QDir::toNativeSeparators(a.esiFile))
            .arg(devices.size()));
    // Vendors list one product in several revisions under the same name.
    for (std::size_t i = 0; i < devices.size(); ++i)
        Err(QStringLiteral("  %1\t%2\tproduct %3\trevision %4")
                .arg(i)
                .arg(devices[i].Name, devices[i].DeviceType.ProductCode, devices[i].DeviceType.RevisionNo));
    return -1;
}

int Run(const Command &self, const QStringList &args)
{
    Args a;
    QString fault;
    if (!Parse(args, a, &fault)) return Usage_Error(self, fault);
    const Device_Choice choice{a.device, [&a](const TESI_File &decoded) { return List_Devices(decoded, a); }};
    const Slave_Add_Result r = Add_Slave_To_Project(a.project, a.esiFile, choice, a.slotChoices);
    // The engineer should know which slaves change with a replaced file.
    for (const QString &w : r.warnings) Err(QStringLiteral("warning: ") + w);
    switch (r.status) {
    case Add_Status::Added:
        Out(r.Description());
        return 0;
    case Add_Status::Not_Chosen:
        if (!r.error.isEmpty()) Err(r.error); // the list above says why otherwise
        return 1;
    case Add_Status::Failed:
    case Add_Status::Incomplete:
        break;
    }
    Err(r.error);
    return 1;
}

const Command add_slave_command{
    QStringLiteral("add-slave"), QStringLiteral("PROJECT_DIR ESI_FILE [--device N] [--slot N=MODULE]..."),
    QStringLiteral("copy an ESI file (and its info-reference files) into PROJECT_DIR/ESI_Files, prepare device N "
                   "(from 0; required when the file describes several), place each MODULE (identifier, or a name "
                   "only one offered module has) into row N of its slots (from 1) and append it to "
                   "EtherCAT_Master.xml"),
    Run};

QX_CLI_COMMAND(add_slave_command);

} // namespace
} // namespace qx::cli
