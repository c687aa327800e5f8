#pragma once
// The rows of the EtherCAT master dialog's grids, as texts: the slave grid,
// the process-data grids and the CoE grid. Column 0 is the row number from 1.
// The Apply functions copy a grid's editable cells back into the slaves, as
// the dialog does when the user leaves that grid.

#include "ethercat/master/EtherCATSlaves.h"

#include <QStringList>
#include <vector>

namespace qx {

using TGrid_Rows = std::vector<QStringList>;

// The columns the user edits. A check cell is set when its text is "Y".
namespace slave_col {
enum : int { Enable = 1, Node_Address = 6, Mnemonic = 7 };
}
namespace pd_col {
enum : int { Position = 5, Start_Bit = 6, Mnemonic = 7 };
}
namespace coe_col {
enum : int {
    Enable = 1,
    Pos_Read = 7,
    Start_Bit_R = 8,
    Time_Read = 9,
    Pos_Write = 10,
    Start_Bit_W = 11,
    On_Change = 12,
    On_CMD = 13,
    On_Timer = 14,
    Time_Write = 15,
    Mnemonic = 16
};
}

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

// Row i goes to slave, entry or object i; rows beyond them (the empty row a
// grid shows when there is nothing) are passed over. Texts are taken as typed:
// the check before the save judges them.
// Enable, Node Address and Mnemonic of each slave.
void Apply_Slave_Grid_Rows(const TGrid_Rows &rows, TDevList &slaves);
// Position, Start Bit and Mnemonic of each entry, in the order PD_Grid_Rows gives them.
void Apply_PD_Grid_Rows(const TGrid_Rows &rows, TESI_File &slave, bool input);
// Enable, the read and write places, times and triggers, and Mnemonic of each CoE object.
void Apply_CoE_Grid_Rows(const TGrid_Rows &rows, TESI_File &slave);

} // namespace qx
