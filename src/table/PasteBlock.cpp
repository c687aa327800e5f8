/*
 * Turns pasted spreadsheet text into rows of cells, checks whether pasting it would overwrite text
 * already in the table, writes it clipped to the table's data cells and phrases what was clipped.
 * Positions are the model's 1-based (column, row). Left_Out_Text reads the table's row count, so
 * it should be given the same table the paste went into.
 */
#include "table/PasteBlock.h"

#include <QRegularExpression>
#include <algorithm>

namespace qx {

QList<QStringList> Split_Text_Block(const QString &text)
{
    // Built once and reused. The alternation tries CR LF first, so a Windows line end counts as
    // one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // Example: "a\tb\n" splits into "a\tb" and "", and the trailing empty line is dropped. Empty
    // text stays one empty line, so the block is one row holding one empty cell.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    QList<QStringList> block;
    for (const QString &line : lines) block << line.split(u'\t');
    return block;
}

bool Block_Overwrites_Text(const TTable_Model &table, int col, int row, const QList<QStringList> &block)
{
    // The loop stops at the first row past the table. Positions outside the table read as empty
    // through Cell(), so they can never return true.
    for (int i = 0; i < block.size() && row + i <= table.Data_Row_Count(); ++i) {
        for (int j = 0; j < block[i].size() && col + j <= table.Data_Col_Count(); ++j) {
            if (table.Column(col + j).Editor == Cell_Editor::Check_Box) continue;
            if (!table.Cell(col + j, row + i).trimmed().isEmpty()) return true;
        }
    }
    return false;
}

TPaste_Block_Result Paste_Text_Block(TTable_Model &table, int col, int row, const QList<QStringList> &block)
{
    TPaste_Block_Result result;
    // When the start lies outside the data cells, nothing is written and nothing is counted as
    // left out.
    if (col < 1 || row < 1 || col > table.Data_Col_Count() || row > table.Data_Row_Count()) return result;
    // Example: with 10 rows, pasting 4 lines at row 9 writes 2 lines and leaves 2 out.
    const int rowsIn = std::min(int(block.size()), table.Data_Row_Count() - row + 1);
    result.Rows_Left_Out = int(block.size()) - rowsIn;
    // Example: with 5 columns, starting at column 4 leaves room for 2. A line of 3 cells writes 2
    // and adds 1 to the right-side count.
    const int room = table.Data_Col_Count() - col + 1;
    for (int i = 0; i < rowsIn; ++i) {
        const QStringList &cells = block[i];
        const int n = std::min(int(cells.size()), room);
        result.Cells_Right_Left_Out += int(cells.size()) - n;
        for (int j = 0; j < n; ++j) table.Set_Cell(col + j, row + i, cells[j]);
        result.Cells += n;
    }
    return result;
}

QString Left_Out_Text(const TPaste_Block_Result &result, const TTable_Model &table)
{
    QStringList parts;
    // The row named is the table's last data row.
    if (result.Rows_Left_Out > 0)
        parts << QStringLiteral("%1 line(s) below row %2").arg(result.Rows_Left_Out).arg(table.Data_Row_Count());
    if (result.Cells_Right_Left_Out > 0)
        parts << QStringLiteral("%1 cell(s) right of the last column").arg(result.Cells_Right_Left_Out);
    if (parts.isEmpty()) return {};
    return QStringLiteral("The pasted text did not fit the table; left out: %1.").arg(parts.join(QStringLiteral(", ")));
}

} // namespace qx
