#pragma once
// Pasting a block of text copied from a spreadsheet (cells split by tabs,
// rows by line breaks) into a table, cell by cell from one cell on. The table
// never grows: what falls outside its data cells is left out and counted.

#include "table/TableModel.h"

#include <QList>
#include <QStringList>

namespace qx {

// The block's rows of cells. A line break at the very end ends the last row
// and adds no empty one; CR LF, LF and CR all break lines.
QList<QStringList> Split_Text_Block(const QString &text);

struct TPaste_Block_Result {
    int Cells = 0;         // cells written
    int Rows_Left_Out = 0; // block rows below the table's last row
    int Cells_Right_Left_Out = 0; // cells beyond the last column, rows below not counted
};

// True when a cell the block would write (inside the table) holds text other
// than blanks, check-box cells aside (they always hold a state).
bool Block_Overwrites_Text(const TTable_Model &table, int col, int row, const QList<QStringList> &block);

// Writes block cell (i, j) into (col + j, row + i), each as it is.
TPaste_Block_Result Paste_Text_Block(TTable_Model &table, int col, int row, const QList<QStringList> &block);

// Says what a paste left out, in a line for the user; empty when nothing was.
QString Left_Out_Text(const TPaste_Block_Result &result, const TTable_Model &table);

} // namespace qx
