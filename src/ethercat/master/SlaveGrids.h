#pragma once
// The rows of the EtherCAT master dialog's grids, as texts: the slave grid,
// the process-data grids and the CoE grid. Column 0 is the row number from 1.

#include "ethercat/master/EtherCATSlaves.h"

#include <QStringList>
#include <vector>

namespace qx {

using TGrid_Rows = std::vector<QStringList>;

// Column headers from the text table.
QStringList Slave_Grid_Header();
QStringList PD_Grid_Header(bool input);
QStringList CoE_Grid_Header();

// N, Enable, Device Name, Vendor Name, Product Code, Revision Number, Node Address, Mnemonic.
TGrid_Rows Slave_Grid_Rows(const TDevList &slaves);

// One row per entry: the device's PDOs first, then the slots' PDOs.
// N, Slot, Name, Type, Length, Position, Start Bit, Mnemonic.
TGrid_Rows PD_Grid_Rows(const TESI_File &slave, bool input);

// One row per CoE object: N, Enable, Index, SubIndex, Name, Bit Length, Access, Pos Read,
// Start Bit R, Time Read, Pos Write, Start Bit W, On Change, On CMD, On Timer, Time (ms), Mnemonic.
TGrid_Rows CoE_Grid_Rows(const TESI_File &slave);

} // namespace qx
