/*
 * A dialog that collects the device's address as four octet boxes, plus an update option and a
 * read-back flag, and hands them to the device update routine. The constructor builds the address
 * panel and the options panel, chains the tab order, creates the echo client and takes the system
 * clock. Set_Lang fills every text and puts the option list back to its first item, so FormShow
 * calls it first and then restores the saved address, option and read-back from program state.
 * Btn_UpdateClick builds a TUpdate_Job from the boxes and the program folders, runs the update
 * with Ping, Clock and two callbacks, and reports the outcome's stage.
 */
#include "update/ui/UBoot.h"

#include "app/ProgramState.h"
#include "common/Ipv4Text.h"
#include "lang/ProgramTexts.h"
#include "platform/StartProgram.h"
#include "platform/UserDialogs.h"
#include "update/DeviceUpdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx {
namespace {

// Value of Form_Type for network mode. The address panel is shown, and an update runs, only in
// this mode.
constexpr int Network_Mode = 1;

// The box starts at "0" and is parented to the panel, so Qt deletes it with the panel.
QLineEdit *Make_Octet_Box(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignCenter);
    // The boxes share the row's width instead of asking for a wide line each.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The minimum width is four digit widths plus 16 pixels, so a three-digit octet stays readable
    // while the Ignored policy lets the row squeeze the boxes.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    return box;
}

} // namespace

TFBoot::TFBoot(QWidget *parent) : TQX_Dialog(parent, "FBoot", QStyle::SP_ArrowUp)
{
    setMinimumWidth(420);
    // The frame's confirming button is this dialog's update button.
    Btn_Update = Btn_OK;
    Btn_Update->setObjectName(QStringLiteral("Btn_Update"));
    // The address panel sits above the options panel, 8 pixels apart; the stretch keeps both at
    // the top when the dialog grows.
    m_body->addWidget(Build_Address_Panel());
    m_body->addSpacing(8);
    m_body->addWidget(Build_Options_Panel());
    m_body->addStretch();
    // Each setTabOrder call links one pair, so these 8 widgets take 7 calls, in order from the
    // first octet to Cancel.
    const QList<QWidget *> order{E_IP1, E_IP2, E_IP3, E_IP4, CB_Update_Options, CB_Update_Option_Read_Back,
                                 Btn_Update, Btn_Cancel};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // m_ping owns the echo client, and Ping only points at it. A test can aim Ping at a double
    // while the owned client stays alive until the dialog is destroyed.
    m_ping = Make_Icmp_Echo();
    Ping = m_ping.get();
    Clock = &update::System_Clock();
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
    // This runs last, because Set_Lang touches widgets from both panels.
    Set_Lang();
}

TFBoot::~TFBoot() = default;

QWidget *TFBoot::Build_Address_Panel()
{
    P_IP_Address = new QWidget(this);
    P_IP_Address->setObjectName(QStringLiteral("P_IP_Address"));
    auto *panel = new QVBoxLayout(P_IP_Address);
    panel->setContentsMargins(0, 0, 0, 0);
    L_IP_Address = Make_Label(P_IP_Address, "L_IP_Address");
    panel->addWidget(L_IP_Address);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    E_IP1 = Make_Octet_Box(P_IP_Address, "E_IP1");
    E_IP2 = Make_Octet_Box(P_IP_Address, "E_IP2");
    E_IP3 = Make_Octet_Box(P_IP_Address, "E_IP3");
    E_IP4 = Make_Octet_Box(P_IP_Address, "E_IP4");
    // Three "." labels are added, one before each box but the first; stretch 1 gives the four
    // boxes equal shares of the row.
    for (QLineEdit *box : {E_IP1, E_IP2, E_IP3, E_IP4}) {
        if (box != E_IP1) row->addWidget(new QLabel(QStringLiteral("."), P_IP_Address));
        row->addWidget(box, 1);
        // The dialog filters keys for each box; see eventFilter.
        box->installEventFilter(this);
    }
    panel->addLayout(row);
    return P_IP_Address;
}

QWidget *TFBoot::Build_Options_Panel()
{
    P_Options = new QWidget(this);
    P_Options->setObjectName(QStringLiteral("P_Options"));
    auto *panel = new QVBoxLayout(P_Options);
    panel->setContentsMargins(0, 0, 0, 0);
    L_Update_Option = Make_Label(P_Options, "L_Update_Option");
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    // Checked by default, which matches TUpdate_Job's read_back default.
    CB_Update_Option_Read_Back->setChecked(true);
    panel->addWidget(L_Update_Option);
    panel->addWidget(CB_Update_Options);
    panel->addWidget(CB_Update_Option_Read_Back);
    return P_Options;
}

