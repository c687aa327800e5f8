#pragma once
// The checks a table dialog runs on OK (Controllo_dati), callable on the
// models alone: the dialogs, `qx4k90-cli validate` and the tests share them.

#include "canopen/TableDefs.h"

#include <QString>
#include <optional>

namespace qx::canopen {

struct TTable_Failure {
    int Section = 0; // 0: the first grid (sga), 1: the second (sgb)
    int Row = 0;     // from 1
    QString Message; // the error box's text, e.g. "Error row 3!! [Receive PDO] Dimension must be between 1 and 8"
};

// The first failing check of the section's rows, from row 1 to the table end
// (the first row whose key cell is blank). areaSize: bytes of the part of the
// exchange array the section's addresses point into.
std::optional<TTable_Failure> First_Section_Failure(const TTable_Def &def, int section, const TTable_Model &grid,
                                                    int areaSize = Exchange_Area_Size);

// The first grid, then the second: the one message OK shows, or none.
std::optional<TTable_Failure> First_Table_Failure(const TTable_Def &def, const TTable_Model &sga,
                                                  const TTable_Model &sgb, int areaIn = Exchange_Area_Size,
                                                  int areaOut = Exchange_Area_Size);

} // namespace qx::canopen
