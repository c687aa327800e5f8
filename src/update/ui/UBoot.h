#pragma once
// The device update dialog: the device's address, what to load, then the
// presence test, the job file and the external updater.

#include "app/ui/QxDialog.h"
#include "platform/IcmpEcho.h"
#include "update/PresenceTest.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qx {

class TFBoot : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFBoot(QWidget *parent = nullptr);
    ~TFBoot() override;
    void Set_Lang() override;
    void FormShow() override;
    void Btn_UpdateClick();

    // 0 serial, 1 network; the main window sets 1 before every showing, and
    // only the network mode is part of this configurator.
    int Form_Type = 1;

    QWidget *P_IP_Address;
    QLabel *L_IP_Address;
    QLineEdit *E_IP1, *E_IP2, *E_IP3, *E_IP4;
    QWidget *P_Options;
    QLabel *L_Update_Option;
    QComboBox *CB_Update_Options;
    QCheckBox *CB_Update_Option_Read_Back;
    QPushButton *Btn_Update;

    // The echo client and the clock of the presence test; tests put doubles here.
    IIcmp_Echo *Ping;
    update::IPresence_Clock *Clock;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *Build_Address_Panel();
    QWidget *Build_Options_Panel();
    QString Typed_Address() const;

    std::unique_ptr<IIcmp_Echo> m_ping;
};

} // namespace qx
