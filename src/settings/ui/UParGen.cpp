/*
 * A fixed-width dialog that edits the communication settings record. The constructor builds three
 * collapsible panels inside a scroll area, wires the change tracking and installs itself as event
 * filter on every child. FormShow loads the file into the controls and resets Is_Change. OK
 * validates Collected(), first copies an unreadable file aside and then saves; Cancel asks only
 * when Is_Change is set. The filter takes every vertical wheel turn for the scroll area and turns
 * a typed dot in an octet field into a move to the next field.
 */
#include "settings/ui/UParGen.h"

#include "app/ui/LangWindows.h"
#include "app/ProgramState.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "settings/ParGenCheck.h"
#include "settings/ParGenDialogRules.h"
#include "settings/ui/CategoryPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace qx {
namespace ui = pargen_ui;

namespace {
constexpr int Client_Width = 460;
constexpr int Client_Height = 700;
constexpr int Octet_Width = 40;

// Gives field i the text numbered firstText + i, so each octet's four hints must be consecutive
// text numbers.
void Set_Octet_Hints(std::array<QLineEdit *, 4> &fields, int firstText)
{
    for (int i = 0; i < 4; ++i) fields[std::size_t(i)]->setToolTip(Txt(firstText + i));
}

void Set_Octets(std::array<QLineEdit *, 4> &fields, const Octet_Texts &values)
{
    for (std::size_t i = 0; i < 4; ++i) fields[i]->setText(values[i]);
}

Octet_Texts Octets_Of(const std::array<QLineEdit *, 4> &fields)
{
    Octet_Texts values;
    for (std::size_t i = 0; i < 4; ++i) values[i] = fields[i]->text();
    return values;
}
} // namespace

TFParGen::TFParGen(QWidget *parent) : TQX_Dialog(parent, "FParGen", QStyle::SP_DialogSaveButton)
{
    // With CustomizeWindowHint only the hints listed here appear: a title, the system menu and a
    // close button, with no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Narrow margins: the longest check-box captions need most of the fixed width.
    m_body->setContentsMargins(4, 6, 4, 0);

    CPG = new QScrollArea(this);
    CPG->setObjectName(QStringLiteral("CPG"));
    CPG->setWidgetResizable(true);
    CPG->setFrameShape(QFrame::NoFrame);
    CPG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is always shown, so the width left to the panels stays the same whether or
    // not the content is taller than the window.
    CPG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *group = new QWidget(CPG);
    group->setObjectName(QStringLiteral("CPG_Panels"));
    auto *stack = new QVBoxLayout(group);
    stack->setContentsMargins(2, 2, 2, 2);
    stack->setSpacing(6);
    CPG->setWidget(group);
    m_body->addWidget(CPG, 1);

    // FormCreate: the panels start hidden; Order_TAB_Panels shows this gateway's three.
    CP_Ethernet_Connection = new TCategory_Panel(group, "CP_Ethernet_Connection");
    CP_CANopen = new TCategory_Panel(group, "CP_CANopen");
    CP_Ethernet = new TCategory_Panel(group, "CP_Ethernet");
    for (TCategory_Panel *p : {CP_Ethernet_Connection, CP_CANopen, CP_Ethernet}) {
        p->hide();
        stack->addWidget(p);
    }
    // The stretch below the panels keeps them at the top when collapsing makes them shorter than
    // the viewport.
    stack->addStretch(1);
    // The order matters: the controls must exist before Order_TAB_Panels collects them, before
    // Move_GroupBoxs reads the DHCP box and before Set_Lang sets the texts that
    // Align_Label_Columns measures.
    Build_Ethernet_Connection();
    Build_CANopen();
    Build_Ethernet();
    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();

    setFixedWidth(Client_Width); // only the height follows the user (FormResize)
    resize(Client_Width, Client_Height);

    // Connected after the build so findChildren reaches every edit and check box. Loading the
    // controls in FormShow fires these signals too, which is why FormShow clears Is_Change
    // afterwards.
    Wire_Changes();
    // The base dialog's direct reject is replaced, so a click on Cancel goes through the
    // unsaved-changes question.
    disconnect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    // The wheel is the window's: a list under the pointer must not change its
    // entry while the user scrolls the group.
    installEventFilter(this);
    // Only widgets that exist at this point get the filter; a control created later would neither
    // scroll the group nor handle the dot.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
}

