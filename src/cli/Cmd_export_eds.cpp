// export-eds PROJECT_DIR OUT.eds [--time "YYYY-MM-DD HH:MM"]: the EDS of the
// project's PDO and SDO server tables; --time fixes the clock so that the
// file can be reproduced.
#include "canopen/UEds.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"

#include <QDateTime>
#include <QDir>

namespace {

int Export_Eds(const qx::cli::Command &self, const QStringList &args);

const qx::cli::Command Export_Eds_Command{
    QStringLiteral("export-eds"), QStringLiteral("PROJECT_DIR OUT.eds [--time \"YYYY-MM-DD HH:MM\"]"),
    QStringLiteral("writes the EDS file of the project's PDO and SDO server tables; --time sets its date and time"),
    Export_Eds};

QX_CLI_COMMAND(Export_Eds_Command);

// Takes --time VALUE (or --time=VALUE) out of args; false with *fault when
// its value is missing or not a date and time.
bool Take_Time(QStringList &args, QDateTime &now, QString *fault)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--")) return true;
        QString value;
        if (args[i] == QLatin1String("--time")) {
            if (i + 1 >= args.size()) {
                *fault = QStringLiteral("--time: missing its value");
                return false;
            }
            value = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--time="))) {
            value = args[i].mid(7);
            args.remove(i);
        } else {
            continue;
        }
        now = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!now.isValid()) {
            *fault = QStringLiteral("--time: '%1' is not a date and time as YYYY-MM-DD HH:MM").arg(value);
            return false;
        }
        return true;
    }
    return true;
}

int Export_Eds(const qx::cli::Command &self, const QStringList &given)
{
    QStringList args = given;
    QDateTime now = QDateTime::currentDateTime();
    QString fault;
    qx::cli::Cli_Args read;
    if (!Take_Time(args, now, &fault)
        || !qx::cli::Read_Args(args, {QStringLiteral("PROJECT_DIR"), QStringLiteral("OUT.eds")}, false, read, &fault))
        return qx::cli::Usage_Error(self, fault);
    QString error;
    if (!qx::eds::Export_EDS(read.plain[0], read.plain[1], now, &error)) {
        qx::cli::Err(error);
        return 1;
    }
    qx::cli::Out(QStringLiteral("%1 written").arg(QDir::toNativeSeparators(read.plain[1])));
    return 0;
}

} // namespace
