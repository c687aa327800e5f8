#pragma once
// PDOs that the preparation leaves out because they sit on a sync manager it
// does not take (inputs come from TxPDOs of sync manager 3 and outputs from
// RxPDOs of sync manager 2 only). A device such as one whose PDOs lie on sync
// managers 0 and 1 would otherwise silently get no process data.

#include "ethercat/slave/ESI_File.h"

#include <QStringList>

namespace qx {

// One text for device `device` (from 0) of the decoded file when any of its
// own PDOs with entries names another sync manager; empty otherwise. PDOs
// without a sync manager are alternatives for the PDO mapping and not named.
QStringList Untaken_Pdo_Warnings(const TESI_File &esi, int device);

// The same for a prepared slave's device (PDOs its mapping assigns are
// taken), and one text for each module in its slots whose PDOs name another
// sync manager.
QStringList Untaken_Pdo_Warnings(const TESI_File &slave);

} // namespace qx
