#pragma once
// The communication settings dialog: the gateway's Ethernet connection,
// CANopen interface and Ethernet addressing, kept in ParGen.xml.

#include "app/ui/QxDialog.h"
#include "settings/ParGenSettings.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace qx {

class TCategory_Panel;

class TFParGen : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFParGen(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Loads the active configuration's file (or the defaults) into the controls.
    void FormShow() override;
    // Checks, saves and closes; stays open on a failed check or write.
    void Btn_OKClick();
    // Closes, asking first when something was changed.
    void Btn_CancelClick();
    // The OK checks on the controls; shows the first failure's message.
    bool Controllo_Dati();
    // Re-applies the enabling rules (Wi-Fi DHCP off, DHCP on the cable disables the addressing).
    void Move_GroupBoxs();
    // Scrolls CPG for a wheel turn at globalPos; false (not handled) when the
    // pointer is outside the group.
    bool FormMouseWheel(const QPoint &globalPos, int delta);

    bool Is_Change = false;

    QScrollArea *CPG;
    TCategory_Panel *CP_Ethernet_Connection;
    TCategory_Panel *CP_CANopen;
    TCategory_Panel *CP_Ethernet;

    QLabel *L_EthConn_Device_Name;
    QLineEdit *E_EthConn_Device_Name;
    QCheckBox *CB_EthConn_En_DHCP_Cable;
    QCheckBox *CB_EthConn_En_DHCP_WiFi;
    QCheckBox *CB_EthConn_Enable_DNS;
    QLabel *L_EthConn_Primary_DNS;
    std::array<QLineEdit *, 4> E_EthConn_Pri_DNS_IP;
    QLabel *L_EthConn_Secondary_DNS;
    std::array<QLineEdit *, 4> E_EthConn_Sec_DNS_IP;

    QLabel *L_CANopen_IDDevice;
    QLineEdit *E_CANopen_IDDevice;
    QLabel *L_CANopen_Baudrate;
    QComboBox *CB_CANopen_Baudrate;
    QCheckBox *CB_CANopen_SetOpe;
    QCheckBox *CB_CANopen_NetOpe;
    QLineEdit *E_CANopen_NetOpe_Delay;
    QLabel *L_CANopen_SDO_Timeout;
    QLineEdit *E_CANopen_SDO_Timeout;

    QLabel *L_Ethernet_IP;
    std::array<QLineEdit *, 4> E_Ethernet_IP;
    QLabel *L_Ethernet_SM;
    std::array<QLineEdit *, 4> E_Ethernet_SM;
    QCheckBox *CB_Ethernet_En_GAT;
    std::array<QLineEdit *, 4> E_Ethernet_GAT;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // FormResize: the width goes back to 460 after any resize, the platform's included.
    void resizeEvent(QResizeEvent *event) override;

private:
    void Build_Ethernet_Connection();
    void Build_CANopen();
    void Build_Ethernet();
    void Order_TAB_Panels();
    void Align_Label_Columns();
    void Wire_Changes();
    void RePosition_Object_Ethernet_Connection();
    void RePosition_Object_CANopen();
    void RePosition_Object_Ethernet();
    bool KeyPress(QLineEdit *field, const QString &typed);
    void Load_Controls(const TParGen_Settings &settings);
    TParGen_Settings Collected() const;

    QLineEdit *Make_Edit(QWidget *parent, const char *name);
    QCheckBox *Make_Check(QWidget *parent, const char *name);
    QWidget *Make_Octets(QWidget *parent, const char *const (&names)[4], std::array<QLineEdit *, 4> &fields);

    int m_storedBaudrate = 5;   // kept when the stored index has no list entry
    QString m_unreadable;       // why the file could not be read at the last show
};

} // namespace qx