QLineEdit *TFParGen::Make_Edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QCheckBox *TFParGen::Make_Check(QWidget *parent, const char *name)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Lays out four fields separated by "." labels. names[i] becomes field i's object name, which
// KeyPress later uses to tell octet fields apart and to find the next one.
QWidget *TFParGen::Make_Octets(QWidget *parent, const char *const (&names)[4], std::array<QLineEdit *, 4> &fields)
{
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) h->addWidget(new QLabel(QStringLiteral("."), row));
        QLineEdit *e = Make_Edit(row, names[i]);
        e->setFixedWidth(Octet_Width);
        e->setAlignment(Qt::AlignCenter);
        fields[std::size_t(i)] = e;
        h->addWidget(e);
    }
    h->addStretch(1);
    return row;
}

void TFParGen::Build_Ethernet_Connection()
{
    QWidget *body = CP_Ethernet_Connection->Body;
    QGridLayout *g = CP_Ethernet_Connection->Grid;
    L_EthConn_Device_Name = Make_Label(body, "L_EthConn_Device_Name");
    E_EthConn_Device_Name = Make_Edit(body, ui::E_EthConn_Device_Name);
    // The typing limit that applies until Load_Controls sets a limit from the loaded name.
    E_EthConn_Device_Name->setMaxLength(ui::Host_Name_Typing_Limit);
    CB_EthConn_En_DHCP_Cable = Make_Check(body, ui::CB_EthConn_En_DHCP_Cable);
    CB_EthConn_En_DHCP_WiFi = Make_Check(body, ui::CB_EthConn_En_DHCP_WiFi);
    CB_EthConn_Enable_DNS = Make_Check(body, ui::CB_EthConn_Enable_DNS);
    L_EthConn_Primary_DNS = Make_Label(body, "L_EthConn_Primary_DNS");
    QWidget *primary = Make_Octets(body, ui::Primary_DNS, E_EthConn_Pri_DNS_IP);
    L_EthConn_Secondary_DNS = Make_Label(body, "L_EthConn_Secondary_DNS");
    QWidget *secondary = Make_Octets(body, ui::Secondary_DNS, E_EthConn_Sec_DNS_IP);

    g->addWidget(L_EthConn_Device_Name, 0, 0);
    g->addWidget(E_EthConn_Device_Name, 0, 1);
    // Check boxes span both columns, since their captions act as their labels.
    g->addWidget(CB_EthConn_En_DHCP_Cable, 1, 0, 1, 2);
    g->addWidget(CB_EthConn_En_DHCP_WiFi, 2, 0, 1, 2);
    g->addWidget(CB_EthConn_Enable_DNS, 3, 0, 1, 2);
    g->addWidget(L_EthConn_Primary_DNS, 4, 0);
    g->addWidget(primary, 4, 1);
    g->addWidget(L_EthConn_Secondary_DNS, 5, 0);
    g->addWidget(secondary, 5, 1);
    g->setColumnStretch(1, 1);
}

