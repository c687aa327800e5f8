#pragma once
// Row clipboard and keyboard/mouse conveniences shared by the table editors.

namespace qx {

class TAdv_Grid;

void Copy_Row(const TAdv_Grid &grid, int row);
// copied: the calling dialog has copied a row since it was shown.
void Paste_Row(TAdv_Grid &grid, int targetRow, bool copied);
// Shifts rows target..last-1 down by one (the last row is lost) and clears
// the target row; column 1 gets "Y" when putYes is set.
void Insert_Row(int targetRow, TAdv_Grid &grid, bool putYes);
// With the Enter option on, Enter moves to the next field and is consumed.
void Table_Key_Press(TAdv_Grid &grid, int &key, bool jumpOption);
// With the auto-size option on, a double-click on a header cell fits the column.
void Table_Double_Click(TAdv_Grid &grid, int col, int row, bool autoSizeOption);

// Wires the two conveniences to the program-wide options.
void Attach_Table_Conveniences(TAdv_Grid &grid);

} // namespace qx
