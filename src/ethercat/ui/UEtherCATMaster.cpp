/*
 * Dialog for the EtherCAT master: a grid of the project's slaves above, and below it process-data
 * input and output pages and a CoE object grid for the slave selected in the upper grid. DevList
 * holds the slaves. Ind_Server names the slave whose data the lower grids show, so edits are
 * written back to it through Save_Lower_Grids even after the selection has moved. Edits are copied
 * back when a grid loses focus, before any button acts, and when the selected row changes. The
 * lower grids get a fresh read-only-column model each time they are shown, with a dirty flag set
 * by its dataChanged. FormShow loads the configuration from the project; OK checks it and saves
 * it.
 */
#include "ethercat/ui/UEtherCATMaster.h"

#include "app/ProgramState.h"
#include "common/ProjectLayout.h"
#include "ethercat/master/AddSlave.h"
#include "ethercat/master/CheckConfiguration.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "ethercat/master/SlaveGrids.h"
#include "ethercat/ui/ReadOnlyColumns.h"
#include "ethercat/ui/UEtherCATMaster_SelectDev.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "platform/ui/AdvGrid.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qx {
namespace {

// The kinds index m_columns, Texts_Of and the model array in Set_Lang, so their order must match.
enum Grid_Kind : int { Slaves = 0, PD_In = 1, PD_Out = 2, CoE = 3 };

// Titles, header hints (one text per column from 1), check boxes and the
// columns that come from the ESI file.
struct Grid_Texts {
    // Text number of column 1's hint; column c takes first_hint + c - 1.
    int first_hint;
    // Columns, counted from 1, shown as check boxes.
    QList<int> checks;
    // Columns, counted from 1, that the user cannot edit.
    QSet<int> read_only;
};
const Grid_Texts &Texts_Of(int kind)
{
    static const Grid_Texts texts[] = {
        {5335, {slave_col::Enable}, {2, 3, 4, 5}},
        {5350, {}, {1, 2, 3, 4}},
        {5365, {}, {1, 2, 3, 4}},
        {5389, {coe_col::Enable, coe_col::On_Change, coe_col::On_CMD, coe_col::On_Timer}, {2, 3, 4, 5, 6}},
    };
    // No bounds check: kind must be one of the four Grid_Kind values.
    return texts[kind];
}

QStringList Titles_Of(int kind)
{
    switch (kind) {
    // The first header belongs to the row-number column, which the model shows as its row header,
    // so it is dropped.
    case Slaves: return Slave_Grid_Header().mid(1);
    case PD_In: return PD_Grid_Header(true).mid(1);
    case PD_Out: return PD_Grid_Header(false).mid(1);
    default: return CoE_Grid_Header().mid(1);
    }
}

// The grid rows carry the row number in front; the model shows it as its row header.
TGrid_Rows Rows_Of(const TTable_Model &model)
{
    TGrid_Rows rows;
    rows.reserve(std::size_t(model.Data_Row_Count()));
    // An empty text stands in front of each row for the row-number column that Apply_*_Grid_Rows
    // expect.
    for (int r = 1; r <= model.Data_Row_Count(); ++r) rows.push_back(QStringList{QString()} + model.Row(r));
    return rows;
}

// A grid of tens of thousands of rows is measured on its first rows only:
// the rows of one slave's dictionary are alike.
constexpr int Rows_Measured = 60;

// True for the grid itself or any widget inside it, such as an open cell editor; a null widget is
// never inside.
bool Inside(const QWidget *grid, const QWidget *w) { return w && (w == grid || grid->isAncestorOf(w)); }

QPushButton *Button(QWidget *parent, const char *name, QStyle::StandardPixmap icon)
{
    return Make_Button(parent, name, parent->style()->standardIcon(icon));
}

} // namespace

