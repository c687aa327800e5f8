/*
 * Builds and runs the main window. The constructor resets the shared program state and lays out a
 * title band, a box naming the active configuration and eight numbered step rows. It then reads
 * the settings file, loads the language and restores the stored configuration. Every button click
 * goes through Btn_Click, which closes the window, refuses steps that need an active
 * configuration, or runs the action registered with Set_Step_Action. While both internet options
 * are set, a timer runs a version check after one minute and then every two hours. The settings
 * file is written after the options dialog and again on close.
 */
#include "app/ui/UQuorvixFirmWare.h"

#include "app/Configurations.h"
#include "app/SettingsFile.h"
#include "app/ui/DialogFrame.h"
#include "app/ui/MakerLinks.h"
#include "app/ui/VersionRequest.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "table/RowClipboard.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace qx {

namespace {
// Delay before the first version check after start-up, in milliseconds: 60 000 ms is one minute.
// After that first check, Timer_UpdateTimer switches to the longer interval.
constexpr int First_Check_Ms = 60000;
// Interval between the later checks: 7 200 000 ms is two hours.
constexpr int Later_Checks_Ms = 7200000;

} // namespace

TFQuorvixFirmWare::TFQuorvixFirmWare(const QString &programFolder, QWidget *parent) : QWidget(parent)
{
    // Set before FormCreate, which may start the timer, so a callable check always exists when it
    // first fires; it can be replaced afterwards.
    Version_Check = [] { return Check_For_Newer_Version(); };
    FormCreate(programFolder);
}

TFQuorvixFirmWare::~TFQuorvixFirmWare() { Unregister_Lang_Window(this); }

void TFQuorvixFirmWare::FormCreate(const QString &programFolder)
{
    TProgram_State &state = Program();
    // The state is program-wide; resetting it makes each start begin from default values before
    // the folders, settings and language are filled in.
    state = TProgram_State{};
    // The widgets must exist before Set_Lang and Show_Active_Configuration write into them further
    // down.
    Build_Layout();
    // Program_Folder is set here and is needed on the next lines to build the settings file path,
    // so this must run before Read_Settings.
    Init_Program_Folders(state, programFolder);
    state.Update_Read_Back = true;
    state.Settings = Read_Settings(QDir(state.Program_Folder).filePath(Settings_File_Name));
    // Created after the settings are read; Apply_Timer_Rule below needs both the timer and the
    // settings.
    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setInterval(First_Check_Ms);
    connect(Timer_Update, &QTimer::timeout, this, &TFQuorvixFirmWare::Timer_UpdateTimer);
    // The timer starts only if the stored settings enable both the internet and the update check;
    // otherwise it stays idle until Options_Confirmed applies the rule again.
    Apply_Timer_Rule();
    setWindowTitle(Maker_Site_Name() + QStringLiteral(" - Configurator QX4K90 - EtherCAT Master / CANopen "));
    L_SW_Code->setText(QString::fromLatin1(Product_Code));
    L_SW_Desc->setText(QString::fromLatin1(Product_Description));
    // The texts must be loaded before Set_Lang reads them through Txt.
    Load_Language(Texts(), state.Language_Folder, state.Settings.Language);
    // Restores the stored configuration before Set_Lang, whose call to Show_Active_Configuration
    // then shows it.
    state.Project_Folder = Stored_Configuration_Folder(state.Projects_Folder, state.Settings.Project_Name);
    // Paired with Unregister_Lang_Window in the destructor.
    Register_Lang_Window(this);
    Set_Lang();
    Set_Files(state);
    Row_Clipboard().clear();
}

QPushButton *TFQuorvixFirmWare::Add_Step_Button(const char *name, const QIcon &icon)
{
    QPushButton *b = Make_Step_Button(this, name, icon);
    // All twelve buttons, including the three title-band icons, share this one handler; the
    // captured pointer tells Btn_Click which button was pressed.
    connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
    return b;
}

