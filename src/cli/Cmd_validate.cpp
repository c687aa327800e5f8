// qx4k90-cli validate PROJECT_DIR: the OK checks of the editors on the stored
// files; each failing file's first message, as its dialog shows it.
#include "canopen/TableDefs.h"
#include "canopen/TableValidate.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/PathFaults.h"
#include "common/ProjectLayout.h"

#include <QDir>
#include <functional>

namespace qx::cli {
namespace {

int Run(const Command &self, const QStringList &args)
{
    Cli_Args read;
    QString fault;
    if (!Read_Args(args, {QStringLiteral("PROJECT_DIR")}, false, read, &fault)) return Usage_Error(self, fault);
    const QString project = read.plain[0];
    if (const QString why = Not_A_Folder_Reason(project); !why.isEmpty()) {
        Err(QStringLiteral("%1: project %2").arg(QDir::toNativeSeparators(project), why));
        return 1;
    }
    const TProject_Files files = Project_Files_For(project);
    // One check per file: the first message naming the file, empty when it passes.
    const QList<std::function<QString()>> checks{
        [&] { return canopen::First_Table_Error(canopen::SDO_Server_Table(), files.SDO_Server); },
        [&] { return canopen::First_Table_Error(canopen::SDO_Client_Table(), files.SDO_Client); },
        [&] { return canopen::First_Table_Error(canopen::PDO_Table(), files.PDO); },
    };
    int failed = 0;
    for (const auto &check : checks) {
        const QString message = check();
        if (message.isEmpty()) continue;
        Err(message);
        ++failed;
    }
    return failed ? 1 : 0;
}

const Command Command_Validate{QStringLiteral("validate"), QStringLiteral("PROJECT_DIR"),
                               QStringLiteral("run the editors' OK checks on the project's files and print each "
                                              "failing file's first message"),
                               Run};

} // namespace
} // namespace qx::cli

QX_CLI_COMMAND(qx::cli::Command_Validate);