TFEtherCATMaster::TFEtherCATMaster(QWidget *parent)
    : TQX_Dialog(parent, "FEtherCATMaster", QStyle::SP_DialogSaveButton)
{
    resize(1150, 660);
    // Created once and reused by Choose_Device for every added file.
    SelectDev = new TFEtherCATMaster_SelectDev(this);
    // Columns must exist before m_devices is built from m_columns[Slaves].
    Build_Columns();

    // Upper part: the slave list and its buttons.
    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    L_Devices = Make_Label(top, "L_Devices");
    // One data row from the start, as Show_Devices also keeps when there are no slaves.
    m_devices = new TRead_Only_Columns_Model(m_columns[Slaves], 1, Texts_Of(Slaves).read_only, this);
    EtherCAT_Devices = new TAdv_Grid(m_devices, top);
    EtherCAT_Devices->setObjectName(QStringLiteral("EtherCAT_Devices"));
    EtherCAT_Devices->setSelectionMode(QAbstractItemView::SingleSelection);
    EtherCAT_Devices->horizontalHeader()->setStretchLastSection(true);
    auto *buttons = new QHBoxLayout;
    Btn_Add = Button(top, "Btn_Add", QStyle::SP_FileDialogNewFolder);
    Btn_Delete = Button(top, "Btn_Delete", QStyle::SP_TrashIcon);
    Btn_Move_Up = Button(top, "Btn_Move_Up", QStyle::SP_ArrowUp);
    Btn_Move_Down = Button(top, "Btn_Move_Down", QStyle::SP_ArrowDown);
    Btn_PDO_Map = Button(top, "Btn_PDO_Map", QStyle::SP_FileDialogDetailedView);
    Btn_Slots_Config = Button(top, "Btn_Slots_Config", QStyle::SP_FileDialogListView);
    for (QPushButton *b : {Btn_Add, Btn_Delete, Btn_Move_Up, Btn_Move_Down, Btn_PDO_Map, Btn_Slots_Config})
        buttons->addWidget(b);
    buttons->addStretch(1);
    topLayout->addWidget(L_Devices);
    topLayout->addWidget(EtherCAT_Devices, 1);
    topLayout->addLayout(buttons);

    // Lower part: process data (input and output pages) and CoE objects.
    PC_Main = new QTabWidget(this);
    PC_Main->setObjectName(QStringLiteral("PC_Main"));
    TS_Process_Data = new QWidget(PC_Main);
    TS_Process_Data->setObjectName(QStringLiteral("TS_Process_Data"));
    auto *pdLayout = new QVBoxLayout(TS_Process_Data);
    auto *pdTitle = new QHBoxLayout;
    L_Process_Data = Make_Label(TS_Process_Data, "L_Process_Data");
    Btn_Auto_Pos = Button(TS_Process_Data, "Btn_Auto_Pos", QStyle::SP_ArrowRight);
    // Shown by FormShow only when On_Auto_Pos is set.
    Btn_Auto_Pos->setVisible(false);
    pdTitle->addWidget(L_Process_Data, 1);
    pdTitle->addWidget(Btn_Auto_Pos);
    pdLayout->addLayout(pdTitle);
    PC_Process_Data = new QTabWidget(TS_Process_Data);
    PC_Process_Data->setObjectName(QStringLiteral("PC_Process_Data"));
    pdLayout->addWidget(PC_Process_Data, 1);
    TAdv_Grid **pdGrids[] = {&ACG_EtherCATM_PD_Input, &ACG_EtherCATM_PD_Output};
    QWidget **pdPages[] = {&TS_PD_Input, &TS_PD_Output};
    const char *pdNames[] = {"ACG_EtherCATM_PD_Input", "ACG_EtherCATM_PD_Output"};
    const char *pageNames[] = {"TS_PD_Input", "TS_PD_Output"};
    for (int i = 0; i < 2; ++i) {
        QWidget *page = new QWidget(PC_Process_Data);
        page->setObjectName(QLatin1String(pageNames[i]));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // The process-data grids start without a model; Put_Rows gives them one when a slave is
        // shown.
        TAdv_Grid *grid = new TAdv_Grid(page);
        grid->setObjectName(QLatin1String(pdNames[i]));
        layout->addWidget(grid);
        PC_Process_Data->addTab(page, QString());
        *pdPages[i] = page;
        *pdGrids[i] = grid;
    }
    TS_CoE_Object = new QWidget(PC_Main);
    TS_CoE_Object->setObjectName(QStringLiteral("TS_CoE_Object"));
    auto *coeLayout = new QVBoxLayout(TS_CoE_Object);
    L_CoE_Object = Make_Label(TS_CoE_Object, "L_CoE_Object");
    ACG_EtherCATM_COE_Object = new TAdv_Grid(TS_CoE_Object);
    ACG_EtherCATM_COE_Object->setObjectName(QStringLiteral("ACG_EtherCATM_COE_Object"));
    coeLayout->addWidget(L_CoE_Object);
    coeLayout->addWidget(ACG_EtherCATM_COE_Object, 1);
    PC_Main->addTab(TS_Process_Data, QString());
    PC_Main->addTab(TS_CoE_Object, QString());
    for (TAdv_Grid *g : {ACG_EtherCATM_PD_Input, ACG_EtherCATM_PD_Output, ACG_EtherCATM_COE_Object}) {
        g->horizontalHeader()->setStretchLastSection(true);
        // Column fitting reads only the first Rows_Measured rows.
        g->horizontalHeader()->setResizeContentsPrecision(Rows_Measured);
    }

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(top);
    Splitter1->addWidget(PC_Main);
    Splitter1->setChildrenCollapsible(false);
    // The detail grids get the room: a slave has tens of entries, a list a few slaves.
    Splitter1->setStretchFactor(0, 2);
    Splitter1->setStretchFactor(1, 3);
    m_body->addWidget(Splitter1, 1);

    // Row buttons of the table editors; this dialog does not show them.
    Btn_Delete_Row = Make_Button(this, "Btn_Delete_Row");
    Btn_Insert_Row = Make_Button(this, "Btn_Insert_Row");
    Btn_Copy_Row = Make_Button(this, "Btn_Copy_Row");
    Btn_Paste_Row = Make_Button(this, "Btn_Paste_Row");
    for (QPushButton *b : {Btn_Delete_Row, Btn_Insert_Row, Btn_Copy_Row, Btn_Paste_Row}) b->setVisible(false);

    PC_Main->setCurrentWidget(TS_Process_Data);
    PC_Process_Data->setCurrentWidget(TS_PD_Input);

    // m_pd_page remembers the page the user chose; -1, sent when no page is current, is ignored.
    connect(PC_Process_Data, &QTabWidget::currentChanged, this, [this](int page) {
        if (page >= 0) m_pd_page = page;
    });
    connect(Btn_Add, &QPushButton::clicked, this, &TFEtherCATMaster::Add_EtherCAT_Slave);
    connect(Btn_Delete, &QPushButton::clicked, this, &TFEtherCATMaster::Remove_EtherCAT_Slave);
    connect(Btn_Move_Up, &QPushButton::clicked, this, &TFEtherCATMaster::EtherCAT_Slave_Move_Up);
    connect(Btn_Move_Down, &QPushButton::clicked, this, &TFEtherCATMaster::EtherCAT_Slave_Move_Down);
    connect(Btn_PDO_Map, &QPushButton::clicked, this, &TFEtherCATMaster::PDO_Mapping_Config);
    connect(Btn_Slots_Config, &QPushButton::clicked, this, &TFEtherCATMaster::Slots_Config);
    connect(Btn_Auto_Pos, &QPushButton::clicked, this, &TFEtherCATMaster::Auto_Pos);
    connect(Btn_OK, &QPushButton::clicked, this, &TFEtherCATMaster::Btn_OKClick);
    // Saving runs before showing, while Ind_Server still names the slave the grids came from.
    connect(EtherCAT_Devices->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        Save_Lower_Grids();
        Show_Lower_Grids();
    });
    EtherCAT_Devices->On_Double_Click = [this](int col, int row) {
        // A data row opens the slots dialog; row 0, the header, fits the column when that option
        // is on.
        if (row >= 1) Slots_Config();
        else if (EtherCAT_Devices->Options().Double_Click_Auto_Size) EtherCAT_Devices->Auto_Size_Column(col);
    };
    for (TAdv_Grid *g : {ACG_EtherCATM_PD_Input, ACG_EtherCATM_PD_Output, ACG_EtherCATM_COE_Object})
        g->On_Double_Click = [g](int col, int row) {
            if (row == 0 && g->Options().Double_Click_Auto_Size) g->Auto_Size_Column(col);
        };
    // Edits reach the slaves when the user leaves a grid, so a value typed
    // just before a click elsewhere is not lost.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // A save runs only when focus leaves a grid for a widget outside it, not when it moves
        // within the grid.
        for (TAdv_Grid *g : {EtherCAT_Devices, ACG_EtherCATM_PD_Input, ACG_EtherCATM_PD_Output,
                             ACG_EtherCATM_COE_Object})
            if (Inside(g, old) && !Inside(g, now)) {
                Save_Grids();
                return;
            }
    });

    if (Program().Is_Project_Active()) {
        // The ESI folder is made now so the first open-file dialog starts in it.
        QDir().mkpath(ESI_Files_Path(Project_Folder()));
        m_open_folder = ESI_Files_Path(Project_Folder());
    }
    Set_Lang();
    Show_Data();
}

