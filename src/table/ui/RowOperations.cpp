/*
 * Moves the grid's focus on Enter, skipping hidden columns and wrapping to the next row, and
 * auto-sizes a column on a header double-click. Both act only when their option is on.
 * Bind_Row_Keys installs them as the grid's hooks.
 */
#include "table/ui/RowOperations.h"

#include "platform/ui/AdvGrid.h"

namespace qx {

// A hidden column would take the focus out of sight.
static int Next_Visible_Column(const TAdv_Grid &grid, int col)
{
    // This is called only when col is left of the last visible column, so a visible column lies
    // ahead.
    do ++col;
    while (grid.Is_Column_Hidden(col));
    return col;
}

void Table_Key_Press(TAdv_Grid &grid, int &key, bool jumpOption)
{
    // 13 is the Enter key's code. With the option off, the key is left for the grid.
    if (!jumpOption || key != 13) return;
    const int col = grid.Current_Col();
    const int row = grid.Current_Row();
    if (col > 0 && row > 0) {
        if (col < grid.Last_Visible_Column()) grid.Set_Current_Cell(Next_Visible_Column(grid, col), row);
        else grid.Set_Current_Cell(1, row < grid.Row_Count() - 1 ? row + 1 : 1);
    }
    // Enter is consumed even when the focus is on a header cell and does not move.
    key = 0;
}

void Table_Double_Click(TAdv_Grid &grid, int col, int row, bool autoSizeOption)
{
    if (autoSizeOption && row == 0) grid.Auto_Size_Column(col);
}

void Bind_Row_Keys(TAdv_Grid &grid)
{
    // The lambdas hold the grid by reference, so the grid must outlive its own hooks. Options are
    // read at each event.
    grid.On_Key_Press = [&grid](int &key) { Table_Key_Press(grid, key, grid.Options().Enter_Jumps); };
    grid.On_Double_Click = [&grid](int col, int row) {
        Table_Double_Click(grid, col, row, grid.Options().Double_Click_Auto_Size);
    };
}

} // namespace qx
