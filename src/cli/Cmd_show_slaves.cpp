// qx4k90-cli show-slaves PROJECT_DIR: the EtherCAT dialog's grids after it
// loaded EtherCAT_Master.xml, as tab-separated rows. Each grid starts with a
// header row ("# " and the grid's kind, then its column titles); the lower
// grids name the slave's row in their second column.

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/PathFaults.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "ethercat/master/SlaveGrids.h"

#include <QDir>
#include <QFileInfo>

namespace qx::cli {
namespace {

void Row(const QString &kind, const QStringList &fields) { Out_Row(QStringList{kind} + fields); }

void Print_Lower_Grid(const QString &kind, const QStringList &header, const TDevList &slaves,
                      TGrid_Rows (*rows)(const TESI_File &))
{
    Row(QStringLiteral("# ") + kind, QStringList{QStringLiteral("Slave")} + header);
    for (std::size_t s = 0; s < slaves.size(); ++s)
        for (const QStringList &r : rows(*slaves[s])) Row(kind, QStringList{QString::number(s + 1)} + r);
}

TGrid_Rows Inputs(const TESI_File &s) { return PD_Grid_Rows(s, true); }
TGrid_Rows Outputs(const TESI_File &s) { return PD_Grid_Rows(s, false); }

int Run(const Command &self, const QStringList &args)
{
    QString project;
    if (const int code = Project_Dir_Arg(self, args, project)) return code;
    TDevList slaves;
    QString error;
    QStringList skipped;
    if (!Load_Configuration(project, slaves, &error, &skipped)) {
        Err(error);
        return 1;
    }
    for (const QString &s : skipped) Err(QStringLiteral("warning: ") + s);

    Row(QStringLiteral("# slave"), Slave_Grid_Header());
    for (const QStringList &r : Slave_Grid_Rows(slaves)) Row(QStringLiteral("slave"), r);
    Print_Lower_Grid(QStringLiteral("pd_in"), PD_Grid_Header(true), slaves, Inputs);
    Print_Lower_Grid(QStringLiteral("pd_out"), PD_Grid_Header(false), slaves, Outputs);
    Print_Lower_Grid(QStringLiteral("coe"), CoE_Grid_Header(), slaves, CoE_Grid_Rows);
    return 0;
}

const Command show_slaves_command{
    QStringLiteral("show-slaves"), QStringLiteral("PROJECT_DIR"),
    QStringLiteral("load EtherCAT_Master.xml as the EtherCAT dialog does and print its slave grid, process-data "
                   "grids (pd_in, pd_out) and CoE grid as tab-separated rows"),
    Run};

QX_CLI_COMMAND(show_slaves_command);

} // namespace
} // namespace qx::cli