// Focus moves while the window's widgets are taken down; by then the grids
// the watch looks at are gone.
TFEtherCATMaster::~TFEtherCATMaster() { disconnect(m_focusWatch); }

QString TFEtherCATMaster::Project_Folder() const { return Program().Project_Folder; }

void TFEtherCATMaster::Build_Columns()
{
    for (int kind : {Slaves, PD_In, PD_Out, CoE}) {
        const Grid_Texts &t = Texts_Of(kind);
        const QStringList titles = Titles_Of(kind);
        // One definition per title; index c - 1 holds column c.
        QList<TColumn_Def> columns(titles.size());
        for (int c = 1; c <= titles.size(); ++c) {
            columns[c - 1].Title = titles[c - 1];
            columns[c - 1].Hint = Txt(t.first_hint + c - 1);
            if (t.checks.contains(c)) columns[c - 1].Editor = Cell_Editor::Check_Box;
        }
        m_columns[kind] = columns;
    }
}

void TFEtherCATMaster::Set_Lang()
{
    setWindowTitle(Txt(5300));
    m_title.L_SW_Desc->setText(Txt(5301));
    L_Devices->setText(Txt(5302));
    PC_Main->setTabText(0, Txt(5303));
    PC_Main->setTabText(1, Txt(5304));
    L_Process_Data->setText(Txt(5305));
    L_CoE_Object->setText(Txt(5306));
    PC_Process_Data->setTabText(0, Txt(5307));
    PC_Process_Data->setTabText(1, Txt(5308));
    const std::pair<QPushButton *, int> buttons[] = {{Btn_Add, 5309},     {Btn_Delete, 5311},    {Btn_Slots_Config, 5313},
                                                     {Btn_OK, 5315},      {Btn_Cancel, 5317},    {Btn_Move_Up, 5424},
                                                     {Btn_Move_Down, 5426}};
    for (auto [button, text] : buttons) {
        // The tooltip text number follows each button's text number by one.
        button->setText(Txt(text));
        button->setToolTip(Txt(text + 1));
    }
    Btn_PDO_Map->setText(QStringLiteral("PDO Map"));
    Btn_Auto_Pos->setText(QStringLiteral("Auto Pos"));
    // Rebuilt so the titles and hints follow the current language.
    Build_Columns();
    TTable_Model *models[] = {m_devices, m_pd[0], m_pd[1], m_coe};
    for (int kind : {Slaves, PD_In, PD_Out, CoE})
        if (models[kind])
            for (int c = 1; c <= m_columns[kind].size(); ++c) {
                models[kind]->Set_Title(c, m_columns[kind][c - 1].Title);
                models[kind]->Set_Hint(c, m_columns[kind][c - 1].Hint);
            }
}

