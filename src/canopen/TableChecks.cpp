/*
 * Runs a table's row checks against grid models. First_Table_Failure checks the first grid and
 * then the second, each through First_Section_Failure. That function walks the content rows, runs
 * the section's checks in their listed order on each row, and stops at the first failure.
 * Failure_Text builds that failure's message from the text table.
 */
#include "canopen/TableChecks.h"

#include "common/IntegerText.h"
#include "lang/ProgramTexts.h"

namespace qx::canopen {
namespace {

// Every table cell is read with the integer-text rule; what is not a number
// reads as -1, which every check rejects.
int Cell_Number(const TTable_Model &grid, int col, int row) { return StrToIntDef(grid.Cell(col, row), -1); }

bool Passes(const TRow_Check &check, int value, int areaSize)
{
    switch (check.Kind) {
    case TRow_Check::Rule::Range: return value >= check.Min && value <= check.Max;
    case TRow_Check::Rule::Size_124: return value == 1 || value == 2 || value == 4;
    // With the default area of 1500 bytes, an address passes from 0 to 1499.
    case TRow_Check::Rule::Address: return value >= 0 && value <= areaSize - 1;
    }
    // A Kind outside the three rules fails.
    return false;
}

QString Failure_Text(const TTable_Def &def, const TRow_Check &check, int row, int areaSize)
{
    QString text = Txt(def.Error_Row_Text) + QString::number(row) + Txt(check.Text);
    // Only address failures end with the highest address, e.g. 1499 for a 1500-byte area.
    if (check.Kind == TRow_Check::Rule::Address) text += QString::number(areaSize - 1);
    return text;
}

} // namespace

std::optional<TTable_Failure> First_Section_Failure(const TTable_Def &def, int section, const TTable_Model &grid,
                                                    int areaSize)
{
    const TTable_Section &s = def.Sections[std::size_t(section)];
    const int content = grid.Content_Row_Count();
    for (int row = 1; row <= content; ++row) {
        for (const TRow_Check &check : s.Checks) {
            // A row with Dimension 3 skips the address checks whose Size_From is 4 to 8. A size
            // cell that is not a number reads -1 and also skips them, but in the shown tables the
            // size check comes earlier in the list and has already failed that row.
            if (check.Size_Col && Cell_Number(grid, check.Size_Col, row) < check.Size_From) continue;
            if (Passes(check, Cell_Number(grid, check.Col, row), areaSize)) continue;
            return TTable_Failure{section, row, Failure_Text(def, check, row, areaSize)};
        }
    }
    return std::nullopt;
}

std::optional<TTable_Failure> First_Table_Failure(const TTable_Def &def, const TTable_Model &sga,
                                                  const TTable_Model &sgb, int areaIn, int areaOut)
{
    if (auto failure = First_Section_Failure(def, 0, sga, areaIn)) return failure;
    return First_Section_Failure(def, 1, sgb, areaOut);
}

} // namespace qx::canopen
