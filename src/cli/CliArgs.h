#pragma once
// The arguments of a command: its plain arguments, the optional --device N
// and the repeatable --slot N=MODULE.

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
};

// Reads args for a command whose plain arguments are named by plainNames (as
// in its usage) and which takes --device N (also --device=N) when
// takesDevice. "--" ends the options. False, with *fault saying what is wrong
// in words ("missing ESI_FILE", "--device: 'x' is not a device number"), when
// they do not fit. takesSlots: --slot N=MODULE (also --slot=N=MODULE), any
// number of times.
bool Read_Args(const QStringList &args, const QStringList &plainNames, bool takesDevice, Cli_Args &out,
               QString *fault, bool takesSlots = false);

} // namespace qx::cli