void TFEtherCATMaster::FormShow()
{
    const QString project = Project_Folder();
    QDir().mkpath(ESI_Files_Path(project));
    if (m_open_folder.isEmpty()) m_open_folder = ESI_Files_Path(project);
    const TGrid_Options options{Program().Settings.Jump_Field_Tables, Program().Settings.Double_Click_Auto_Size};
    for (TAdv_Grid *g : {EtherCAT_Devices, ACG_EtherCATM_PD_Input, ACG_EtherCATM_PD_Output, ACG_EtherCATM_COE_Object})
        g->Set_Options(options);
    Btn_Auto_Pos->setVisible(bool(On_Auto_Pos));

    // Nothing loaded yet belongs to the grids, so no save can write old rows into the new slave
    // list.
    Ind_Server = -1;
    DevList.clear();
    m_load_error.clear();
    QStringList leftOut;
    // A failed load shows no slaves; m_load_error then also blocks OK from saving over the file.
    if (!Load_Configuration(project, DevList, &m_load_error, &leftOut)) DevList.clear();
    Show_Devices();
    {
        // Blocked so the row change does not also save and show; the lower grids are shown once,
        // by the call below.
        const QSignalBlocker quiet(EtherCAT_Devices->selectionModel());
        // Column 1 and row 1, or row 0 when there are no slaves.
        EtherCAT_Devices->Set_Current_Cell(1, DevList.empty() ? 0 : 1);
    }
    Show_Lower_Grids();
    if (!m_load_error.isEmpty()) Show_Error(m_load_error);
    // The file keeps them until OK writes it again without them.
    else if (!leftOut.isEmpty()) User_Dialogs().Show_Message(leftOut.join(u'\n'), Msg_Icon::Warning);
}

