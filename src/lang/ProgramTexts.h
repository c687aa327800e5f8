#pragma once
// The program's one text table. The main window reloads it at start and on a
// language switch; windows read it in Set_Lang. It holds the English defaults
// from the first use on, so the CLI and tests need no window.

#include "lang/TextTable.h"

namespace qx {

TText_Table &Texts();

// A copy: a language switch rebuilds the table under any reference kept.
inline QString Txt(int n) { return Texts().Text(n); }

} // namespace qx
