#pragma once
// The arguments of a command: its plain arguments and the optional --device N.

#include <QStringList>

namespace qx::cli {

struct Cli_Args {
    QStringList plain;
    int device = -1; // -1: not given
};

// Reads args for a command whose plain arguments are named by plainNames (as
// in its usage) and which takes --device N (also --device=N) when
// takesDevice. "--" ends the options. False, with *fault saying what is wrong
// in words ("missing ESI_FILE", "--device: 'x' is not a device number"), when
// they do not fit.
bool Read_Args(const QStringList &args, const QStringList &plainNames, bool takesDevice, Cli_Args &out,
               QString *fault);

} // namespace qx::cli
