// build-images PROJECT_DIR: the update step's image build and write, without a window.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/PathFaults.h"
#include "ethercat/master/UnplacedEntries.h"
#include "image/USaveBincc.h"

#include <QDir>
#include <QFileInfo>

namespace {

int Build_Images_Command(const qx::cli::Command &self, const QStringList &args);

const qx::cli::Command Command_Build_Images{
    QStringLiteral("build-images"), QStringLiteral("PROJECT_DIR"),
    QStringLiteral("build the configuration images and write PROJECT_DIR/bin/bank1.bin and bank2.bin"),
    Build_Images_Command};

// A new configuration has none of its files yet, and its images are the
// defaults; a mistyped folder looks the same, so the engineer is told.
void Warn_If_No_Configuration(const QString &project, const qx::TProject_Files &sources)
{
    for (const QString *file : {&sources.ParGen, &sources.EtherCAT_Master, &sources.SDO_Server, &sources.SDO_Client,
                                &sources.PDO})
        if (QFileInfo::exists(*file)) return;
    qx::cli::Err(QStringLiteral("warning: %1 holds none of the configuration files (ParGen.xml, EtherCAT_Master.xml, "
                                "the CANopen tables); the images hold the defaults only")
                     .arg(QDir::toNativeSeparators(project)));
}

int Build_Images_Command(const qx::cli::Command &self, const QStringList &args)
{
    qx::cli::Cli_Args read;
    QString fault;
    if (!qx::cli::Read_Args(args, {QStringLiteral("PROJECT_DIR")}, false, read, &fault))
        return qx::cli::Usage_Error(self, fault);
    const QString project = read.plain[0];
    if (const QString why = qx::Not_A_Folder_Reason(project); !why.isEmpty()) {
        qx::cli::Err(QStringLiteral("%1: project %2").arg(QDir::toNativeSeparators(project), why));
        return 1;
    }
    const qx::TProject_Files sources = qx::Project_Files_For(project);
    Warn_If_No_Configuration(project, sources);
    const qx::image::Image_Build_Result built = qx::image::Build_Images(sources);
    if (!built.ok()) {
        qx::cli::Err(built.error.message);
        return 1;
    }
    for (const QString &w : built.warnings) qx::cli::Err(QStringLiteral("warning: ") + w);
    for (const QString &w : qx::Unplaced_Entry_Warnings(sources.EtherCAT_Master))
        qx::cli::Err(QStringLiteral("warning: ") + w);
    qx::image::Image_Error error;
    if (!qx::image::Write_Images(sources.Bin_Folder, built.banks, &error)) {
        qx::cli::Err(error.message);
        return 1;
    }
    const QDir bin(sources.Bin_Folder);
    qx::cli::Out(QStringLiteral("%1 %2 bytes").arg(QDir::toNativeSeparators(bin.filePath(QString::fromLatin1(qx::layout::Bank1_File)))).arg(built.banks.bank1.size()));
    qx::cli::Out(QStringLiteral("%1 %2 bytes").arg(QDir::toNativeSeparators(bin.filePath(QString::fromLatin1(qx::layout::Bank2_File)))).arg(built.banks.bank2.size()));
    return 0;
}

} // namespace

QX_CLI_COMMAND(Command_Build_Images);
