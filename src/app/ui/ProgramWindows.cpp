/*
 * Puts together the dialogs that follow the main window. The constructor creates each dialog as a
 * child of the main window, registers the language-aware ones for Change_Language, and binds each
 * main-window step button to a lambda that runs its dialog modally. Members are built in
 * declaration order with m_main last, but Wire_Steps runs in the constructor body, after every
 * member exists. The destructor unregisters the same list before the members are destroyed, so the
 * language list never points at dead dialogs.
 */
#include "app/ui/ProgramWindows.h"

#include "app/Configurations.h"
#include "app/ProgramState.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "canopen/UEds.h"
#include "ethercat/master/AutoPos.h"
#include "ethercat/ui/UEtherCATMaster_PDO_Mapping.h"
#include "ethercat/ui/UEtherCATMaster_Slots.h"
#include "common/ProjectLayout.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"
#include "update/UpdateImages.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPushButton>

namespace qx {

TProgram_Windows::TProgram_Windows(TFQuorvixFirmWare &main)
    : New_Project(&main), Open_Conf(&main), About(&main), Soft_Options(&main), EtherCAT_Master(&main), Par_Gen(&main),
      Boot(&main), Set_PDO_Access(&main), Set_SDO_Client_Access(&main), Set_SDO_Server_Access(&main), m_main(main)
{
    // About is not in this list because it is not an ILang_Window; its texts are fixed.
    for (ILang_Window *w : Lang_Windows()) Register_Lang_Window(w);
    Wire_Steps();
}

TProgram_Windows::~TProgram_Windows()
{
    for (ILang_Window *w : Lang_Windows()) Unregister_Lang_Window(w);
}

QList<ILang_Window *> TProgram_Windows::Lang_Windows()
{
    return {&New_Project, &Open_Conf,      &Soft_Options,          &EtherCAT_Master,      &Par_Gen,
            &Boot,        &Set_PDO_Access, &Set_SDO_Client_Access, &Set_SDO_Server_Access};
}

void TProgram_Windows::Wire_Steps()
{
    TFQuorvixFirmWare &main = m_main;
    // Each lambda holds this and a reference to main, so the actions are valid only while this
    // object lives.
    main.Set_Step_Action(main.Btn_New, [this, &main] {
        if (New_Project.exec() == QDialog::Accepted) main.Show_Active_Configuration();
    });
    main.Set_Step_Action(main.Btn_Open, [this, &main] {
        if (Open_Conf.exec() != QDialog::Accepted) return;
        // The chosen configuration is activated before the main window refreshes, so
        // Show_Active_Configuration shows the new one.
        Activate_Configuration(Program(), Open_Conf.Name_Conf);
        main.Show_Active_Configuration();
    });
    main.Set_Step_Action(main.Btn_Prm_Gen, [this] { Par_Gen.exec(); });
    Wire_EtherCAT_Master();
    main.Set_Step_Action(main.Btn_EtherCAT_Set_Access, [this] { EtherCAT_Master.exec(); });
    main.Set_Step_Action(main.Btn_SDO_Server_CANopen, [this] { Set_SDO_Server_Access.exec(); });
    main.Set_Step_Action(main.Btn_SDO_Client_CANopen, [this] { Set_SDO_Client_Access.exec(); });
    main.Set_Step_Action(main.Btn_PDO_CANopen, [this] { Set_PDO_Access.exec(); });
    main.Set_Step_Action(main.Btn_CANopen_EDS, [] { Export_EDS_Step(); });
    main.Set_Step_Action(main.Btn_Info, [this] { About.exec(); });
    main.Set_Step_Action(main.Btn_Opz, [this, &main] {
        // Options_Confirmed runs only when the user presses OK; Cancel leaves the main window as
        // it was.
        if (Soft_Options.exec() == QDialog::Accepted) main.Options_Confirmed();
    });
    main.Set_Step_Action(main.Btn_CreateBin, [this] {
        if (!Create_Bin_Step()) return;
        // Boot opens only after the images were written, and Form_Type is set to 1 before every
        // exec.
        Boot.Form_Type = 1;
        Boot.exec();
    });
}

// The slots, mapping and Auto Pos windows and rules the master dialog opens.
void TProgram_Windows::Wire_EtherCAT_Master()
{
    EtherCAT_Master.On_Slots_Config = Edit_Slots;
    EtherCAT_Master.On_PDO_Map = Edit_PDO_Mapping;
    // Auto Pos shows its own error, if any, and tells the master dialog whether the slave list
    // changed.
    EtherCAT_Master.On_Auto_Pos = [](QWidget *, TDevList &slaves, int slave, bool input) {
        const Auto_Pos_Result r = Auto_Pos(slaves, slave, input);
        if (!r.error.isEmpty()) Show_Error(r.error);
        return r.Changed();
    };
}

void Export_EDS_Step()
{
    const QString chosen = User_Dialogs().Save_File_Name(Txt(47), Program().Project_Folder,
                                                         QStringLiteral("Electronic Data Sheet (*.eds)"),
                                                         QStringLiteral("eds"));
    // An empty name means the user cancelled the file dialog, so nothing is written.
    if (chosen.isEmpty()) return;
    QString error;
    // On a false return, the text Export_EDS put in error is shown.
    if (!eds::Export_EDS(Program().Project_Folder, eds::With_Eds_Extension(chosen), QDateTime::currentDateTime(),
                         &error))
        Show_Error(error);
}

bool Create_Bin_Step()
{
    // The wait cursor covers only the build and write. It is restored before any message box, so
    // no box appears with a busy cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const update::TImages_Written written = update::Build_And_Write_Images(Project_Files_For(Program().Project_Folder));
    QApplication::restoreOverrideCursor();
    if (!written.ok()) {
        Show_Error(written.error);
        return false;
    }
    // Warnings do not stop the update: they are shown, and the step still returns true.
    if (!written.warnings.isEmpty()) User_Dialogs().Show_Message(written.warnings.join(u'\n'), Msg_Icon::Warning);
    return true;
}

} // namespace qx
