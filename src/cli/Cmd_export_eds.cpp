// export-eds PROJECT_DIR OUT.eds [--time "YYYY-MM-DD HH:MM"]: the EDS of the
// project's PDO and SDO server tables; --time fixes the clock so that the
// file can be reproduced.
#include "canopen/UEds.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"

#include <QDateTime>
#include <QDir>

namespace {

// Declared ahead of its body so that the Command below can name it as its run function.
int Export_Eds(const qx::cli::Command &self, const QStringList &args);

const qx::cli::Command Export_Eds_Command{
    QStringLiteral("export-eds"), QStringLiteral("PROJECT_DIR OUT.eds [--time \"YYYY-MM-DD HH:MM\"]"),
    QStringLiteral("writes the EDS file of the project's PDO and SDO server tables; --time sets its date and time"),
    Export_Eds};

QX_CLI_COMMAND(Export_Eds_Command);

int Export_Eds(const qx::cli::Command &self, const QStringList &args)
{
    const QString time = QStringLiteral("--time");
    qx::cli::Cli_Args read;
    QString fault;
    // The first list holds the two plain arguments, in order; of the two option lists, --time is
    // the one option that takes a value and there are no flags, so any other option is a usage
    // fault.
    if (!qx::cli::Read_Args(args, {QStringLiteral("PROJECT_DIR"), QStringLiteral("OUT.eds")}, {{time}, {}}, read,
                            &fault))
        return qx::cli::Usage_Error(self, fault);
    // Without --time the file carries the current local time, so two runs give different files.
    QDateTime now = QDateTime::currentDateTime();
    if (read.values.contains(time)) {
        now = QDateTime::fromString(read.values.value(time), QStringLiteral("yyyy-MM-dd HH:mm"));
        // A text that does not match the zero-padded format is a usage error with exit code 2, not
        // a silent fallback to the current time.
        if (!now.isValid())
            return qx::cli::Usage_Error(
                self, QStringLiteral("--time: '%1' is not a date and time as YYYY-MM-DD HH:MM").arg(read.values.value(time)));
    }
    QString error;
    // plain[0] is the project folder and plain[1] the output file; a failed export prints
    // Export_EDS's own text and exits with 1.
    if (!qx::eds::Export_EDS(read.plain[0], read.plain[1], now, &error)) {
        qx::cli::Err(error);
        return 1;
    }
    qx::cli::Out(QStringLiteral("%1 written").arg(QDir::toNativeSeparators(read.plain[1])));
    return 0;
}

} // namespace
