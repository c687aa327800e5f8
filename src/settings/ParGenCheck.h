#pragma once
// The checks the communication settings dialog runs on OK, callable on a
// record without a window, and the same checks on a stored ParGen.xml.

#include "settings/ParGenSettings.h"

namespace qx {

// The first failing check: its message (from the text table) and the control
// holding the value. text 0: every check passed.
struct TParGen_Fault {
    int text = 0;
    const char *control = nullptr;
    QString message;
    bool ok() const { return text == 0; }
};

// Each value read as an integer text with default -1, so a text that is not
// a number fails its range. DNS octets count only with DNS enabled, the delay
// only with network start, the gateway only when enabled; IP and mask always
// (DHCP or not). The host name is not checked.
TParGen_Fault Check_ParGen(const TParGen_Settings &settings);

// A stored file judged as the dialog's OK would judge it after loading it.
struct TParGen_File_Check {
    bool exists = false; // a missing file is no failure: the build uses its defaults
    QString message;     // the load error or the first check's message; empty when valid
    bool ok() const { return message.isEmpty(); }
};
TParGen_File_Check Check_ParGen_File(const QString &path);

} // namespace qx
