#pragma once
// The main window: owns the program-wide state and opens every step's dialog.

#include "app/ProgramState.h"
#include "app/ui/LangWindows.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QLayout;
class QPushButton;
class QTimer;

namespace qx {

class TFQuorvixFirmWare : public QWidget, public ILang_Window {
    Q_OBJECT
public:
    // Runs the start-up sequence for the given program folder.
    explicit TFQuorvixFirmWare(const QString &programFolder, QWidget *parent = nullptr);
    ~TFQuorvixFirmWare() override;

    void Set_Lang() override;
    void Btn_Click(QPushButton *button);
    bool Save_Setting(QString *error = nullptr);
    void Timer_UpdateTimer();
    // The version-check timer runs exactly while both internet options are on.
    void Apply_Timer_Rule();
    // Shows the active configuration's name (or how to get one).
    void Show_Active_Configuration();

    // What a button does: steps 2-8 only once a configuration is active.
    void Set_Step_Action(QPushButton *button, std::function<void()> action);
    // After the options dialog's OK: write the settings file (a failure is
    // reported) and re-evaluate the version-check timer.
    void Options_Confirmed();
    // The version check the timer runs; true when a newer version exists.
    // The maker's server unless a test sets another.
    std::function<bool()> Version_Check;

    QLabel *L_Begin, *L_Name_Conf, *L_Name_Conf_L2, *L_Holvane, *LL_Update;
    QLabel *L_SW_Code, *L_SW_Desc;
    QLabel *L_Step[8];
    QPushButton *Btn_New, *Btn_Open, *Btn_Prm_Gen, *Btn_EtherCAT_Set_Access, *Btn_SDO_Server_CANopen,
        *Btn_SDO_Client_CANopen, *Btn_PDO_CANopen, *Btn_CANopen_EDS, *Btn_CreateBin;
    QPushButton *Btn_Info, *Btn_Opz, *Btn_Close;
    QTimer *Timer_Update;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const QString &programFolder);
    void Build_Layout();
    QWidget *Build_Title_Band();
    QLayout *Build_Configuration_Box();
    QLayout *Build_Steps();
    QPushButton *Add_Step_Button(const char *name, const QIcon &icon);

    QLabel *m_stepNotes[8];
    QHash<QPushButton *, std::function<void()>> m_stepActions;
};

} // namespace qx
