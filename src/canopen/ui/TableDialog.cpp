/*
 * Builds a two-page table editor from a canopen table definition: each page holds a grid over its
 * own TTable_Model, with buttons to delete, insert, copy and paste rows. FormShow loads the file
 * named through a member pointer into the project's file paths. Btn_OKClick checks both models and
 * saves them, first setting aside a file that could not be read. Row buttons and block pastes act
 * on the grid of the current tab. An event filter paints each grid's corner and turns a block
 * pasted inside a cell editor into a block paste that runs after the editor closes.
 */
#include "canopen/ui/TableDialog.h"

#include "canopen/TableChecks.h"
#include "canopen/TableFile.h"
#include "canopen/ui/CheckBoxDelegate.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "table/PasteBlock.h"
#include "table/ui/RowOperations.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qx {

// Marks a grid's corner button with its grid.
static constexpr const char Corner_Of[] = "qx_corner_of";

TTable_Dialog::TTable_Dialog(QWidget *parent, const char *objectName, const canopen::TTable_Def &def,
                             QString TProject_Files::*file)
    : TQX_Dialog(parent, objectName, QStyle::SP_DialogSaveButton), m_def(def), m_file(file)
{
    resize(1020, 640);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Section 0 must be made first: tabs are added in call order, so tab index equals section,
    // which Active_Section and Set_Lang rely on.
    sga = Make_Grid(0, "sga");
    sgb = Make_Grid(1, "sgb");
    m_body->addWidget(PageControl1, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("P_Button"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 6, 0, 0);
    Btn_DelRow = Make_Button(panel, "Btn_DelRow");
    Btn_InsRow = Make_Button(panel, "Btn_InsRow");
    Btn_CopyRow = Make_Button(panel, "Btn_CopyRow");
    Btn_PasteRow = Make_Button(panel, "Btn_PasteRow");
    for (QPushButton *b : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) row->addWidget(b);
    row->addStretch();
    m_body->addWidget(panel);

    connect(Btn_OK, &QPushButton::clicked, this, &TTable_Dialog::Btn_OKClick);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TTable_Dialog::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TTable_Dialog::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TTable_Dialog::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TTable_Dialog::Btn_PasteRowClick);
    PageControl1->setCurrentIndex(0);
    // Runs after both grids exist because it writes header texts into them.
    Set_Lang();
}

TAdv_Grid *TTable_Dialog::Make_Grid(int section, const char *name)
{
    const canopen::TTable_Section &s = m_def.Sections[std::size_t(section)];
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QLatin1String(s.Page));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_models[section] = new TTable_Model(canopen::Column_Defs(s), m_def.Rows, this);
    auto *grid = new TAdv_Grid(m_models[section], page);
    grid->setObjectName(QLatin1String(name));
    layout->addWidget(grid);
    PageControl1->addTab(page, QString());
    m_pages[section] = page;
    m_grids[section] = grid;

    Bind_Row_Keys(*grid);
    auto *checkBoxes = new TCheck_Box_Delegate(grid);
    // Section columns count from 1, since column 0 is the row-number column, while view columns
    // count from 0.
    for (int c = 1; c <= s.Col_Count(); ++c)
        if (s.Columns[std::size_t(c - 1)].Editor == Cell_Editor::Check_Box) grid->setItemDelegateForColumn(c - 1, checkBoxes);
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int section) { Grid_Click_Cell(*grid, 0, section + 1); });
    connect(grid, &QAbstractItemView::clicked, this,
            [this, grid](const QModelIndex &at) { Grid_Click_Cell(*grid, at.column() + 1, at.row() + 1); });
    // A block copied from a spreadsheet, pasted while no cell is being edited.
    auto *paste = new QAction(grid);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(paste);
    // The clipboard is read when the shortcut fires, not when the action is made.
    connect(paste, &QAction::triggered, this, [this] { Paste_Text(QGuiApplication::clipboard()->text()); });
    // Cell editors are children of the viewport; each is watched once it is polished.
    grid->viewport()->installEventFilter(this);
    // The corner above the row numbers shows column 0's title.
    if (auto *corner = grid->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The property links the corner back to its grid for eventFilter, which paints it only
        // when the property is set.
        corner->setProperty(Corner_Of, QVariant::fromValue<QObject *>(grid));
        corner->installEventFilter(this);
    }
    return grid;
}

