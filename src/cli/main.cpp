// qx4k90-cli: the configurator's core without a window.
#include "cli/CliCommand.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace qx::cli {

static QList<Command> &Registry()
{
    static QList<Command> commands;
    return commands;
}

bool Register(Command command)
{
    Registry().append(std::move(command));
    return true;
}

const QList<Command> &Commands() { return Registry(); }

void Out(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void Err(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

void Out_Row(const QStringList &fields)
{
    QStringList clean;
    for (QString f : fields) {
        for (QChar &c : f)
            if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
        clean.append(f);
    }
    Out(clean.join(u'\t'));
}

int Usage_Error(const Command &command, const QString &fault)
{
    if (!fault.isEmpty()) Err(QStringLiteral("qx4k90-cli %1: %2").arg(command.name, fault));
    Err(QStringLiteral("usage: qx4k90-cli %1 %2").arg(command.name, command.usage));
    return 2;
}

static void Print_Help(void (*print)(const QString &))
{
    print(QStringLiteral("usage: qx4k90-cli COMMAND [ARGS]\n\ncommands:"));
    for (const Command &c : Commands())
        print(QStringLiteral("  %1 %2\n      %3").arg(c.name, c.usage, c.summary));
}

// Output that did not reach its file (a full disk, a closed pipe) turns a
// success into a failure: a cut listing must not pass for a whole one.
static int Checked_Output(int code)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
    Err(QStringLiteral("qx4k90-cli: the output could not be written: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO))));
    return code == 0 ? 1 : code;
}

static int Run(QStringList args)
{
    if (args.isEmpty()) {
        Print_Help(Err);
        return 2;
    }
    if (QStringList{"help", "--help", "-h"}.contains(args.first())) {
        Print_Help(Out);
        return 0;
    }
    const QString name = args.takeFirst();
    for (const Command &c : Commands()) {
        if (c.name == name) return c.run(c, args);
    }
    Err(QStringLiteral("qx4k90-cli: unknown command '%1' (try 'qx4k90-cli help')").arg(name));
    return 2;
}

} // namespace qx::cli

int main(int argc, char **argv)
{
    // Over a file-size limit a write fails and is reported, instead of the
    // process being killed between two files that belong together.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    return qx::cli::Checked_Output(qx::cli::Run(app.arguments().mid(1)));
}