// --- showing ---

void TFEtherCATMaster::Show_Data()
{
    Show_Devices();
    Show_Lower_Grids();
}

void TFEtherCATMaster::Show_Devices()
{
    // Filling the grid must not fire currentRowChanged, which would save and reshow the lower
    // grids.
    const QSignalBlocker quiet(EtherCAT_Devices->selectionModel());
    const int current = Selected_Row();
    const TGrid_Rows rows = Slave_Grid_Rows(DevList);
    // At least one row is kept so the grid has a row when DevList is empty; Selected_Row treats it
    // as no slave.
    m_devices->Set_Data_Row_Count(std::max<int>(1, int(rows.size())));
    m_devices->Clear();
    for (std::size_t i = 0; i < rows.size(); ++i) m_devices->Set_Row(int(i) + 1, rows[i].mid(1));
    // When slaves were removed, the current row is pulled back to the last slave.
    if (current > int(DevList.size())) EtherCAT_Devices->Set_Current_Cell(1, int(DevList.size()));
    Size_Columns(EtherCAT_Devices);
}

void TFEtherCATMaster::Show_Lower_Grids()
{
    Show_ProcessData();
    Show_CoE();
    Show_Button();
}

void TFEtherCATMaster::Put_Rows(TAdv_Grid *grid, TRead_Only_Columns_Model *&model, int kind,
                                const std::vector<QStringList> &rows, bool &dirty)
{
    // The row count of the new model is the number of rows given, which may be zero.
    auto *fresh = new TRead_Only_Columns_Model(m_columns[kind], int(rows.size()), Texts_Of(kind).read_only, this);
    for (std::size_t i = 0; i < rows.size(); ++i) fresh->Set_Row(int(i) + 1, rows[i].mid(1));
    // The grid gets the new model before the old one is deleted, so it never holds a deleted
    // model.
    grid->Set_Model(fresh);
    delete model;
    model = fresh;
    dirty = false;
    // The flag is a member passed by reference, so the lambda writes the dialog's own flag.
    connect(fresh, &QAbstractItemModel::dataChanged, this, [&dirty] { dirty = true; });
    Size_Columns(grid);
}

// Columns fit their contents and titles; the last one takes the rest of the
// width (fitting it would undo the stretch).
void TFEtherCATMaster::Size_Columns(TAdv_Grid *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    header->setStretchLastSection(false);
    grid->resizeColumnsToContents();
    header->setStretchLastSection(true);
}

void TFEtherCATMaster::Show_ProcessData()
{
    TESI_File *slave = Selected_Slave();
    const bool valid = slave && slave->Device();
    // Ties the shown rows to their slave; -1 when nothing is selected, so Save_Lower_Grids does
    // nothing.
    Ind_Server = slave ? Selected_Row() - 1 : -1;
    TAdv_Grid *grids[] = {ACG_EtherCATM_PD_Input, ACG_EtherCATM_PD_Output};
    for (int i = 0; i < 2; ++i) {
        const bool input = i == 0;
        // Counts are taken only for a slave with a device; otherwise both pages stay empty.
        const int entries = valid ? (input ? slave->GetPDInputEntryNum(true) : slave->GetPDOutputEntryNum(true)) : 0;
        // Blocked so hiding a page does not overwrite m_pd_page through currentChanged.
        const QSignalBlocker quiet(PC_Process_Data);
        PC_Process_Data->setTabVisible(i, entries > 0);
        // An empty page still gets an empty model, so no rows of the previous slave stay in it.
        Put_Rows(grids[i], m_pd[i], input ? PD_In : PD_Out, entries > 0 ? PD_Grid_Rows(*slave, input) : TGrid_Rows{},
                 m_pd_dirty[i]);
    }
    // Hiding a page moves the tabs to the other one; the user's page comes back when it can.
    if (PC_Process_Data->isTabVisible(m_pd_page)) {
        const QSignalBlocker quiet(PC_Process_Data);
        PC_Process_Data->setCurrentIndex(m_pd_page);
    }
}

