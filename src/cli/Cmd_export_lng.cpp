// export-lng OUT.lng: every default English text as a translator's template.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "lang/LngExport.h"

namespace {

int Export_Lng(const qx::cli::Command &self, const QStringList &args);

const qx::cli::Command Export_Lng_Command{
    QStringLiteral("export-lng"), QStringLiteral("OUT.lng"),
    QStringLiteral("writes a language file with all 5900 default English texts, as a translator's template"),
    Export_Lng};

QX_CLI_COMMAND(Export_Lng_Command);

int Export_Lng(const qx::cli::Command &self, const QStringList &args)
{
    // An option given by mistake must not become the name of the file written.
    qx::cli::Cli_Args read;
    QString fault;
    if (!qx::cli::Read_Args(args, {QStringLiteral("OUT.lng")}, false, read, &fault))
        return qx::cli::Usage_Error(self, fault);
    qx::TText_Table table;
    table.Build_Default_Texts();
    QString error;
    if (!qx::Export_Language_Template(table, read.plain[0], &error)) {
        qx::cli::Err(QStringLiteral("qx4k90-cli export-lng: ") + error);
        return 1;
    }
    return 0;
}

} // namespace