void TTable_Dialog::Set_Lang()
{
    // Texts are numbered from the base. The title is base, the description base+1, captions base+2
    // to base+7 and tooltips base+8 to base+13. With base 1000, the paste button gets caption 1007
    // and tooltip 1013.
    const int base = m_def.Text_Base;
    setWindowTitle(Txt(base));
    m_title.L_SW_Desc->setText(Txt(base + 1));
    QPushButton *const buttons[6] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i) {
        buttons[i]->setText(Txt(base + 2 + i));
        buttons[i]->setToolTip(Txt(base + 8 + i));
    }
    for (int s = 0; s < 2; ++s) {
        const canopen::TTable_Section &section = m_def.Sections[std::size_t(s)];
        TAdv_Grid &grid = *m_grids[std::size_t(s)];
        PageControl1->setTabText(s, Txt(section.Page_Text));
        // Row 0 holds the titles. Cell 0,0 is the corner title that Paint_Corner reads back.
        for (int c = 0; c <= section.Col_Count(); ++c) grid.Set_Cell(c, 0, Txt(section.Header_Text + c));
        QStringList &hints = m_hints[std::size_t(s)];
        hints.clear();
        // Hint c is text Hint_Text + c - 1. The lists are rebuilt, not appended to, so calling
        // this again does not grow them.
        for (int c = 1; c <= section.Col_Count(); ++c) hints << Txt(section.Hint_Text + c - 1);
        for (int c = 1; c <= section.Col_Count(); ++c) grid.Set_Header_Hint(c, hints[c - 1]);
    }
}

QString TTable_Dialog::File_Path() const { return Program().Files.*m_file; }

void TTable_Dialog::FormShow()
{
    PageControl1->setCurrentIndex(0);
    // The exchange sizes are reset on every showing before the checks in Controllo_dati use them.
    PROFINET_NByte_IN = canopen::Exchange_Area_Size;
    PROFINET_NByte_OUT = canopen::Exchange_Area_Size;
    const QString path = File_Path();
    canopen::TTable_File_Content content;
    QString error;
    // Cleared so that a failure from an earlier showing does not make OK set aside a file that now
    // reads fine.
    m_unreadable.clear();
    const bool read = canopen::Read_Table_File(m_def, path, content, &error);
    canopen::Fill_Grids(content, *m_models[0], *m_models[1]); // empty when unread
    // The paste buttons get false on both pages until a row is copied again.
    m_copied = {false, false};
    const TGrid_Options options{Program().Settings.Jump_Field_Tables, Program().Settings.Double_Click_Auto_Size};
    for (TAdv_Grid *grid : m_grids) {
        grid->Set_Options(options);
        grid->clearSelection();
        grid->Set_Current_Cell(1, 1);
        grid->scrollToTop();
        Size_Columns(*grid);
    }
    if (!read) {
        // Remembered so OK can keep the unreadable file before it is overwritten.
        m_unreadable = path;
        Show_Error(canopen::Unreadable_Table_Message(path, error));
    }
}

// Each column as wide as its title and its widest text, as the view's own
// fitting would make it. The view would lay out every cell's text (tens of
// milliseconds for 500 rows); the widest text is among the longest ones, so
// only a few of those are measured.
void TTable_Dialog::Size_Columns(TAdv_Grid &grid)
{
    constexpr int Measured = 3;
    const TTable_Model &model = grid.Model();
    const int gridLine = grid.showGrid() ? 1 : 0;
    for (int c = 1; c <= model.Data_Col_Count(); ++c) {
        // Each longer cell replaces the shortest kept entry, then the entries are re-sorted. For
        // lengths 5, 9, 2, 9, 7 in rows 1 to 5, rows 2, 4 and 5 are kept. A tie with the shortest
        // kept length does not replace it.
        std::array<std::pair<qsizetype, int>, Measured> longest{}; // (length, row), longest first
        for (int r = 1; r <= model.Data_Row_Count(); ++r) {
            const qsizetype length = model.Cell(c, r).size();
            if (length <= longest.back().first) continue;
            longest.back() = {length, r};
            std::sort(longest.begin(), longest.end(), [](auto a, auto b) { return a.first > b.first; });
        }
        // Starting from the header's own hint keeps the title fully visible.
        int width = grid.horizontalHeader()->sectionSizeHint(c - 1);
        // One pixel is added for the grid line when lines are shown.
        auto fit = [&](int row) { width = std::max(width, grid.sizeHintForIndex(model.index(row - 1, c - 1)).width() + gridLine); };
        // A check box is as wide as it is, whatever the cell holds.
        if (model.Column(c).Editor == Cell_Editor::Check_Box) fit(1);
        else
            for (const auto &[length, row] : longest)
                if (length > 0) fit(row);
        grid.setColumnWidth(c - 1, width);
    }
}

// Any index other than 1, including -1 when there is no tab, counts as section 0.
int TTable_Dialog::Active_Section() const { return PageControl1->currentIndex() == 1 ? 1 : 0; }

TAdv_Grid &TTable_Dialog::Active_Grid() const { return *m_grids[std::size_t(Active_Section())]; }

bool TTable_Dialog::Controllo_dati()
{
    const auto failure =
        canopen::First_Table_Failure(m_def, *m_models[0], *m_models[1], PROFINET_NByte_IN, PROFINET_NByte_OUT);
    // Only the first failure found is shown, so the user fixes one problem per press of OK.
    if (!failure) return true;
    Show_Error(failure->Message);
    return false;
}

