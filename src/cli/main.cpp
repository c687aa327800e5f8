// qx4k90-cli: the configurator's core without a window.
#include "cli/CliCommand.h"

#include <QCoreApplication>
#include <cstdio>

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

int Usage_Error(const Command &command)
{
    Err(QStringLiteral("usage: qx4k90-cli %1 %2").arg(command.name, command.usage));
    return 2;
}

static void Print_Help()
{
    Out(QStringLiteral("usage: qx4k90-cli COMMAND [ARGS]\n\ncommands:"));
    for (const Command &c : Commands())
        Out(QStringLiteral("  %1 %2\n      %3").arg(c.name, c.usage, c.summary));
}

} // namespace qx::cli

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("help") || args.first() == QLatin1String("--help")) {
        qx::cli::Print_Help();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const qx::cli::Command &c : qx::cli::Commands()) {
        if (c.name == name) return c.run(c, args);
    }
    qx::cli::Err(QStringLiteral("qx4k90-cli: unknown command '%1' (try 'qx4k90-cli help')").arg(name));
    return 2;
}