void TFParGen::Build_CANopen()
{
    QWidget *body = CP_CANopen->Body;
    QGridLayout *g = CP_CANopen->Grid;
    L_CANopen_IDDevice = Make_Label(body, "L_CANopen_IDDevice");
    E_CANopen_IDDevice = Make_Edit(body, ui::E_CANopen_IDDevice);
    L_CANopen_Baudrate = Make_Label(body, "L_CANopen_Baudrate");
    CB_CANopen_Baudrate = new QComboBox(body);
    CB_CANopen_Baudrate->setObjectName(QLatin1String(ui::CB_CANopen_Baudrate));
    CB_CANopen_Baudrate->addItems(ui::Baudrate_Entries());
    CB_CANopen_SetOpe = Make_Check(body, ui::CB_CANopen_SetOpe);
    CB_CANopen_NetOpe = Make_Check(body, ui::CB_CANopen_NetOpe);
    E_CANopen_NetOpe_Delay = Make_Edit(body, ui::E_CANopen_NetOpe_Delay);
    L_CANopen_SDO_Timeout = Make_Label(body, "L_CANopen_SDO_Timeout");
    E_CANopen_SDO_Timeout = Make_Edit(body, ui::E_CANopen_SDO_Timeout);

    // The delay's field follows its check box, whose caption ends in "Delay (seconds)".
    auto *start = new QHBoxLayout;
    start->setSpacing(6);
    start->addWidget(CB_CANopen_NetOpe);
    start->addWidget(E_CANopen_NetOpe_Delay);
    start->addStretch(1);
    // The delay field is 80 pixels wide (2 × 40), and the three fields below are 160 (4 × 40); the
    // left alignment keeps them from stretching across column 1.
    E_CANopen_NetOpe_Delay->setFixedWidth(2 * Octet_Width);
    for (QWidget *w : {static_cast<QWidget *>(E_CANopen_IDDevice), static_cast<QWidget *>(CB_CANopen_Baudrate),
                       static_cast<QWidget *>(E_CANopen_SDO_Timeout)})
        w->setFixedWidth(4 * Octet_Width);

    g->addWidget(L_CANopen_IDDevice, 0, 0);
    g->addWidget(E_CANopen_IDDevice, 0, 1, Qt::AlignLeft);
    g->addWidget(L_CANopen_Baudrate, 1, 0);
    g->addWidget(CB_CANopen_Baudrate, 1, 1, Qt::AlignLeft);
    g->addWidget(CB_CANopen_SetOpe, 2, 0, 1, 2);
    g->addLayout(start, 3, 0, 1, 2);
    g->addWidget(L_CANopen_SDO_Timeout, 4, 0);
    g->addWidget(E_CANopen_SDO_Timeout, 4, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
}

void TFParGen::Build_Ethernet()
{
    QWidget *body = CP_Ethernet->Body;
    QGridLayout *g = CP_Ethernet->Grid;
    L_Ethernet_IP = Make_Label(body, "L_Ethernet_IP");
    QWidget *ip = Make_Octets(body, ui::IP_Address, E_Ethernet_IP);
    L_Ethernet_SM = Make_Label(body, "L_Ethernet_SM");
    QWidget *mask = Make_Octets(body, ui::Subnet_Mask, E_Ethernet_SM);
    CB_Ethernet_En_GAT = Make_Check(body, ui::CB_Ethernet_En_GAT);
    QWidget *gateway = Make_Octets(body, ui::Gateway, E_Ethernet_GAT);

    g->addWidget(L_Ethernet_IP, 0, 0);
    g->addWidget(ip, 0, 1);
    g->addWidget(L_Ethernet_SM, 1, 0);
    g->addWidget(mask, 1, 1);
    // The gateway check box sits in the label column, so its width counts in Align_Label_Columns.
    g->addWidget(CB_Ethernet_En_GAT, 2, 0);
    g->addWidget(gateway, 2, 1);
    g->setColumnStretch(1, 1);
}

// This gateway shows three panels, numbered from the top; the titles are
// composed once, a language switch leaves them.
void TFParGen::Order_TAB_Panels()
{
    CP_Ethernet_Connection->Set_Title(QStringLiteral("1. ") + Txt(406));
    CP_CANopen->Set_Title(QStringLiteral("2. ") + Txt(608));
    CP_Ethernet->Set_Title(QStringLiteral("3. ") + Txt(425));
    QList<QWidget *> order;
    for (TCategory_Panel *p : {CP_Ethernet_Connection, CP_CANopen, CP_Ethernet}) {
        // Panels stay hidden until here, so only these three are ever shown.
        p->show();
        order << p->Header;
        // Each panel adds its header, then every body child that accepts tab focus, so the chain
        // runs through one panel before the next. Labels drop out because they take no tab focus.
        for (QWidget *w : p->Body->findChildren<QWidget *>())
            if (w->focusPolicy() & Qt::TabFocus) order << w;
    }
    order << Btn_OK << Btn_Cancel;
    // Chains each widget to the next; for a list of n widgets this makes n - 1 calls, ending at OK
    // and Cancel.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFParGen::Set_Lang()
{
    setWindowTitle(Txt(400));
    m_title.L_SW_Desc->setText(Txt(401));
    Btn_OK->setText(Txt(402));
    Btn_Cancel->setText(Txt(403));
    Btn_OK->setToolTip(Txt(404));
    Btn_Cancel->setToolTip(Txt(405));

    L_EthConn_Device_Name->setText(Txt(407));
    E_EthConn_Device_Name->setToolTip(Txt(408));
    Set_Caption_And_Hint(CB_EthConn_En_DHCP_Cable, 409);
    Set_Caption_And_Hint(CB_EthConn_En_DHCP_WiFi, 411);
    Set_Caption_And_Hint(CB_EthConn_Enable_DNS, 413);
    L_EthConn_Primary_DNS->setText(Txt(415));
    Set_Octet_Hints(E_EthConn_Pri_DNS_IP, 416);
    L_EthConn_Secondary_DNS->setText(Txt(420));
    Set_Octet_Hints(E_EthConn_Sec_DNS_IP, 421);

    L_CANopen_IDDevice->setText(Txt(609));
    E_CANopen_IDDevice->setToolTip(Txt(610));
    L_CANopen_Baudrate->setText(Txt(611));
    CB_CANopen_Baudrate->setToolTip(Txt(612));
    Set_Caption_And_Hint(CB_CANopen_SetOpe, 613);
    Set_Caption_And_Hint(CB_CANopen_NetOpe, 615);
    E_CANopen_NetOpe_Delay->setToolTip(Txt(617));
    L_CANopen_SDO_Timeout->setText(Txt(618));
    E_CANopen_SDO_Timeout->setToolTip(Txt(619));

    L_Ethernet_IP->setText(Txt(426));
    Set_Octet_Hints(E_Ethernet_IP, 427);
    L_Ethernet_SM->setText(Txt(431));
    Set_Octet_Hints(E_Ethernet_SM, 432);
    Set_Caption_And_Hint(CB_Ethernet_En_GAT, 436);
    Set_Octet_Hints(E_Ethernet_GAT, 438);
    // Must come last, because the label widths depend on the texts just set.
    Align_Label_Columns();
}

// The octet fields of the two Ethernet panels line up, whatever the
// language's label widths. The CANopen panel's long time-out label would push
// them past the window's fixed width, so it aligns on its own.
void TFParGen::Align_Label_Columns()
{
    int width = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{L_EthConn_Device_Name, L_EthConn_Primary_DNS,
                                                       L_EthConn_Secondary_DNS, L_Ethernet_IP, L_Ethernet_SM,
                                                       CB_Ethernet_En_GAT})
        width = qMax(width, w->sizeHint().width());
    // The same minimum width for column 0 in both panels starts their field columns at the same x;
    // if the widest of the six widgets is 120 pixels, both label columns are at least 120.
    for (TCategory_Panel *p : {CP_Ethernet_Connection, CP_Ethernet}) p->Grid->setColumnMinimumWidth(0, width);
}

void TFParGen::Wire_Changes()
{
    // Any edit, list choice or check toggle marks the dialog as changed, including changes made by
    // code such as Load_Controls.
    for (QLineEdit *e : findChildren<QLineEdit *>()) connect(e, &QLineEdit::textChanged, this, [this] { Is_Change = true; });
    connect(CB_CANopen_Baudrate, &QComboBox::currentIndexChanged, this, [this] { Is_Change = true; });
    for (QCheckBox *c : findChildren<QCheckBox *>()) {
        connect(c, &QCheckBox::toggled, this, [this, c] {
            Is_Change = true;
            // Only the DHCP boxes affect what is enabled, so only they re-run the enabling rules.
            if (c == CB_EthConn_En_DHCP_Cable || c == CB_EthConn_En_DHCP_WiFi) Move_GroupBoxs();
        });
    }
    // A host name longer than the limit (from the file) can be shortened, not lengthened.
    connect(E_EthConn_Device_Name, &QLineEdit::textChanged, this, [this](const QString &text) {
        E_EthConn_Device_Name->setMaxLength(ui::Host_Name_Max_Length(text.size()));
    });
}

void TFParGen::Move_GroupBoxs()
{
    RePosition_Object_Ethernet_Connection();
    RePosition_Object_CANopen();
    RePosition_Object_Ethernet();
}

// The panels size themselves to their lowest control (their layouts);
// what remains are the enabling rules.
void TFParGen::RePosition_Object_Ethernet_Connection() { CB_EthConn_En_DHCP_WiFi->setEnabled(false); }

void TFParGen::RePosition_Object_CANopen() {}

void TFParGen::RePosition_Object_Ethernet()
{
    // With DHCP on the cable the listed controls are disabled; a name in the list that matches no
    // widget is skipped.
    const bool manual = !CB_EthConn_En_DHCP_Cable->isChecked();
    for (const QString &name : ui::Controls_Disabled_By_DHCP())
        if (QWidget *w = findChild<QWidget *>(name)) w->setEnabled(manual);
}

void TFParGen::Load_Controls(const TParGen_Settings &s)
{
    // The limit is set before the text because QLineEdit::setText cuts any text longer than the
    // current limit.
    E_EthConn_Device_Name->setMaxLength(ui::Host_Name_Max_Length(s.Device_Name.size()));
    E_EthConn_Device_Name->setText(s.Device_Name);
    CB_EthConn_En_DHCP_Cable->setChecked(s.DHCP_Cable);
    CB_EthConn_En_DHCP_WiFi->setChecked(false); // never read from the file
    CB_EthConn_Enable_DNS->setChecked(s.Enable_DNS);
    Set_Octets(E_EthConn_Pri_DNS_IP, s.Primary_DNS);
    Set_Octets(E_EthConn_Sec_DNS_IP, s.Secondary_DNS);
    E_CANopen_IDDevice->setText(s.ID_Device);
    // An index without an entry shows none and goes back to the file unchanged
    // unless the user picks one.
    m_storedBaudrate = s.Baudrate_Index;
    // For example, an index of -3 or one past the last entry leaves the list empty and
    // m_storedBaudrate keeps the number.
    const bool listed = s.Baudrate_Index >= 0 && s.Baudrate_Index < CB_CANopen_Baudrate->count();
    CB_CANopen_Baudrate->setCurrentIndex(listed ? s.Baudrate_Index : -1);
    CB_CANopen_SetOpe->setChecked(s.Set_Operational);
    CB_CANopen_NetOpe->setChecked(s.Network_Start);
    E_CANopen_NetOpe_Delay->setText(s.Delay);
    E_CANopen_SDO_Timeout->setText(s.SDO_Timeout);
    Set_Octets(E_Ethernet_IP, s.IP);
    Set_Octets(E_Ethernet_SM, s.Mask);
    Set_Octets(E_Ethernet_GAT, s.Gateway);
    CB_Ethernet_En_GAT->setChecked(s.Enable_Gateway);
}

TParGen_Settings TFParGen::Collected() const
{
    TParGen_Settings s;
    s.Device_Name = E_EthConn_Device_Name->text();
    s.DHCP_Cable = CB_EthConn_En_DHCP_Cable->isChecked();
    s.DHCP_WiFi = CB_EthConn_En_DHCP_WiFi->isChecked();
    s.Enable_DNS = CB_EthConn_Enable_DNS->isChecked();
    s.Primary_DNS = Octets_Of(E_EthConn_Pri_DNS_IP);
    s.Secondary_DNS = Octets_Of(E_EthConn_Sec_DNS_IP);
    s.ID_Device = E_CANopen_IDDevice->text();
    const int picked = CB_CANopen_Baudrate->currentIndex();
    // -1 means the user chose nothing, so the index from the file is written back unchanged.
    s.Baudrate_Index = picked >= 0 ? picked : m_storedBaudrate;
    s.Set_Operational = CB_CANopen_SetOpe->isChecked();
    s.Network_Start = CB_CANopen_NetOpe->isChecked();
    s.Delay = E_CANopen_NetOpe_Delay->text();
    s.SDO_Timeout = E_CANopen_SDO_Timeout->text();
    s.IP = Octets_Of(E_Ethernet_IP);
    s.Mask = Octets_Of(E_Ethernet_SM);
    s.Gateway = Octets_Of(E_Ethernet_GAT);
    s.Enable_Gateway = CB_Ethernet_En_GAT->isChecked();
    return s;
}

void TFParGen::FormShow()
{
    // Centers the dialog in the screen's available area before loading.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    const QString path = Program().Files.ParGen;
    const TParGen_Load load = Load_ParGen(path);
    // Kept until OK, which copies the unreadable file aside only when this is not empty.
    m_unreadable = load.error;
    Load_Controls(load.settings);
    // Cleared after loading, because the setters above fired the change signals.
    Is_Change = false;
    // Re-applies the enabling rules for the DHCP state just loaded.
    Move_GroupBoxs();
    if (!load.ok())
        Show_Error(load.error + QStringLiteral("\n\nThe default settings are shown. OK replaces the file and keeps "
                                               "the unreadable one as %1.")
                                    .arg(QFileInfo(Unreadable_Copy_Path(path)).fileName()));
}

bool TFParGen::Controllo_Dati()
{
    const TParGen_Fault fault = Check_ParGen(Collected());
    if (fault.ok()) return true;
    Show_Error(fault.message);
    return false;
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati()) return;
    const QString path = Program().Files.ParGen;
    QString error;
    // The unreadable file is copied before it is overwritten; if the copy fails, nothing is saved,
    // so the original bytes stay in place.
    if (!m_unreadable.isEmpty() && !Keep_Unreadable_Copy(path, &error)) {
        Show_Error(error);
        return;
    }
    if (!Save_ParGen(path, Collected(), &error)) {
        Show_Error(error);
        return;
    }
    // Cleared so that a later OK does not copy the new, readable file over the kept one.
    m_unreadable.clear();
    accept();
}