void TTable_Dialog::Btn_OKClick()
{
    if (!Controllo_dati()) return;
    const QString path = File_Path();
    QString error;
    // The file that could not be read is kept beside the new one, not lost.
    if (!m_unreadable.isEmpty() && m_unreadable == path && QFileInfo::exists(path)) {
        if (!canopen::Keep_Unreadable_File(path, nullptr, &error)) {
            Show_Error(error);
            return;
        }
        m_unreadable.clear();
    }
    if (!canopen::Save_Table_File(m_def, path, *m_models[0], *m_models[1], &error)) {
        Show_Error(error);
        return;
    }
    // The dialog closes only after the save succeeds. Every failure leaves it open with the edits
    // intact.
    accept();
}

void TTable_Dialog::Btn_DelRowClick()
{
    TAdv_Grid &grid = Active_Grid();
    const int row = grid.Current_Row();
    if (row < 1) return;
    // The confirmation text is followed by the row number.
    if (!Ask_Confirm(Txt(m_def.Delete_Text) + QString::number(row))) return;
    Delete_Row(row, grid);
}

void TTable_Dialog::Delete_Row(int row, TAdv_Grid &grid) { grid.Model().Delete_Row(row); }

void TTable_Dialog::Btn_InsRowClick()
{
    TAdv_Grid &grid = Active_Grid();
    grid.Model().Insert_Row(grid.Current_Row(), false);
}

void TTable_Dialog::Btn_CopyRowClick()
{
    const int s = Active_Section();
    // A failed copy leaves both flags as they were. A successful one clears the other page's flag,
    // so at most one page has a copy to paste.
    if (!m_models[std::size_t(s)]->Copy_Row(m_grids[std::size_t(s)]->Current_Row())) return;
    m_copied[std::size_t(s)] = true;
    m_copied[std::size_t(1 - s)] = false;
}

void TTable_Dialog::Btn_PasteRowClick()
{
    const int s = Active_Section();
    m_models[std::size_t(s)]->Paste_Row(m_grids[std::size_t(s)]->Current_Row(), m_copied[std::size_t(s)]);
}

void TTable_Dialog::Grid_Click_Cell(TAdv_Grid &grid, int col, int row)
{
    // Only rows 1 to Row_Count() - 1 are selected this way.
    if (col == 0 && row >= 1 && row < grid.Row_Count()) grid.selectRow(row - 1);
}

// Text with tabs or line breaks is a block, not a cell's text.
static bool Is_Block(const QString &text)
{
    return text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r');
}

// Paints the corner as a header section holding the grid's column 0 title.
static void Paint_Corner(QAbstractButton &corner, const TAdv_Grid &grid)
{
    QStyleOptionHeader option;
    option.initFrom(&corner);
    option.state |= QStyle::State_Raised;
    // Drawn as a lone section so the style gives it full borders at both ends.
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = grid.Cell(0, 0);
    option.textAlignment = Qt::AlignCenter;
    QPainter painter(&corner);
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}

bool TTable_Dialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        if (auto *grid = qobject_cast<TAdv_Grid *>(watched->property(Corner_Of).value<QObject *>())) {
            Paint_Corner(*static_cast<QAbstractButton *>(watched), *grid);
            // Returning true skips the button's own painting, which would otherwise draw over the
            // title.
            return true;
        }
    } else if (event->type() == QEvent::ChildPolished) {
        if (auto *edit = qobject_cast<QLineEdit *>(static_cast<QChildEvent *>(event)->child()))
            edit->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        // Plain text returns false from Paste_Into_Editor, so the editor pastes it itself.
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) return Paste_Into_Editor(edit);
    }
    return TQX_Dialog::eventFilter(watched, event);
}

// The edit is dropped and the block pasted from its cell, once the editor is gone.
bool TTable_Dialog::Paste_Into_Editor(QWidget *editor)
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!Is_Block(text)) return false;
    TAdv_Grid &grid = Active_Grid();
    // Only an editor in the current tab's grid is handled.
    if (editor->parent() != grid.viewport()) return false;
    emit grid.itemDelegateForIndex(grid.currentIndex())->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    // Queued so the paste runs after the view has finished closing and removing the editor.
    QMetaObject::invokeMethod(this, [this, text] { Paste_Text(text); }, Qt::QueuedConnection);
    return true;
}

bool TTable_Dialog::Paste_Text(const QString &text)
{
    TAdv_Grid &grid = Active_Grid();
    const int col = grid.Current_Col();
    const int row = grid.Current_Row();
    // A non-empty text and a current data cell are needed, because the block's top left goes
    // there.
    if (text.isEmpty() || col < 1 || row < 1) return false;
    const QList<QStringList> block = Split_Text_Block(text);
    // Text 1500 is asked only when existing text would be overwritten. Declining pastes nothing.
    if (Block_Overwrites_Text(grid.Model(), col, row, block) && !Ask_Confirm(Txt(1500))) return false;
    const TPaste_Block_Result result = Paste_Text_Block(grid.Model(), col, row, block);
    if (const QString left = Left_Out_Text(result, grid.Model()); !left.isEmpty())
        User_Dialogs().Show_Message(left, Msg_Icon::Warning);
    // True when at least one cell was written.
    return result.Cells > 0;
}

} // namespace qx
