// qx4k90-cli add-slave PROJECT_DIR ESI_FILE [--device N] [--slot N=MODULE]...
// [--pdo LIST] [--node-address N] [--mnemonic TEXT]: the EtherCAT dialog's
// Add, with modules chosen as in the slots dialog, PDOs assigned as in the
// mapping dialog and the slave grid's cells filled, followed by its save.

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/IntegerText.h"
#include "ethercat/master/AddSlave.h"

#include <QDir>
#include <optional>

namespace qx::cli {
namespace {

struct Args {
    QString project, esiFile;
    int device = -1; // -1: not given
    Slave_Setup setup;
};

const QString Pdo_Option = QStringLiteral("--pdo");
const QString Node_Address_Option = QStringLiteral("--node-address");
const QString Mnemonic_Option = QStringLiteral("--mnemonic");

// A PDO index: 0x1A00, #x1A00 or decimal, 16 bits.
std::optional<int> Pdo_Index(const QString &text)
{
    const std::optional<std::int32_t> v = Parse_Integer_Text(Hex_Fix(text.trimmed()));
    if (!v || *v < 0 || *v > 0xFFFF) return std::nullopt;
    return *v;
}

// "0x1A00,0x1A02-0x1A05": single indexes and ranges, in the order given.
bool Read_Pdo_List(const QString &text, std::vector<int> &pdos, QString *fault)
{
    for (const QString &item : text.split(u',')) {
        const qsizetype dash = item.indexOf(u'-', 1);
        const std::optional<int> first = Pdo_Index(dash < 0 ? item : item.left(dash));
        const std::optional<int> last = dash < 0 ? first : Pdo_Index(item.mid(dash + 1));
        if (!first || !last || *last < *first) {
            if (fault)
                *fault = QStringLiteral("--pdo: '%1' is not a PDO index or range (such as 0x1A00 or "
                                        "0x1A00-0x1A0F)")
                             .arg(item);
            return false;
        }
        for (int i = *first; i <= *last; ++i) pdos.push_back(i);
    }
    return true;
}

bool Parse(const QStringList &args, Args &a, QString *fault)
{
    Cli_Args read;
    const Cli_Options options{{Pdo_Option, Node_Address_Option, Mnemonic_Option}, {}};
    if (!Read_Args(args, {QStringLiteral("PROJECT_DIR"), QStringLiteral("ESI_FILE")}, true, read, fault, true,
                   options))
        return false;
    a.project = read.plain[0];
    a.esiFile = read.plain[1];
    a.device = read.device;
    for (const Slot_Arg &s : read.slot_args) a.setup.modules.push_back({s.row, s.module});
    if (read.values.contains(Pdo_Option) && !Read_Pdo_List(read.values[Pdo_Option], a.setup.pdos, fault))
        return false;
    if (read.values.contains(Node_Address_Option)) a.setup.node_address = read.values[Node_Address_Option];
    if (read.values.contains(Mnemonic_Option)) a.setup.mnemonic = read.values[Mnemonic_Option];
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
    const Slave_Add_Result r = Add_Slave_To_Project(a.project, a.esiFile, choice, a.setup);
    // The engineer should know which slaves change with a replaced file.
    for (const QString &w : r.warnings) Err(QStringLiteral("warning: ") + w);
    switch (r.status) {
    case Add_Status::Added:
        Out(r.Description());
        // The dialog's check refuses an empty node address; said now rather than at the next OK.
        if (!a.setup.node_address)
            Err(QStringLiteral("warning: slave %1 has no node address: the EtherCAT dialog and validate refuse the "
                               "configuration until it has one (--node-address N)")
                    .arg(r.number));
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
    QStringLiteral("add-slave"),
    QStringLiteral("PROJECT_DIR ESI_FILE [--device N] [--slot N=MODULE]... [--pdo LIST] [--node-address N] "
                   "[--mnemonic TEXT]"),
    QStringLiteral("copy an ESI file (and its info-reference files) into PROJECT_DIR/ESI_Files, prepare device N "
                   "(from 0; required when the file describes several), place each MODULE (identifier, or a name "
                   "only one offered module has) into row N of its slots (from 1), assign the PDOs of LIST "
                   "(indexes and ranges: 0x1A00,0x1A02-0x1A05) as the PDO mapping does, set the node address and "
                   "mnemonic, and append it to EtherCAT_Master.xml"),
    Run};

QX_CLI_COMMAND(add_slave_command);

} // namespace
} // namespace qx::cli
