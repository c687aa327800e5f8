#pragma once
// Runs qx4k90-cli as a user would and collects what it printed.

#include <QProcess>
#include <QStringList>

namespace qx::test {

struct Cli_Result {
    int code = -1; // -1 when the program crashed or did not end in time
    QStringList out; // stdout lines, empty ones left out
    QString err;
};

// outFile: where stdout goes instead of being read back (a full device, say).
inline Cli_Result Run_Cli(const QStringList &args, const QString &outFile = QString())
{
    QProcess p;
    if (!outFile.isEmpty()) p.setStandardOutputFile(outFile);
    p.start(QStringLiteral(QX_CLI_PATH), args);
    const bool ended = p.waitForFinished(60000);
    Cli_Result r;
    r.code = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace qx::test
