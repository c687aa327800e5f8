#pragma once
// The editors' table: a fixed number of rows of cell texts under column
// descriptions. Cells are addressed (column, row) as the grids count them:
// data columns and data rows from 1. The grid's fixed header row and
// row-number column are not stored; a view shows them from headerData().
// Qt indexes count the data cells from 0.

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <vector>

namespace qx {

enum class Cell_Editor { Text, Drop_Down, Check_Box };

struct TColumn_Def {
    QString Title;
    QString Hint; // shown when the mouse rests on the column's header
    Cell_Editor Editor = Cell_Editor::Text;
    QStringList Items; // the drop-down's choices
    bool Hidden = false;
};

class TTable_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTable_Model(QObject *parent = nullptr);
    TTable_Model(QList<TColumn_Def> columns, int dataRows, QObject *parent = nullptr);

    int Data_Col_Count() const { return int(m_columns.size()); }
    int Data_Row_Count() const { return int(m_rows.size()); }
    // Kept cells stay; new rows are empty, new columns plain text without a title.
    void Set_Data_Row_Count(int count);
    void Set_Data_Col_Count(int count);

    const QList<TColumn_Def> &Columns() const { return m_columns; }
    void Set_Columns(QList<TColumn_Def> columns);
    // A plain untitled text column for col outside 1..Data_Col_Count().
    const TColumn_Def &Column(int col) const;
    void Set_Title(int col, const QString &title);
    void Set_Hint(int col, const QString &hint);
    void Set_Editor(int col, Cell_Editor editor, const QStringList &items = {});
    void Set_Hidden(int col, bool hidden);

    // The text as set: a check-box cell holds "Y" (ticked), "N" (unticked) or
    // stays empty until touched, and the table files keep that difference.
    // Outside the data cells: empty, and setting does nothing.
    QString Cell(int col, int row) const;
    void Set_Cell(int col, int row, const QString &text);
    QStringList Row(int row) const;
    // Cells beyond the list's end become empty; extra entries are ignored.
    void Set_Row(int row, const QStringList &cells);
    // Empties every data cell; rows and columns stay.
    void Clear();
    // The table's content: rows from 1 up to the first whose key cell (column 1)
    // is empty after trimming blanks and control characters.
    int Content_Row_Count() const;

    // Row operations. They act on data rows only and never change the row count.
    // Copy_Row fills the program's one row clipboard (false: not a data row).
    bool Copy_Row(int row) const;
    // copied: the caller has copied a row since its dialog was shown. Refuses
    // with a message when not, or when the clipboard came from a table of
    // another width; asks before overwriting a row with text outside its
    // check boxes. True when the row was pasted.
    bool Paste_Row(int row, bool copied);
    // Rows row..last-1 move down one (the last row is lost); the target row is
    // emptied, column 1 gets "Y" when putYes is set.
    void Insert_Row(int row, bool putYes);
    // Rows below move up one; the last row is emptied.
    void Delete_Row(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // A check-box cell shows no text: CheckStateRole is Checked exactly for "Y";
    // EditRole gives its text. Header: titles and hints across, row numbers down.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool Is_Data_Cell(int col, int row) const;
    bool Is_Data_Row(int row) const { return row >= 1 && row <= Data_Row_Count(); }
    bool Row_Has_Text(int row) const;
    QStringList Empty_Row() const;
    void Rows_Changed(int firstRow, int lastRow);
    void Column_Changed(int col);

    QList<TColumn_Def> m_columns;
    std::vector<QStringList> m_rows; // each as wide as m_columns
};

} // namespace qx