void TFQuorvixFirmWare::Build_Layout()
{
    setObjectName(QStringLiteral("FQuorvixFirmWare"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 10);
    root->setSpacing(10);
    root->addWidget(Build_Title_Band());
    root->addLayout(Build_Configuration_Box());
    root->addLayout(Build_Steps());
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    // The window gets a title, a system menu and a close button but no maximise button; Set_Lang
    // fixes its size.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// Product code and description on the left, the update link and the three
// icon buttons on the right.
QWidget *TFQuorvixFirmWare::Build_Title_Band()
{
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("P_Main_Title"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#P_Main_Title { background: #1f3b57; }"));
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(0, 0, 12, 0);
    TDialog_Title title;
    layout->addWidget(Make_Title_Band(band, title));
    L_SW_Code = title.L_SW_Code;
    L_SW_Desc = title.L_SW_Desc;
    layout->addStretch();
    LL_Update = Make_Link_Label(band, "LL_Update");
    // Kept hidden until Timer_UpdateTimer finds a newer version.
    LL_Update->hide();
    layout->addWidget(LL_Update);
    QStyle *st = style();
    Btn_Info = Add_Step_Button("Btn_Info", st->standardIcon(QStyle::SP_MessageBoxInformation));
    Btn_Opz = Add_Step_Button("Btn_Opz", st->standardIcon(QStyle::SP_FileDialogDetailedView));
    Btn_Close = Add_Step_Button("Btn_Close", st->standardIcon(QStyle::SP_DialogCloseButton));
    // The icons are made through Add_Step_Button so they share the click handler, then reparented
    // into the band so they sit in its layout at 44 x 44.
    for (QPushButton *b : {Btn_Info, Btn_Opz, Btn_Close}) {
        b->setParent(band);
        b->setFixedSize(44, 44);
        b->setIconSize(QSize(26, 26));
        layout->addWidget(b);
    }
    return band;
}

// "Begin" beside the framed box that names the active configuration.
QLayout *TFQuorvixFirmWare::Build_Configuration_Box()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    L_Begin = Make_Label(this, "L_Begin");
    L_Begin->setMinimumWidth(70);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("P_Name_Conf"));
    box->setFrameShape(QFrame::StyledPanel);
    box->setStyleSheet(
        QStringLiteral("#P_Name_Conf { background: #f4f7fa; border: 1px solid #9fb3c8; border-radius: 4px; }"));
    auto *boxLayout = new QVBoxLayout(box);
    L_Name_Conf = Make_Label(box, "L_Name_Conf");
    L_Name_Conf_L2 = Make_Label(box, "L_Name_Conf_L2");
    QFont bold = L_Name_Conf_L2->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    L_Name_Conf_L2->setFont(bold);
    boxLayout->addWidget(L_Name_Conf);
    boxLayout->addWidget(L_Name_Conf_L2);
    row->addWidget(L_Begin);
    row->addWidget(box, 1);
    return row;
}

// The eight numbered steps: label, button(s), the step's note; the maker's
// address on the last row.
QLayout *TFQuorvixFirmWare::Build_Steps()
{
    auto *steps = new QGridLayout;
    steps->setContentsMargins(16, 4, 16, 0);
    steps->setHorizontalSpacing(10);
    steps->setVerticalSpacing(8);
    QStyle *st = style();
    Btn_New = Add_Step_Button("Btn_New", st->standardIcon(QStyle::SP_FileIcon));
    Btn_Open = Add_Step_Button("Btn_Open", st->standardIcon(QStyle::SP_DialogOpenButton));
    Btn_Prm_Gen = Add_Step_Button("Btn_Prm_Gen", st->standardIcon(QStyle::SP_DriveNetIcon));
    Btn_EtherCAT_Set_Access = Add_Step_Button("Btn_EtherCAT_Set_Access", st->standardIcon(QStyle::SP_ComputerIcon));
    Btn_SDO_Server_CANopen = Add_Step_Button("Btn_SDO_Server_CANopen", st->standardIcon(QStyle::SP_FileDialogListView));
    Btn_SDO_Client_CANopen = Add_Step_Button("Btn_SDO_Client_CANopen", st->standardIcon(QStyle::SP_FileDialogListView));
    Btn_PDO_CANopen = Add_Step_Button("Btn_PDO_CANopen", st->standardIcon(QStyle::SP_FileDialogContentsView));
    Btn_CANopen_EDS = Add_Step_Button("Btn_CANopen_EDS", st->standardIcon(QStyle::SP_DialogSaveButton));
    Btn_CreateBin = Add_Step_Button("Btn_CreateBin", st->standardIcon(QStyle::SP_BrowserReload));
    auto *row1 = new QHBoxLayout;
    row1->setSpacing(6);
    // Step 1 holds the new and open buttons side by side: 2 x 172 plus the spacing of 6 gives 350,
    // the width of each single button below.
    for (QPushButton *b : {Btn_New, Btn_Open}) {
        b->setFixedWidth(172);
        row1->addWidget(b);
    }
    steps->addLayout(row1, 0, 1);
    QPushButton *single[] = {Btn_Prm_Gen, Btn_EtherCAT_Set_Access, Btn_SDO_Server_CANopen,
                             Btn_SDO_Client_CANopen, Btn_PDO_CANopen, Btn_CANopen_EDS, Btn_CreateBin};
    // Rows 1 to 7 hold one button each in column 1; together with row 0 this gives the eight step
    // rows that match L_Step and m_stepNotes.
    for (int i = 0; i < 7; ++i) {
        single[i]->setFixedWidth(350);
        steps->addWidget(single[i], i + 1, 1);
    }
    // Column 0 holds the step labels and column 2 the notes. Column 2 takes the stretch, so extra
    // width goes to the notes.
    for (int i = 0; i < 8; ++i) {
        L_Step[i] = Make_Label(this, "");
        L_Step[i]->setObjectName(QStringLiteral("L_Step_%1").arg(i + 1));
        L_Step[i]->setAlignment(Qt::AlignCenter);
        L_Step[i]->setFixedWidth(70);
        L_Step[i]->setStyleSheet(QStringLiteral("background: #2f6f9f; color: white; border-radius: 3px; padding: 6px;"));
        steps->addWidget(L_Step[i], i, 0);
        // The step's hint, repeated beside it so the column reads as a guide.
        m_stepNotes[i] = Make_Label(this, "");
        m_stepNotes[i]->setObjectName(QStringLiteral("L_Step_Note_%1").arg(i + 1));
        m_stepNotes[i]->setStyleSheet(QStringLiteral("color: #5a6b7b;"));
        steps->addWidget(m_stepNotes[i], i, 2);
    }
    L_Holvane = Make_Link_Label(this, "L_Holvane");
    L_Holvane->setText(Maker_Link_Html());
    // Placed in column 3 of the last step row, aligned to the right.
    steps->addWidget(L_Holvane, 7, 3, Qt::AlignRight | Qt::AlignVCenter);
    steps->setColumnStretch(2, 1);
    return steps;
}

void TFQuorvixFirmWare::Set_Lang()
{
    L_Begin->setText(Txt(0));
    for (int i = 0; i < 8; ++i) L_Step[i]->setText(Txt(i + 1));
    struct Caption { QPushButton *button; int text; int hint; };
    // Each entry pairs a button with a caption index and a tooltip index.
    const Caption captions[] = {
        {Btn_New, 15, 22}, {Btn_Open, 16, 23}, {Btn_Prm_Gen, 20, 24}, {Btn_EtherCAT_Set_Access, 21, 25},
        {Btn_SDO_Server_CANopen, 41, 42}, {Btn_SDO_Client_CANopen, 43, 44}, {Btn_PDO_CANopen, 45, 46},
        {Btn_CANopen_EDS, 47, 48}, {Btn_CreateBin, 17, 26}};
    for (const Caption &c : captions) {
        c.button->setText(Txt(c.text));
        c.button->setToolTip(Txt(c.hint));
    }
    // Each row's note reuses the tooltip of that row's button, so the note and the tooltip always
    // agree; for row 0 this is Btn_New's tooltip, not Btn_Open's.
    const int notes[8] = {22, 24, 25, 42, 44, 46, 48, 26};
    for (int i = 0; i < 8; ++i) m_stepNotes[i]->setText(Txt(notes[i]));
    Btn_Info->setToolTip(Txt(12));
    Btn_Opz->setToolTip(Txt(13));
    Btn_Close->setToolTip(Txt(14));
    // Redrawn here because the box's texts are translated too.
    Show_Active_Configuration();
    // The size is fixed, so it follows the texts: a translation may be longer.
    setFixedSize(QSize(1000, 0).expandedTo(sizeHint()));
}

void TFQuorvixFirmWare::Show_Active_Configuration()
{
    const TProgram_State &state = Program();
    // With an active configuration, the box shows a caption over the project name in bold.
    // Otherwise it shows two translated lines.
    if (state.Is_Project_Active()) {
        L_Name_Conf->setText(Txt(11));
        L_Name_Conf_L2->setText(state.Settings.Project_Name);
    } else {
        L_Name_Conf->setText(Txt(9));
        L_Name_Conf_L2->setText(Txt(10));
    }
}

void TFQuorvixFirmWare::Set_Step_Action(QPushButton *button, std::function<void()> action)
{
    // A second call for the same button replaces the action it had before.
    m_stepActions[button] = std::move(action);
}

void TFQuorvixFirmWare::Btn_Click(QPushButton *button)
{
    // Close is handled first, so it works with or without a configuration.
    if (button == Btn_Close) {
        close();
        return;
    }
    // Only new, open, info and options work without an active configuration; any other button
    // shows an error until one is active.
    const bool needsProject = button != Btn_New && button != Btn_Open && button != Btn_Info && button != Btn_Opz;
    if (needsProject && !Program().Is_Project_Active()) {
        Show_Error(Txt(18));
        return;
    }
    // QHash::value gives an empty std::function for a button with no action. That tests false, so
    // the code falls through to the message.
    if (auto action = m_stepActions.value(button)) return action();
    // A button without a window says so rather than doing nothing.
    const QString name = button->text().isEmpty() ? button->toolTip() : button->text();
    User_Dialogs().Show_Message(QStringLiteral("\"%1\" is not available in this version yet.").arg(name),
                                Msg_Icon::Information);
}

bool TFQuorvixFirmWare::Save_Setting(QString *error)
{
    const TProgram_State &state = Program();
    // Writes the same path FormCreate reads, in the program folder; the error pointer is passed on
    // to Write_Settings.
    return Write_Settings(QDir(state.Program_Folder).filePath(Settings_File_Name), state.Settings, error);
}

void TFQuorvixFirmWare::Options_Confirmed()
{
    QString error;
    // A failed write is reported, but the new options stay in memory and still decide the timer on
    // the next line.
    if (!Save_Setting(&error)) Show_Error(error);
    Apply_Timer_Rule();
}

void TFQuorvixFirmWare::Apply_Timer_Rule()
{
    // An idle timer restarts with whatever interval it last had: 60 s if no check has run yet, two
    // hours once Timer_UpdateTimer has changed it.
    const TProgram_Settings &s = Program().Settings;
    // A running timer keeps its countdown: confirming the options must not put the next check off.
    if (!(s.Internet_Enabled && s.Update_Check_Enabled)) Timer_Update->stop();
    else if (!Timer_Update->isActive()) Timer_Update->start();
}

void TFQuorvixFirmWare::Timer_UpdateTimer()
{
    // The check runs its own event loop; stopping first keeps a running timer from firing again
    // inside it.
    Timer_Update->stop();
    if (Version_Check()) {
        LL_Update->setText(Update_Link_Html(Txt(19)));
        LL_Update->show();
    } else {
        // Hidden again when no newer version is reported, so a link from an earlier check does not
        // stay visible.
        LL_Update->hide();
    }
    // Every check after the first one waits two hours.
    Timer_Update->setInterval(Later_Checks_Ms);
    Timer_Update->start();
}

void TFQuorvixFirmWare::closeEvent(QCloseEvent *event)
{
    // Closing never waits for the settings file: a failed write loses only
    // the remembered values, never the user's configuration.
    QString error;
    if (!Save_Setting(&error)) qWarning("%s", qPrintable(error));
    // Closing is always accepted, whatever the write returned.
    event->accept();
}

} // namespace qx
