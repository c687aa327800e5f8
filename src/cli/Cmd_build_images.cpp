// build-images PROJECT_DIR: the update step's image build and write, without a window.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/PathFaults.h"
#include "update/UpdateImages.h"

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
    QString project;
    if (const int code = qx::cli::Project_Dir_Arg(self, args, project)) return code;
    const qx::TProject_Files sources = qx::Project_Files_For(project);
    Warn_If_No_Configuration(project, sources);
    const qx::update::TImages_Written written = qx::update::Build_And_Write_Images(sources);
    if (!written.ok()) {
        qx::cli::Err(written.error);
        return 1;
    }
    for (const QString &w : written.warnings) qx::cli::Err(QStringLiteral("warning: ") + w);
    qx::cli::Out(QStringLiteral("%1 %2 bytes").arg(written.bank1_path).arg(written.bank1_size));
    qx::cli::Out(QStringLiteral("%1 %2 bytes").arg(written.bank2_path).arg(written.bank2_size));
    return 0;
}

} // namespace

QX_CLI_COMMAND(Command_Build_Images);
