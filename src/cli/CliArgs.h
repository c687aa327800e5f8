#pragma once
// The arguments of a command: its plain arguments, the optional --device N,
// the repeatable --slot N=MODULE and the command's own named options.

#include <QHash>
#include <QStringList>
#include <vector>

namespace qx::cli {

struct Slot_Arg {
    int row = 0; // from 1
    QString module;
};

struct Cli_Args {
    QStringList plain;
    int device = -1; // -1: not given
    std::vector<Slot_Arg> slot_args; // in the order given
    QHash<QString, QString> values; // "--name VALUE" options given, by name
    QStringList flags;              // "--name" options given
};

// A command's own named options: those that take a value ("--ip") and those
// that do not ("--no-read-back").
struct Cli_Options {
    QStringList values;
    QStringList flags;
};

// Reads args for a command whose plain arguments are named by plainNames (as
// in its usage) and which takes --device N (also --device=N) when
// takesDevice, --slot N=MODULE (also --slot=N=MODULE) when takesSlots, and
// the given named options. "--" ends the options. False, with *fault saying
// what is wrong in words ("missing ESI_FILE", "--device: 'x' is not a device
// number"), when they do not fit.
bool Read_Args(const QStringList &args, const QStringList &plainNames, bool takesDevice, Cli_Args &out,
               QString *fault, bool takesSlots = false, const Cli_Options &options = {});
// The same for a command with named options of its own (and no --device); a
// value option given twice is a fault.
bool Read_Args(const QStringList &args, const QStringList &plainNames, const Cli_Options &options, Cli_Args &out,
               QString *fault);

} // namespace qx::cli
