/*
 * Row and key helpers for a TAdv_Grid. Copy_Row fills the shared row clipboard from columns 1
 * onward, and Paste_Row writes it back once the grid's width matches. Insert_Row shifts rows down
 * to open an empty row. Column 0 is never read or written by these three.
 * Attach_Table_Conveniences installs closures that read the program settings on every event, so a
 * changed option applies without attaching again; the grid must outlive those closures, which hold
 * it by reference.
 */
#include "common/ui/RowOperations.h"

#include "app/ProgramState.h"
#include "common/RowClipboard.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "platform/ui/AdvGrid.h"

namespace qx {

void Copy_Row(const TAdv_Grid &grid, int row)
{
    QStringList &clipboard = Row_Clipboard();
    clipboard.clear();
    // The clipboard gets Col_Count()-1 entries: a 5-column grid stores cells 1..4 as 4 entries.
    for (int c = 1; c < grid.Col_Count(); ++c) clipboard.append(grid.Cell(c, row));
}

namespace {
bool Row_Has_Text(const TAdv_Grid &grid, int row)
{
    for (int c = 1; c < grid.Col_Count(); ++c) {
        // Check-box columns are ignored, so a row holding only check boxes is overwritten without
        // asking.
        if (grid.Column_Editor(c) == Cell_Editor::Check_Box) continue;
        if (!grid.Cell(c, row).trimmed().isEmpty()) return true;
    }
    return false;
}
} // namespace

void Paste_Row(TAdv_Grid &grid, int targetRow, bool copied)
{
    const QStringList &clipboard = Row_Clipboard();
    if (!copied) return Show_Error(Txt(1502));
    // A clipboard of 4 entries fits only a grid of 5 columns, since column 0 is not part of it.
    if (grid.Col_Count() != clipboard.size() + 1) return Show_Error(Txt(1501));
    // The user is asked only when the target row has text; refusing leaves the row as it was.
    if (Row_Has_Text(grid, targetRow) && !Ask_Confirm(Txt(1500))) return;
    for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Cell(c, targetRow, clipboard[c - 1]);
}

void Insert_Row(int targetRow, TAdv_Grid &grid, bool putYes)
{
    // Rows are copied from the bottom up, so each is read before it is overwritten. Starting at
    // Row_Count()-2 keeps r+1 inside the grid: with 10 rows and target 3, rows 8..3 move to 9..4.
    for (int r = grid.Row_Count() - 2; r >= targetRow; --r) {
        for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Cell(c, r + 1, grid.Cell(c, r));
    }
    for (int c = 1; c < grid.Col_Count(); ++c) grid.Set_Cell(c, targetRow, QString());
    if (putYes) grid.Set_Cell(1, targetRow, QStringLiteral("Y"));
}

// A hidden column would take the focus out of sight.
static int Next_Visible_Column(const TAdv_Grid &grid, int col)
{
    // The search starts at col+1, never at col itself. The caller passes only columns before
    // Last_Visible_Column, so a visible column lies ahead.
    do ++col;
    while (grid.Is_Column_Hidden(col));
    return col;
}

void Table_Key_Press(TAdv_Grid &grid, int &key, bool jumpOption)
{
    if (!jumpOption || key != 13) return;
    const int col = grid.Current_Col();
    const int row = grid.Current_Row();
    if (col > 0 && row > 0) {
        // Past the last visible column, focus goes to column 1 of the next row, and from the last
        // row back to row 1.
        if (col < grid.Last_Visible_Column()) grid.Set_Current_Cell(Next_Visible_Column(grid, col), row);
        else grid.Set_Current_Cell(1, row < grid.Row_Count() - 1 ? row + 1 : 1);
    }
    // Clearing the key stops the grid from also handling this Enter.
    key = 0;
}

void Table_Double_Click(TAdv_Grid &grid, int col, int row, bool autoSizeOption)
{
    // Row 0 is the header row, so only header double-clicks resize.
    if (autoSizeOption && row == 0) grid.Auto_Size_Column(col);
}

void Attach_Table_Conveniences(TAdv_Grid &grid)
{
    grid.On_Key_Press = [&grid](int &key) { Table_Key_Press(grid, key, Program().Settings.Jump_Field_Tables); };
    grid.On_Double_Click = [&grid](int col, int row) {
        Table_Double_Click(grid, col, row, Program().Settings.Double_Click_Auto_Size);
    };
}

} // namespace qx
