#pragma once
// Keyboard and mouse conveniences of the table editors' grids. The row
// operations themselves are the model's (TTable_Model).

namespace qx {

class TAdv_Grid;

// With the Enter option on, Enter moves to the next field and is consumed.
void Table_Key_Press(TAdv_Grid &grid, int &key, bool jumpOption);
// With the auto-size option on, a double-click on a header cell fits the column.
void Table_Double_Click(TAdv_Grid &grid, int col, int row, bool autoSizeOption);

// Wires the grid's key and double-click hooks to the two routines above,
// following the options the grid holds when the event comes.
void Bind_Row_Keys(TAdv_Grid &grid);

} // namespace qx
