#pragma once
// Each CLI command lives in its own file and registers itself here.

#include <QStringList>
#include <functional>

namespace qx::cli {

struct Command {
    QString name;
    QString usage;   // arguments, shown by "help"
    QString summary; // one line
    std::function<int(const Command &self, const QStringList &args)> run;
};

bool Register(Command command);
const QList<Command> &Commands();

// Prints to stdout / stderr as UTF-8 lines.
void Out(const QString &line);
void Err(const QString &line);
// One tab-separated row; a tab or line break inside a field becomes a blank.
void Out_Row(const QStringList &fields);
// For a command whose one argument is PROJECT_DIR: 0 with project set, or
// the exit code after saying what is wrong (2 for the arguments, 1 for a
// folder that is not there).
int Project_Dir_Arg(const Command &command, const QStringList &args, QString &project);
// Says what is wrong with the arguments (when fault is given), then the usage; returns 2.
int Usage_Error(const Command &command, const QString &fault = QString());

} // namespace qx::cli

#define QX_CLI_CONCAT2(a, b) a##b
#define QX_CLI_CONCAT(a, b) QX_CLI_CONCAT2(a, b)
#define QX_CLI_COMMAND(...) \
    static const bool QX_CLI_CONCAT(qx_cli_registered_, __LINE__) = qx::cli::Register(qx::cli::Command{__VA_ARGS__})