void TFEtherCATMaster::Show_CoE()
{
    TESI_File *slave = Selected_Slave();
    TGrid_Rows rows;
    if (slave && !slave->COE_Objects_List.empty()) rows = CoE_Grid_Rows(*slave);
    else {
        // A list up to the Mnemonic column, with "N" in each check-box column, so the grid shows
        // one unchecked row.
        QStringList empty(coe_col::Mnemonic + 1);
        for (int c : {coe_col::Enable, coe_col::On_Change, coe_col::On_CMD, coe_col::On_Timer})
            empty[c] = QStringLiteral("N");
        rows.push_back(empty);
    }
    Put_Rows(ACG_EtherCATM_COE_Object, m_coe, CoE, rows, m_coe_dirty);
}

void TFEtherCATMaster::Show_Button()
{
    const TESI_File *slave = Selected_Slave();
    Btn_Slots_Config->setEnabled(slave && !slave->Slots_List.empty());
}

// --- copying edits back ---

void TFEtherCATMaster::Save_Grids()
{
    Apply_Slave_Grid_Rows(Rows_Of(*m_devices), DevList);
    Save_Lower_Grids();
}

void TFEtherCATMaster::Save_Lower_Grids()
{
    // Nothing is written when no slave is tied to the grids or the index is past the list.
    if (Ind_Server < 0 || Ind_Server >= int(DevList.size())) return;
    TESI_File &slave = *DevList[std::size_t(Ind_Server)];
    for (int i = 0; i < 2; ++i)
        if (m_pd_dirty[i]) {
            // Only a grid the user changed is written back, and its flag is cleared so a second
            // save does not write again.
            Apply_PD_Grid_Rows(Rows_Of(*m_pd[i]), slave, i == 0);
            m_pd_dirty[i] = false;
        }
    if (m_coe_dirty) {
        Apply_CoE_Grid_Rows(Rows_Of(*m_coe), slave);
        m_coe_dirty = false;
    }
}

// --- selection ---

int TFEtherCATMaster::Selected_Row() const
{
    const int row = EtherCAT_Devices->Current_Row();
    // 0 stands for no slave, also for the empty row kept when DevList is empty.
    return row >= 1 && row <= int(DevList.size()) ? row : 0;
}

TESI_File *TFEtherCATMaster::Selected_Slave()
{
    const int row = Selected_Row();
    return row ? DevList[std::size_t(row - 1)].get() : nullptr;
}

void TFEtherCATMaster::Select_Row(int row)
{
    // The current column is kept, at least column 1.
    const int col = std::max(1, EtherCAT_Devices->Current_Col());
    EtherCAT_Devices->Set_Current_Cell(col, row); // shows its grids through currentRowChanged
}

// --- the buttons ---

int TFEtherCATMaster::Choose_Device(const TESI_File &decoded)
{
    SelectDev->Set_Devices(decoded);
    // -1 tells Add_Slave that the user cancelled the choice.
    if (SelectDev->exec() != QDialog::Accepted) return -1;
    return SelectDev->Selected_Device();
}

