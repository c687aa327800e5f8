// qx4k90-cli auto-pos PROJECT_DIR: the EtherCAT dialog's Auto Pos on every
// enabled slave, inputs and outputs, followed by the save.

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/ProjectLayout.h"
#include "ethercat/master/AutoPos.h"

#include <QDir>

namespace qx::cli {
namespace {

// slave 2 "EL1008" inputs: 8 entries placed, 0.0 to 0.7
QString Step_Text(const Auto_Pos_Step &s)
{
    // "entry" is singular only when exactly one entry was filled.
    const Auto_Pos_Result &r = s.result;
    QString text = QStringLiteral("slave %1 \"%2\" %3: %4 entr%5 placed")
                       .arg(s.slave + 1)
                       .arg(s.device_name, s.input ? QStringLiteral("inputs") : QStringLiteral("outputs"))
                       .arg(r.filled)
                       .arg(r.filled == 1 ? QStringLiteral("y") : QStringLiteral("ies"));
    // A negative first_place means no place is printed. Equal first and last places print one
    // place, and different ones print a range.
    if (r.first_place >= 0)
        text += r.first_place == r.last_place ? QStringLiteral(", %1").arg(Place_Text(r.first_place))
                                              : QStringLiteral(", %1 to %2").arg(Place_Text(r.first_place),
                                                                                 Place_Text(r.last_place));
    return text;
}

// Reads only PROJECT_DIR and runs Auto Pos over the whole project.
int Run(const Command &self, const QStringList &args)
{
    Cli_Args read;
    QString fault;
    if (!Read_Args(args, {QStringLiteral("PROJECT_DIR")}, false, read, &fault)) return Usage_Error(self, fault);
    const QString project = read.plain[0];
    const Auto_Pos_Project_Result r = Auto_Pos_Project(project);
    // A line is printed only for a step that changed something. A step's own error goes to stderr
    // without stopping the report of the other steps.
    for (const Auto_Pos_Step &s : r.steps) {
        if (s.result.Changed()) Out(Step_Text(s));
        if (!s.result.error.isEmpty()) Err(s.result.error);
    }
    // A project-level error gives exit code 1 after all the step lines have been printed.
    if (!r.error.isEmpty()) {
        Err(r.error);
        return 1;
    }
    const QString file = QDir::toNativeSeparators(EtherCAT_Master_Path(project));
    // The exit code is 0 whether or not the file was rewritten; the line says which.
    Out(r.written ? QStringLiteral("%1 written").arg(file)
                  : QStringLiteral("%1 not changed: every entry of the enabled slaves has its place").arg(file));
    return 0;
}

const Command auto_pos_command{
    QStringLiteral("auto-pos"), QStringLiteral("PROJECT_DIR"),
    QStringLiteral("give every process-data entry of the enabled slaves that has no Position or Start Bit the next "
                   "free place in the exchange array (filled cells stay) and save EtherCAT_Master.xml"),
    Run};

QX_CLI_COMMAND(auto_pos_command);

} // namespace
} // namespace qx::cli
