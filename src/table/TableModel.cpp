/*
 * Stores the editors' tables as one list of column descriptions and a vector of equally wide rows,
 * and presents them to Qt views. Every public accessor takes 1-based (column, row) and subtracts
 * one for both storage and QModelIndex. Cell writes, row edits and column changes emit the
 * matching Qt signals. Structural changes emit insert, remove or reset signals, and row shifts
 * emit dataChanged, because the row count stays the same.
 */
#include "table/TableModel.h"

#include "lang/LngLine.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "table/RowClipboard.h"

#include <algorithm>

namespace qx {

TTable_Model::TTable_Model(QObject *parent) : QAbstractTableModel(parent) {}

TTable_Model::TTable_Model(QList<TColumn_Def> columns, int dataRows, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
    // A negative count gives no rows. Each row starts as wide as the columns.
    m_rows.assign(std::max(0, dataRows), Empty_Row());
}

QStringList TTable_Model::Empty_Row() const
{
    QStringList row;
    // The new entries are null strings, which Cell() returns as empty text.
    row.resize(m_columns.size());
    return row;
}

void TTable_Model::Set_Data_Row_Count(int count)
{
    count = std::max(0, count);
    const int old = Data_Row_Count();
    if (count > old) {
        // Qt rows count from 0. Example: growing from 3 to 5 rows inserts rows 3 and 4.
        beginInsertRows({}, old, count - 1);
        m_rows.resize(count, Empty_Row());
        endInsertRows();
    } else if (count < old) {
        beginRemoveRows({}, count, old - 1);
        m_rows.resize(count);
        endRemoveRows();
    }
}

void TTable_Model::Set_Data_Col_Count(int count)
{
    // Shrinking drops trailing column descriptions. Growing appends default ones, which are plain,
    // untitled text columns.
    QList<TColumn_Def> columns = m_columns;
    columns.resize(std::max(0, count));
    Set_Columns(std::move(columns));
}

void TTable_Model::Set_Columns(QList<TColumn_Def> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    // Both dimensions can change, hence the full reset. Narrower rows lose their trailing cells.
    for (QStringList &row : m_rows) row.resize(m_columns.size());
    endResetModel();
}

const TColumn_Def &TTable_Model::Column(int col) const
{
    // A static default lets out-of-range callers still get a reference that stays valid.
    static const TColumn_Def plain;
    return col >= 1 && col <= Data_Col_Count() ? m_columns[col - 1] : plain;
}

void TTable_Model::Column_Changed(int col)
{
    // A changed editor changes how data() reports every cell in the column, so the cells are
    // signalled along with the header. With no rows, index(-1, …) would be invalid, hence the
    // guard.
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    if (!m_rows.empty()) emit dataChanged(index(0, col - 1), index(Data_Row_Count() - 1, col - 1));
}

void TTable_Model::Set_Title(int col, const QString &title)
{
    if (col < 1 || col > Data_Col_Count()) return;
    m_columns[col - 1].Title = title;
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

void TTable_Model::Set_Hint(int col, const QString &hint)
{
    if (col < 1 || col > Data_Col_Count()) return;
    m_columns[col - 1].Hint = hint;
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

void TTable_Model::Set_Editor(int col, Cell_Editor editor, const QStringList &items)
{
    if (col < 1 || col > Data_Col_Count()) return;
    m_columns[col - 1].Editor = editor;
    m_columns[col - 1].Items = items;
    Column_Changed(col);
}

void TTable_Model::Set_Hidden(int col, bool hidden)
{
    if (col < 1 || col > Data_Col_Count()) return;
    m_columns[col - 1].Hidden = hidden;
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

bool TTable_Model::Is_Data_Cell(int col, int row) const
{
    return col >= 1 && col <= Data_Col_Count() && Is_Data_Row(row);
}

QString TTable_Model::Cell(int col, int row) const
{
    // The stored row and column are each one less than the 1-based position.
    return Is_Data_Cell(col, row) ? m_rows[row - 1][col - 1] : QString();
}

void TTable_Model::Set_Cell(int col, int row, const QString &text)
{
    if (!Is_Data_Cell(col, row)) return;
    m_rows[row - 1][col - 1] = text;
    const QModelIndex at = index(row - 1, col - 1);
    emit dataChanged(at, at);
}

QStringList TTable_Model::Row(int row) const { return Is_Data_Row(row) ? m_rows[row - 1] : QStringList(); }

void TTable_Model::Set_Row(int row, const QStringList &cells)
{
    if (!Is_Data_Row(row)) return;
    QStringList &target = m_rows[row - 1];
    // Iterating over the target keeps the row exactly as wide as the columns, whatever the list's
    // length.
    for (int c = 0; c < target.size(); ++c) target[c] = c < cells.size() ? cells[c] : QString();
    Rows_Changed(row, row);
}

void TTable_Model::Clear()
{
    for (QStringList &row : m_rows) row = Empty_Row();
    // With no rows this becomes Rows_Changed(1, 0), which returns without emitting.
    Rows_Changed(1, Data_Row_Count());
}

int TTable_Model::Content_Row_Count() const
{
    int count = 0;
    while (count < Data_Row_Count() && !Trim_Blanks_And_Controls(Cell(1, count + 1)).isEmpty()) ++count;
    return count;
}

void TTable_Model::Rows_Changed(int firstRow, int lastRow)
{
    // With no columns, index(…, -1) would be invalid.
    if (firstRow > lastRow || m_columns.isEmpty()) return;
    emit dataChanged(index(firstRow - 1, 0), index(lastRow - 1, Data_Col_Count() - 1));
}

bool TTable_Model::Copy_Row(int row) const
{
    if (!Is_Data_Row(row)) return false;
    // The clipboard takes the whole row, so its length is this table's column count, which
    // Paste_Row checks against the target table.
    Row_Clipboard() = m_rows[row - 1];
    return true;
}

// Check boxes always hold a state, so only other cells make a row "used".
bool TTable_Model::Row_Has_Text(int row) const
{
    for (int c = 1; c <= Data_Col_Count(); ++c) {
        if (Column(c).Editor == Cell_Editor::Check_Box) continue;
        if (!Cell(c, row).trimmed().isEmpty()) return true;
    }
    return false;
}

bool TTable_Model::Paste_Row(int row, bool copied)
{
    const QStringList &clipboard = Row_Clipboard();
    // The checks run in order: the copied flag first, then the width, each with its own message. A
    // row outside the table fails silently, and confirmation is asked only for a row with text.
    if (!copied) {
        Show_Error(Txt(1502));
        return false;
    }
    if (Data_Col_Count() != clipboard.size()) {
        Show_Error(Txt(1501));
        return false;
    }
    if (!Is_Data_Row(row)) return false;
    if (Row_Has_Text(row) && !Ask_Confirm(Txt(1500))) return false;
    Set_Row(row, clipboard);
    return true;
}

void TTable_Model::Insert_Row(int row, bool putYes)
{
    if (!Is_Data_Row(row)) return;
    // Example: with 5 rows, inserting at 2 shifts rows 2..4 to 3..5. The old row 5 is overwritten
    // and lost.
    std::move_backward(m_rows.begin() + (row - 1), m_rows.end() - 1, m_rows.end());
    m_rows[row - 1] = Empty_Row();
    if (putYes && !m_columns.isEmpty()) m_rows[row - 1][0] = QStringLiteral("Y");
    // The row count is unchanged, so a data change over the shifted range tells views enough.
    Rows_Changed(row, Data_Row_Count());
}

void TTable_Model::Delete_Row(int row)
{
    if (!Is_Data_Row(row)) return;
    // Example: with 5 rows, deleting row 2 moves rows 3..5 up to 2..4. Row 5 is then emptied.
    std::move(m_rows.begin() + row, m_rows.end(), m_rows.begin() + (row - 1));
    m_rows.back() = Empty_Row();
    Rows_Changed(row, Data_Row_Count());
}

int TTable_Model::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Data_Row_Count(); }

int TTable_Model::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Data_Col_Count(); }

QVariant TTable_Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int col = index.column() + 1;
    const QString text = Cell(col, index.row() + 1);
    const bool checkBox = Column(col).Editor == Cell_Editor::Check_Box;
    switch (role) {
    case Qt::DisplayRole:
        // Check-box cells show their state through CheckStateRole only.
        return checkBox ? QVariant() : QVariant(text);
    case Qt::EditRole:
        return text;
    case Qt::CheckStateRole:
        // Only "Y" is ticked. Both "N" and a never-touched empty cell show unticked.
        return checkBox ? QVariant(text == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        return {};
    }
}

bool TTable_Model::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid()) return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    if (!Is_Data_Cell(col, row)) return false;
    if (role == Qt::CheckStateRole) {
        if (Column(col).Editor != Cell_Editor::Check_Box) return false;
        // A toggle writes "Y" or "N", so a touched check-box cell is never empty again.
        Set_Cell(col, row, value.toInt() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"));
        return true;
    }
    // DisplayRole is accepted as an edit too, so either role writes the text.
    if (role != Qt::EditRole && role != Qt::DisplayRole) return false;
    Set_Cell(col, row, value.toString());
    return true;
}

QVariant TTable_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Row headers number the data rows from 1, matching the model's own addressing.
        if (role == Qt::DisplayRole && section >= 0 && section < Data_Row_Count()) return QString::number(section + 1);
        return {};
    }
    if (section < 0 || section >= Data_Col_Count()) return {};
    const TColumn_Def &def = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return def.Title;
    case Qt::ToolTipRole:
        return def.Hint.isEmpty() ? QVariant() : QVariant(def.Hint);
    default:
        return {};
    }
}

bool TTable_Model::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= Data_Col_Count()) return false;
    // Set_Title and Set_Hint emit headerDataChanged themselves.
    if (role == Qt::DisplayRole || role == Qt::EditRole) Set_Title(section + 1, value.toString());
    else if (role == Qt::ToolTipRole) Set_Hint(section + 1, value.toString());
    else return false;
    return true;
}

Qt::ItemFlags TTable_Model::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without ItemIsEditable, a view opens no text editor on a check-box cell; the user only
    // toggles it.
    return base | (Column(index.column() + 1).Editor == Cell_Editor::Check_Box ? Qt::ItemIsUserCheckable
                                                                                : Qt::ItemIsEditable);
}

} // namespace qx
