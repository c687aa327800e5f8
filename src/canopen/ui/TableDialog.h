#pragma once
// The one design of the three CANopen table dialogs: two pages with one grid
// each (sga, sgb), row operations on the grid of the active page, header
// hints, the checks on OK and the table file rewritten whole. What differs
// between the dialogs is their table description.

#include "app/ProgramState.h"
#include "app/ui/QxDialog.h"
#include "canopen/TableDefs.h"
#include "platform/ui/AdvGrid.h"

#include <array>

class QTabWidget;

namespace qx {

class TTable_Dialog : public TQX_Dialog {
    Q_OBJECT
public:
    // file: where the active configuration keeps this table.
    TTable_Dialog(QWidget *parent, const char *objectName, const canopen::TTable_Def &def,
                  QString TProject_Files::*file);

    void Set_Lang() override;
    void FormShow() override;
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    bool Controllo_dati();
    // Rows below row move up one; the last row is emptied.
    void Delete_Row(int row, TAdv_Grid &grid);
    // A click on the row-number cell (col 0) selects that row of the grid.
    void Grid_Click_Cell(TAdv_Grid &grid, int col, int row);
    // Spreadsheet text pasted cell by cell from the current cell of the
    // active grid, within its rows and columns; false when nothing was pasted.
    bool Paste_Text(const QString &text);

    const canopen::TTable_Def &Def() const { return m_def; }
    // The grid of the active page.
    TAdv_Grid &Active_Grid() const;

    QTabWidget *PageControl1;
    TAdv_Grid *sga;
    TAdv_Grid *sgb;
    QPushButton *Btn_DelRow, *Btn_InsRow, *Btn_CopyRow, *Btn_PasteRow;
    int PROFINET_NByte_IN = canopen::Exchange_Area_Size;
    int PROFINET_NByte_OUT = canopen::Exchange_Area_Size;

protected:
    // A block pasted into a cell being edited goes cell by cell, as on the grid.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Per grid, in grid order; the dialogs name them after their tables.
    std::array<QStringList, 2> m_hints; // hint of column c at c - 1
    std::array<bool, 2> m_copied{};     // a row of this grid was copied since the show
    std::array<QWidget *, 2> m_pages{};

private:
    TAdv_Grid *Make_Grid(int section, const char *name);
    int Active_Section() const;
    bool Paste_Into_Editor(QWidget *editor);
    void Size_Columns(TAdv_Grid &grid);
    QString File_Path() const;

    const canopen::TTable_Def &m_def;
    QString TProject_Files::*m_file;
    std::array<TTable_Model *, 2> m_models{};
    std::array<TAdv_Grid *, 2> m_grids{};
    // The file that could not be read at the last show: OK keeps it aside
    // before it writes the new one.
    QString m_unreadable;
};

} // namespace qx
