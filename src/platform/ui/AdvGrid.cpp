#include "platform/ui/AdvGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace qx {
namespace {

// Offers the column's items in a drop-down while editing.
class Drop_Down_Delegate final : public QStyledItemDelegate {
public:
    Drop_Down_Delegate(TAdv_Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *combo = new QComboBox(parent);
        combo->addItems(m_grid->Column_Items(index.column() + 1));
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    TAdv_Grid *m_grid;
};

} // namespace

TAdv_Grid::TAdv_Grid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(22);
    setAlternatingRowColors(true);
    // A header double-click, on a title or on its edge, is the dialog's to answer: the
    // view's own fitting on the edge would ignore the user's option.
    // (The view connects it by name, so it is parted by name.)
    disconnect(horizontalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
    for (auto signal : {&QHeaderView::sectionDoubleClicked, &QHeaderView::sectionHandleDoubleClicked}) {
        connect(horizontalHeader(), signal, this, [this](int section) {
            if (On_Double_Click) On_Double_Click(section + 1, 0);
        });
    }
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        if (On_Double_Click) On_Double_Click(col + 1, row + 1);
    });
}

void TAdv_Grid::Set_Col_Count(int count)
{
    setColumnCount(std::max(0, count - 1));
    m_editors.resize(columnCount() + 1);
    m_items.resize(columnCount() + 1);
}

void TAdv_Grid::Set_Row_Count(int count)
{
    const int old = rowCount();
    setRowCount(std::max(0, count - 1));
    for (int r = old; r < rowCount(); ++r) setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
}

QTableWidgetItem *TAdv_Grid::Item_At(int col, int row) const
{
    if (row == 0) return col > 0 ? horizontalHeaderItem(col - 1) : nullptr;
    if (col == 0) return verticalHeaderItem(row - 1);
    return item(row - 1, col - 1);
}

QTableWidgetItem *TAdv_Grid::Make_Item(int col, int row)
{
    if (QTableWidgetItem *existing = Item_At(col, row)) return existing;
    auto *created = new QTableWidgetItem;
    if (row == 0) setHorizontalHeaderItem(col - 1, created);
    else if (col == 0) setVerticalHeaderItem(row - 1, created);
    else setItem(row - 1, col - 1, created);
    return created;
}

QString TAdv_Grid::Cell(int col, int row) const
{
    if (col == 0 && row == 0) return m_corner;
    if (col < 0 || row < 0 || col >= Col_Count() || row >= Row_Count()) return {};
    const QTableWidgetItem *it = Item_At(col, row);
    if (row > 0 && col > 0 && Column_Editor(col) == Cell_Editor::Check_Box)
        return it && it->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N");
    return it ? it->text() : QString();
}

void TAdv_Grid::Set_Cell(int col, int row, const QString &text)
{
    if (col == 0 && row == 0) {
        m_corner = text;
        return;
    }
    if (col < 0 || row < 0 || col >= Col_Count() || row >= Row_Count()) return;
    QTableWidgetItem *it = Make_Item(col, row);
    if (row > 0 && col > 0 && Column_Editor(col) == Cell_Editor::Check_Box) {
        it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        it->setCheckState(text == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
        return;
    }
    it->setText(text);
}

void TAdv_Grid::Hide_Column(int col, bool hidden)
{
    if (col > 0) setColumnHidden(col - 1, hidden);
}

bool TAdv_Grid::Is_Column_Hidden(int col) const { return col > 0 && isColumnHidden(col - 1); }

int TAdv_Grid::Last_Visible_Column() const
{
    for (int c = Col_Count() - 1; c > 0; --c) {
        if (!Is_Column_Hidden(c)) return c;
    }
    return 0;
}

void TAdv_Grid::Set_Column_Editor(int col, Cell_Editor editor, const QStringList &items)
{
    if (col <= 0 || col >= Col_Count()) return;
    m_editors[col] = editor;
    m_items[col] = items;
    if (editor == Cell_Editor::Drop_Down) setItemDelegateForColumn(col - 1, new Drop_Down_Delegate(this));
    else setItemDelegateForColumn(col - 1, nullptr);
}

Cell_Editor TAdv_Grid::Column_Editor(int col) const
{
    return col >= 0 && col < m_editors.size() ? m_editors[col] : Cell_Editor::Text;
}

QStringList TAdv_Grid::Column_Items(int col) const
{
    return col >= 0 && col < m_items.size() ? m_items[col] : QStringList();
}

void TAdv_Grid::Set_Header_Hint(int col, const QString &hint)
{
    if (col > 0 && col < Col_Count()) Make_Item(col, 0)->setToolTip(hint);
}

QString TAdv_Grid::Header_Hint(int col) const
{
    const QTableWidgetItem *it = col > 0 ? Item_At(col, 0) : nullptr;
    return it ? it->toolTip() : QString();
}

void TAdv_Grid::Set_Current_Cell(int col, int row) { setCurrentCell(row - 1, col - 1); }

void TAdv_Grid::Set_Row_Select(bool wholeRow)
{
    setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TAdv_Grid::Auto_Size_Column(int col)
{
    if (col > 0) resizeColumnToContents(col - 1);
}

void TAdv_Grid::keyPressEvent(QKeyEvent *event)
{
    int key = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? 13 : event->key();
    if (On_Key_Press) On_Key_Press(key);
    if (key == 0) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace qx
