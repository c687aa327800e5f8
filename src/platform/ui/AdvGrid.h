#pragma once
// The table grid of the editors: row 0 is the fixed header row, column 0 the
// fixed first column; data cells are columns 1.. and rows 1.., addressed
// (column, row) as the dialogs count them.

#include <QTableWidget>
#include <functional>

namespace qx {

enum class Cell_Editor { Text, Drop_Down, Check_Box };

class TAdv_Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit TAdv_Grid(QWidget *parent = nullptr);

    // Counts include the fixed row and column.
    int Col_Count() const { return columnCount() + 1; }
    int Row_Count() const { return rowCount() + 1; }
    void Set_Col_Count(int count);
    void Set_Row_Count(int count);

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

    int Current_Col() const { return currentColumn() + 1; }
    int Current_Row() const { return currentRow() + 1; }
    void Set_Current_Cell(int col, int row);
    void Set_Row_Select(bool wholeRow);

    // Fits the column width to its contents (header included), no margin.
    void Auto_Size_Column(int col);

    // Hooks of the owning dialog. A key handler clears the key (sets 0) to
    // keep the grid from acting on it.
    std::function<void(int &key)> On_Key_Press;
    std::function<void(int col, int row)> On_Double_Click;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableWidgetItem *Item_At(int col, int row) const;
    QTableWidgetItem *Make_Item(int col, int row);
    QString m_corner;
    QVector<Cell_Editor> m_editors;
    QVector<QStringList> m_items;
};

} // namespace qx
