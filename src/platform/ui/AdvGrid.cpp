/*
 * Maps the grid's (column, row) numbering, where column 0 and row 0 are the fixed row numbers and
 * titles, onto a QTableView whose data cells start at view index 0, so nearly every call shifts by
 * one. Column settings such as editor, items, hint and hidden flag live in the TTable_Model. The
 * grid reads them back, re-hides view columns whenever the model resets or changes its headers,
 * and its delegate picks a combo box or the standard editor per column. Double-clicks and key
 * presses go to the owner's hooks in grid numbering.
 */
#include "platform/ui/AdvGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace qx {
namespace {

// Each column's editor from its description: a drop-down offers the column's
// items, a text column the usual line edit. Check boxes need no editor: the
// model marks them checkable and the delegate toggles them on click or Space.
class Cell_Delegate final : public QStyledItemDelegate {
public:
    // Parented to the grid, so it is deleted with the grid; m_grid answers the per-column
    // questions.
    explicit Cell_Delegate(TAdv_Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // View columns are zero-based while the grid's data columns start at 1, hence the +1 here
        // and in Is_Drop_Down.
        if (!Is_Drop_Down(index)) return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        combo->addItems(m_grid->Column_Items(index.column() + 1));
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (!Is_Drop_Down(index)) return QStyledItemDelegate::setEditorData(editor, index);
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (!Is_Drop_Down(index)) return QStyledItemDelegate::setModelData(editor, model, index);
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    bool Is_Drop_Down(const QModelIndex &index) const
    {
        return m_grid->Column_Editor(index.column() + 1) == Cell_Editor::Drop_Down;
    }
    TAdv_Grid *m_grid;
};

} // namespace

// Passing no model makes Set_Model create the grid's own.
TAdv_Grid::TAdv_Grid(QWidget *parent) : TAdv_Grid(nullptr, parent) {}

TAdv_Grid::TAdv_Grid(TTable_Model *model, QWidget *parent) : QTableView(parent)
{
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(22);
    setAlternatingRowColors(true);
    setItemDelegate(new Cell_Delegate(this));
    Set_Model(model);
    // A header double-click, on a title or on its edge, is the dialog's to answer: the
    // view's own fitting on the edge would ignore the user's option.
    // (The view connects it by name, so it is parted by name.)
    disconnect(horizontalHeader(), SIGNAL(sectionHandleDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
    // Both a title double-click and an edge double-click report the grid column number with row 0,
    // the header row.
    for (auto signal : {&QHeaderView::sectionDoubleClicked, &QHeaderView::sectionHandleDoubleClicked}) {
        connect(horizontalHeader(), signal, this, [this](int section) {
            if (On_Double_Click) On_Double_Click(section + 1, 0);
        });
    }
    // A cell double-click at view row 2, column 0 reports grid column 1, row 3.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (On_Double_Click) On_Double_Click(index.column() + 1, index.row() + 1);
    });
}

void TAdv_Grid::Set_Model(TTable_Model *model)
{
    if (!model) {
        // The grid's own model is created once, parented to the grid, and reused on every later
        // null call.
        if (!m_own_model) m_own_model = new TTable_Model(this);
        model = m_own_model;
    }
    // The previous model's connections are cut first, so its resets and header changes no longer
    // hide columns here.
    for (const QMetaObject::Connection &link : m_model_links) disconnect(link);
    m_model = model;
    setModel(model);
    // The model's hidden flags decide which columns show.
    m_model_links = {
        connect(model, &QAbstractItemModel::modelReset, this, &TAdv_Grid::Apply_Hidden_Columns),
        connect(model, &QAbstractItemModel::headerDataChanged, this, &TAdv_Grid::Apply_Hidden_Columns),
    };
    // Applied now as well, so hidden flags already set on the model take effect without waiting
    // for a reset.
    Apply_Hidden_Columns();
}

void TAdv_Grid::Apply_Hidden_Columns()
{
    for (int c = 1; c < Col_Count(); ++c) setColumnHidden(c - 1, m_model->Column(c).Hidden);
}

// The count includes the fixed column: Set_Col_Count(5) gives the model 4 data columns.
void TAdv_Grid::Set_Col_Count(int count) { m_model->Set_Data_Col_Count(count - 1); }

void TAdv_Grid::Set_Row_Count(int count) { m_model->Set_Data_Row_Count(count - 1); }

QString TAdv_Grid::Cell(int col, int row) const
{
    if (col == 0 && row == 0) return m_corner;
    // Negative or too-large coordinates give an empty text instead of reaching the model.
    if (col < 0 || row < 0 || col >= Col_Count() || row >= Row_Count()) return {};
    if (row == 0) return m_model->Column(col).Title;
    if (col == 0) return QString::number(row);
    if (Column_Editor(col) == Cell_Editor::Check_Box)
        return m_model->Cell(col, row) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    return m_model->Cell(col, row);
}

// Column 0 always shows the row numbers: setting its data cells does nothing.
void TAdv_Grid::Set_Cell(int col, int row, const QString &text)
{
    if (col == 0 && row == 0) m_corner = text;
    else if (row == 0) m_model->Set_Title(col, text);
    else m_model->Set_Cell(col, row, text);
}

void TAdv_Grid::Hide_Column(int col, bool hidden) { m_model->Set_Hidden(col, hidden); }

// Column 0 always reads as shown; the others follow the view's hidden state.
bool TAdv_Grid::Is_Column_Hidden(int col) const { return col > 0 && isColumnHidden(col - 1); }

int TAdv_Grid::Last_Visible_Column() const
{
    // Scans from the last column down; 0 means no data column is visible.
    for (int c = Col_Count() - 1; c > 0; --c) {
        if (!Is_Column_Hidden(c)) return c;
    }
    return 0;
}

void TAdv_Grid::Set_Column_Editor(int col, Cell_Editor editor, const QStringList &items)
{
    m_model->Set_Editor(col, editor, items);
}

Cell_Editor TAdv_Grid::Column_Editor(int col) const { return m_model->Column(col).Editor; }

QStringList TAdv_Grid::Column_Items(int col) const { return m_model->Column(col).Items; }

void TAdv_Grid::Set_Header_Hint(int col, const QString &hint) { m_model->Set_Hint(col, hint); }

QString TAdv_Grid::Header_Hint(int col) const { return m_model->Column(col).Hint; }

// Grid cell (1, 1) is the view's index at row 0, column 0.
void TAdv_Grid::Set_Current_Cell(int col, int row) { setCurrentIndex(m_model->index(row - 1, col - 1)); }

void TAdv_Grid::Set_Row_Select(bool wholeRow)
{
    setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TAdv_Grid::Set_Pick_List()
{
    Set_Row_Select(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setStretchLastSection(true);
}

TAdv_Grid *TAdv_Grid::New_Pick_List(TTable_Model *model, QWidget *parent, const char *name)
{
    auto *grid = new TAdv_Grid(model, parent);
    grid->setObjectName(QLatin1String(name));
    grid->Set_Pick_List();
    return grid;
}

void TAdv_Grid::Fit_Columns()
{
    // Every data column is fitted, the last one included.
    for (int c = 1; c < Col_Count(); ++c) Auto_Size_Column(c);
}

void TAdv_Grid::Auto_Size_Column(int col)
{
    if (col > 0) resizeColumnToContents(col - 1);
}

void TAdv_Grid::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter both reach the hook as 13.
    int key = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? 13 : event->key();
    if (On_Key_Press) On_Key_Press(key);
    // Only a key cleared to 0 is consumed; any other value, changed or not, lets the view handle
    // the original event.
    if (key == 0) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace qx