void TFParGen::Btn_CancelClick()
{
    // Without changes the dialog closes without asking; when the user declines, it stays open.
    if (Is_Change && !Ask_Confirm(Txt(1336))) return;
    reject();
}

// Escape is the Cancel button, question included; the close button of the
// frame cancels without one (QDialog's reject).
void TFParGen::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is taken; Escape with a modifier goes to the base dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Btn_CancelClick();
        return;
    }
    TQX_Dialog::keyPressEvent(event);
}

void TFParGen::resizeEvent(QResizeEvent *event)
{
    TQX_Dialog::resizeEvent(event);
    // Without a window manager that honours the fixed width, the system may
    // still widen the window.
    if (width() != Client_Width) resize(Client_Width, height());
}

bool TFParGen::FormMouseWheel(const QPoint &globalPos, int delta)
{
    QWidget *client = CPG->viewport();
    // Outside the viewport the turn is not handled and returns false, so the event goes on to its
    // widget as usual.
    if (!client->rect().contains(client->mapFromGlobal(globalPos))) return false;
    const int lines = ui::Wheel_Scroll_Lines(delta, QApplication::wheelScrollLines());
    QScrollBar *bar = CPG->verticalScrollBar();
    // One single-step action per line, in the direction of the sign of lines; lines == 0 scrolls
    // nothing but still consumes the turn.
    for (int i = 0; i < qAbs(lines); ++i)
        bar->triggerAction(lines > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    // True consumes the event, so a list or edit under the pointer never sees the turn.
    return true;
}

// The dot moves along the octet chain to the next field that can take the
// focus; it never reaches a field.
bool TFParGen::KeyPress(QLineEdit *field, const QString &typed)
{
    // Returns false for any other text or field, so normal typing passes through.
    if (typed != QLatin1String(".") || !ui::Is_Octet_Field(field->objectName())) return false;
    if (const char *next = ui::Next_Octet_Field(field->objectName())) {
        auto *target = findChild<QLineEdit *>(QLatin1String(next));
        // A disabled target (for example under DHCP) or one in a collapsed panel is skipped, and
        // the focus stays where it is.
        if (target && target->isEnabled() && target->isVisibleTo(this)) {
            target->setFocus(Qt::TabFocusReason);
            // Scrolls the group so that the newly focused field can be seen.
            CPG->ensureWidgetVisible(target);
        }
    }
    // True even when the focus did not move, so the dot is never typed into an octet field.
    return true;
}

bool TFParGen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // A sideways turn is not the group's.
        if (wheel->angleDelta().y() == 0) return false;
        return FormMouseWheel(wheel->globalPosition().toPoint(), wheel->angleDelta().y());
    }
    // The filter also watches the dialog itself, so only key presses aimed at a line edit are
    // examined.
    if (event->type() == QEvent::KeyPress)
        if (auto *field = qobject_cast<QLineEdit *>(watched))
            return KeyPress(field, static_cast<QKeyEvent *>(event)->text());
    return TQX_Dialog::eventFilter(watched, event);
}

} // namespace qx
