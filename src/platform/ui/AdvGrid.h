#pragma once
// The table grid of the editors, a view on a TTable_Model: row 0 is the fixed
// header row, column 0 the fixed row-number column; data cells are columns 1..
// and rows 1.., addressed (column, row) as the dialogs count them.

#include "table/TableModel.h"

#include <QTableView>
#include <functional>

namespace qx {

// The two program options a table grid follows; its owner hands them over.
struct TGrid_Options {
    bool Enter_Jumps = false;            // Enter moves to the next field
    bool Double_Click_Auto_Size = false; // a header double-click fits the column
};

class TAdv_Grid : public QTableView {
    Q_OBJECT
public:
    // Without a model the grid keeps one of its own.
    explicit TAdv_Grid(QWidget *parent = nullptr);
    explicit TAdv_Grid(TTable_Model *model, QWidget *parent = nullptr);

    // model is not owned and must outlive its use here.
    void Set_Model(TTable_Model *model);
    TTable_Model &Model() const { return *m_model; }

    const TGrid_Options &Options() const { return m_options; }
    void Set_Options(const TGrid_Options &options) { m_options = options; }

    // Counts include the fixed row and column.
    int Col_Count() const { return m_model->Data_Col_Count() + 1; }
    int Row_Count() const { return m_model->Data_Row_Count() + 1; }
    void Set_Col_Count(int count);
    void Set_Row_Count(int count);

    // Row 0 holds the column titles, column 0 the row numbers. A check-box
    // cell reads as shown: "Y" when ticked, else "N" (the model keeps the text
    // as set, an untouched cell empty).
    QString Cell(int col, int row) const;
    void Set_Cell(int col, int row, const QString &text);

    void Hide_Column(int col, bool hidden = true);
    bool Is_Column_Hidden(int col) const;
    int Last_Visible_Column() const;

    // Check-box cells read "Y"/"N"; drop-down cells offer items.
    void Set_Column_Editor(int col, Cell_Editor editor, const QStringList &items = {});
    Cell_Editor Column_Editor(int col) const;
    QStringList Column_Items(int col) const;

    void Set_Header_Hint(int col, const QString &hint);
    QString Header_Hint(int col) const;

    int Current_Col() const { return currentIndex().column() + 1; }
    int Current_Row() const { return currentIndex().row() + 1; }
    void Set_Current_Cell(int col, int row);
    void Set_Row_Select(bool wholeRow);
    // A list to pick one row from: whole rows, one at a time, never edited
    // in place; the last column takes the rest of the width.
    void Set_Pick_List();
    // A new grid on model, named name, made a pick list.
    static TAdv_Grid *New_Pick_List(TTable_Model *model, QWidget *parent, const char *name);
    // Fits every column but the last, which keeps taking the rest.
    void Fit_Columns();

    // Fits the column width to its contents (header included), no margin.
    void Auto_Size_Column(int col);

    // Hooks of the owning dialog. A key handler clears the key (sets 0) to
    // keep the grid from acting on it.
    std::function<void(int &key)> On_Key_Press;
    std::function<void(int col, int row)> On_Double_Click;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Apply_Hidden_Columns();
    TTable_Model *m_model = nullptr;
    TTable_Model *m_own_model = nullptr;
    QList<QMetaObject::Connection> m_model_links;
    TGrid_Options m_options;
    QString m_corner;
};

} // namespace qx