void TFBoot::Set_Lang()
{
    // Texts 1602/1603 title and describe the network mode; 1600/1601 are used for any other
    // Form_Type.
    const bool network = Form_Type == Network_Mode;
    setWindowTitle(Txt(network ? 1602 : 1600));
    m_title.L_SW_Desc->setText(Txt(network ? 1603 : 1601));
    L_IP_Address->setText(Txt(1606));
    L_Update_Option->setText(Txt(1614));
    // The list is rebuilt with one item per Update_Option in index order. This resets the
    // selection to index 0, so a language change drops the chosen option until FormShow restores
    // it.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({Txt(1615), Txt(1616), Txt(1617)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(Txt(1618));
    Btn_Cancel->setText(Txt(1619));
    Btn_Update->setText(Txt(1620));
    E_IP1->setToolTip(Txt(1621));
    E_IP2->setToolTip(Txt(1622));
    E_IP3->setToolTip(Txt(1623));
    E_IP4->setToolTip(Txt(1624));
    CB_Update_Options->setToolTip(Txt(1632));
    CB_Update_Option_Read_Back->setToolTip(Txt(1633));
    Btn_Cancel->setToolTip(Txt(1634));
    Btn_Update->setToolTip(Txt(1635));
}

void TFBoot::FormShow()
{
    const TProgram_State &state = Program();
    Set_Lang();
    m_title.L_SW_Code->setText(QString::fromLatin1(Product_Code));
    // The address panel is hidden outside network mode; adjustSize then fits the dialog to
    // whatever is visible.
    P_IP_Address->setVisible(Form_Type == Network_Mode);
    P_Options->show();
    adjustSize();
    QString p1, p2, p3, p4;
    // The boxes change only when the stored address splits into four parts; otherwise they keep
    // their current text.
    if (Split_Ipv4_Text(state.Settings.Last_Ip_Address, p1, p2, p3, p4)) {
        E_IP1->setText(p1);
        E_IP2->setText(p2);
        E_IP3->setText(p3);
        E_IP4->setText(p4);
    }
    // After Set_Lang, which put the list back to its first item.
    CB_Update_Options->setCurrentIndex(state.Update_Option_Index);
    // The read-back flag comes from program state, where remember in Btn_UpdateClick stores it.
    CB_Update_Option_Read_Back->setChecked(state.Update_Read_Back);
    E_IP1->setFocus();
}

// "." moves on to the next box instead of being typed, in every box.
bool TFBoot::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses whose text is exactly "." are handled here; every other event goes to the
    // base filter.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->text() != QLatin1String("."))
        return TQX_Dialog::eventFilter(watched, event);
    const QList<QLineEdit *> boxes{E_IP1, E_IP2, E_IP3, E_IP4};
    // indexOf gives -1 when the watched object is not one of the four boxes.
    const qsizetype at = boxes.indexOf(static_cast<QLineEdit *>(watched));
    // In the last box, or outside the boxes, focus stays put, but the "." is still swallowed by
    // the return below.
    if (at >= 0 && at + 1 < boxes.size()) {
        QLineEdit *next = boxes[at + 1];
        // A disabled, hidden or unfocusable next box is skipped, so focus stays where it is.
        if (next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus) next->setFocus();
    }
    return true;
}

QString TFBoot::Typed_Address() const
{
    return QStringList{E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()}.join(u'.');
}

void TFBoot::Btn_UpdateClick()
{
    // Outside network mode there are no address boxes to read, so the click does nothing.
    if (Form_Type != Network_Mode) return;
    TProgram_State &state = Program();
    const update::TUpdate_Job job{Typed_Address(), CB_Update_Options->currentIndex(),
                                  CB_Update_Option_Read_Back->isChecked(), state.Program_Folder,
                                  state.Project_Folder};
    update::TUpdate_Steps steps;
    // Both captures are references to locals of this method, so remember is only valid while
    // Run_Device_Update runs. It stores the typed address, option and read-back that FormShow
    // restores.
    steps.remember = [&state, &job] {
        state.Settings.Last_Ip_Address = job.ip_address;
        state.Update_Option_Index = job.option_index;
        state.Update_Read_Back = job.read_back;
    };
    steps.run_updater = [](const QString &updater) { Start_Program(updater, {}, false); };
    // The test lets events through between attempts: a second click must not
    // start a second test inside this one.
    Btn_Update->setEnabled(false);
    // The wait cursor is restored before any message below is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const update::TUpdate_Outcome outcome = update::Run_Device_Update(job, *Ping, *Clock, steps);
    QApplication::restoreOverrideCursor();
    Btn_Update->setEnabled(true);
    // Not_Found is a warning; Bad_Address and Job_Not_Written are errors, the latter with the text
    // the job writer returned; Updater_Ran shows nothing.
    switch (outcome.stage) {
    case update::Update_Stage::Not_Found: User_Dialogs().Show_Message(Txt(1636), Msg_Icon::Warning); break;
    case update::Update_Stage::Bad_Address: Show_Error(Txt(1637)); break;
    case update::Update_Stage::Job_Not_Written: Show_Error(outcome.error); break;
    case update::Update_Stage::Updater_Ran: break;
    }
}

} // namespace qx
