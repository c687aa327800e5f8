// validate PROJECT_DIR: the OK-checks of the editors, run on the stored files.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/PathFaults.h"
#include "common/ProjectLayout.h"
#include "settings/ParGenCheck.h"
#include "canopen/TableDefs.h"
#include "canopen/TableValidate.h"
#include "ethercat/master/CheckConfiguration.h"
#include "ethercat/master/UnplacedEntries.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

int Validate_Command(const qx::cli::Command &self, const QStringList &args);

const qx::cli::Command Command_Validate{
    QStringLiteral("validate"), QStringLiteral("PROJECT_DIR"),
    QStringLiteral("run the editors' OK-checks on the configuration's files and print each failing file's first message"),
    Validate_Command};

struct File_Outcome {
    bool exists = false;
    QString message; // the first message the editor's OK would show; empty when valid
    QStringList warnings; // what the engineer should know even when it passes
};

// One entry per editor file, in the order of the main window's steps.
struct File_Check {
    const char *file;    // below the project folder
    const char *missing; // what a missing file means
    std::function<File_Outcome(const QString &path)> check;
};

File_Outcome Table_Outcome(const qx::canopen::TTable_Def &table, const QString &path)
{
    return File_Outcome{QFileInfo::exists(path), qx::canopen::First_Table_Error(table, path)};
}

// The dialog's check on the slaves it would load, and what the images would
// hold that the dialog does not show: entries it leaves out, entries without
// a place.
File_Outcome Master_Outcome(const QString &path)
{
    const qx::Stored_Configuration_Check c = qx::Check_Stored_Configuration(QFileInfo(path).path());
    File_Outcome o{QFileInfo::exists(path), c.load_error.isEmpty() ? c.fault.message : c.load_error, c.left_out};
    if (c.load_error.isEmpty()) o.warnings += qx::Unplaced_Entry_Warnings(path);
    return o;
}

const File_Check File_Checks[] = {
    {qx::layout::ParGen_File, "the image build uses its defaults",
     [](const QString &path) {
         const qx::TParGen_File_Check c = qx::Check_ParGen_File(path);
         return File_Outcome{c.exists, c.message};
     }},
    {qx::layout::EtherCAT_Master_File, "no slaves", Master_Outcome},
    {qx::layout::SDO_Server_File, "an empty table",
     [](const QString &path) { return Table_Outcome(qx::canopen::SDO_Server_Table(), path); }},
    {qx::layout::SDO_Client_File, "an empty table",
     [](const QString &path) { return Table_Outcome(qx::canopen::SDO_Client_Table(), path); }},
    {qx::layout::PDO_File, "an empty table",
     [](const QString &path) { return Table_Outcome(qx::canopen::PDO_Table(), path); }},
};

int Validate_Command(const qx::cli::Command &self, const QStringList &args)
{
    QString project;
    if (const int code = qx::cli::Project_Dir_Arg(self, args, project)) return code;
    bool failed = false;
    for (const File_Check &c : File_Checks) {
        const QString path = QDir(project).filePath(QString::fromLatin1(c.file));
        const QString shown = QDir::toNativeSeparators(path);
        const File_Outcome outcome = c.check(path);
        for (const QString &w : outcome.warnings) qx::cli::Err(QStringLiteral("warning: ") + w);
        if (!outcome.exists) {
            qx::cli::Out(QStringLiteral("%1: missing (%2)").arg(shown, QLatin1String(c.missing)));
        } else if (outcome.message.isEmpty()) {
            qx::cli::Out(QStringLiteral("%1: valid").arg(shown));
        } else {
            failed = true;
            // A load error names the file itself.
            const bool named = outcome.message.startsWith(shown);
            qx::cli::Err(named ? outcome.message : QStringLiteral("%1: %2").arg(shown, outcome.message));
        }
    }
    return failed ? 1 : 0;
}

} // namespace

QX_CLI_COMMAND(Command_Validate);