void TFEtherCATMaster::Add_EtherCAT_Slave()
{
    Save_Grids();
    const QString file = User_Dialogs().Open_File_Name(Txt(5309), m_open_folder, QStringLiteral("ESI File (*.xml)"));
    if (file.isEmpty()) return;
    m_open_folder = QFileInfo(file).absolutePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Slave_Add_Result added = Add_Slave(
        Project_Folder(), file, {.device = -1, .ask = [this](const TESI_File &f) {
                                     // The wait cursor is lifted while the device dialog waits for
                                     // the user, and set again for the rest of the add.
                                     QApplication::restoreOverrideCursor();
                                     const int device = Choose_Device(f);
                                     QApplication::setOverrideCursor(Qt::WaitCursor);
                                     return device;
                                 }},
        DevList);
    QApplication::restoreOverrideCursor();
    // Both results put a slave into DevList; added.number is its row.
    if (added.status == Add_Status::Added || added.status == Add_Status::Incomplete) {
        // Slaves built anew from a replaced copy show their new data as well.
        Ind_Server = -1;
        Show_Data();
        Select_Row(added.number);
    }
    // An error and warnings can both follow a single add.
    if (!added.error.isEmpty()) Show_Error(added.error);
    if (!added.warnings.isEmpty()) User_Dialogs().Show_Message(added.warnings.join(u'\n'), Msg_Icon::Warning);
}

void TFEtherCATMaster::Remove_EtherCAT_Slave()
{
    Save_Grids();
    const int row = Selected_Row();
    if (row && User_Dialogs().Ask_Yes_No_Cancel(Txt(5421)) == Answer::Yes) {
        // Cleared before removal so a later save cannot write the grids into the slave that moves
        // into this position.
        Ind_Server = -1;
        Remove_Slave(DevList, row - 1);
    }
    Show_Devices();
    // When the last slave was removed, the row before it becomes current.
    if (row > int(DevList.size())) Select_Row(int(DevList.size()));
    Show_Lower_Grids();
}

void TFEtherCATMaster::EtherCAT_Slave_Move_Up()
{
    Save_Grids();
    const int row = Selected_Row();
    // A failed move changes nothing, so nothing is redrawn.
    if (!Move_Slave_Up(DevList, row - 1)) return;
    Show_Devices();
    Select_Row(row - 1);
    Show_Lower_Grids();
}

void TFEtherCATMaster::EtherCAT_Slave_Move_Down()
{
    Save_Grids();
    const int row = Selected_Row();
    // Row 0, no slave, is refused before the move is tried.
    if (!row || !Move_Slave_Down(DevList, row - 1)) return;
    Show_Devices();
    Select_Row(row + 1);
    Show_Lower_Grids();
}

void TFEtherCATMaster::Slots_Config()
{
    Save_Grids();
    TESI_File *slave = Selected_Slave();
    // Each warning ends the action; the slots dialog is asked for only when the slave has slots.
    if (!slave) return User_Dialogs().Show_Message(Txt(5423), Msg_Icon::Warning);
    if (slave->Slots_List.empty()) return User_Dialogs().Show_Message(Txt(5422), Msg_Icon::Warning);
    // The callback returns true when it changed the slave, and only then are the grids shown
    // again.
    if (On_Slots_Config && On_Slots_Config(this, *slave)) Show_Lower_Grids();
}

void TFEtherCATMaster::PDO_Mapping_Config()
{
    Save_Grids();
    TESI_File *slave = Selected_Slave();
    if (!slave) return User_Dialogs().Show_Message(Txt(5423), Msg_Icon::Warning);
    if (On_PDO_Map && On_PDO_Map(this, *slave)) Show_Lower_Grids();
}

void TFEtherCATMaster::Auto_Pos()
{
    Save_Grids();
    const int row = Selected_Row();
    if (!row) return User_Dialogs().Show_Message(Txt(5423), Msg_Icon::Warning);
    // The page in front decides whether inputs or outputs are positioned.
    const bool input = PC_Process_Data->currentWidget() == TS_PD_Input;
    if (On_Auto_Pos && On_Auto_Pos(this, DevList, row - 1, input)) Show_Lower_Grids();
}

bool TFEtherCATMaster::Btn_OKClick()
{
    Save_Grids();
    // A configuration that failed to load is never written back.
    if (!m_load_error.isEmpty()) {
        Show_Error(m_load_error);
        return false;
    }
    const Configuration_Fault fault = Check_Configuration(DevList);
    if (!fault.ok()) {
        Show_Error(fault.message);
        return false;
    }
    QString error;
    // Only a configuration that passed Check_Configuration is written, and the dialog closes only
    // after the write succeeded.
    if (!qx::Save_Configuration(DevList, EtherCAT_Master_Path(Project_Folder()), &error)) {
        Show_Error(error);
        return false;
    }
    accept();
    return true;
}

} // namespace qx
