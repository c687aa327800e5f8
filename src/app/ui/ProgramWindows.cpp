#include "app/ui/ProgramWindows.h"

#include "app/Configurations.h"
#include "app/ProgramState.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "canopen/UEds.h"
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
    : New_Project(&main), Open_Conf(&main), Par_Gen(&main), Set_PDO_Access(&main), Set_SDO_Client_Access(&main),
      Set_SDO_Server_Access(&main), Boot(&main), About(&main), Soft_Options(&main), m_main(main)
{
    for (ILang_Window *w : Lang_Windows()) Register_Lang_Window(w);
    Wire_Steps();
}

TProgram_Windows::~TProgram_Windows()
{
    for (ILang_Window *w : Lang_Windows()) Unregister_Lang_Window(w);
}

QList<ILang_Window *> TProgram_Windows::Lang_Windows()
{
    return {&New_Project,           &Open_Conf,             &Par_Gen, &Set_PDO_Access,
            &Set_SDO_Client_Access, &Set_SDO_Server_Access, &Boot,    &Soft_Options};
}

void TProgram_Windows::Wire_Steps()
{
    TFQuorvixFirmWare &main = m_main;
    main.Set_Step_Action(main.Btn_New, [this, &main] {
        if (New_Project.exec() == QDialog::Accepted) main.Show_Active_Configuration();
    });
    main.Set_Step_Action(main.Btn_Open, [this, &main] {
        if (Open_Conf.exec() != QDialog::Accepted) return;
        Activate_Configuration(Program(), Open_Conf.Name_Conf);
        main.Show_Active_Configuration();
    });
    main.Set_Step_Action(main.Btn_Prm_Gen, [this] { Par_Gen.exec(); });
    main.Set_Step_Action(main.Btn_SDO_Server_CANopen, [this] { Set_SDO_Server_Access.exec(); });
    main.Set_Step_Action(main.Btn_SDO_Client_CANopen, [this] { Set_SDO_Client_Access.exec(); });
    main.Set_Step_Action(main.Btn_PDO_CANopen, [this] { Set_PDO_Access.exec(); });
    main.Set_Step_Action(main.Btn_CANopen_EDS, [] { Export_EDS_Step(); });
    main.Set_Step_Action(main.Btn_Info, [this] { About.exec(); });
    main.Set_Step_Action(main.Btn_Opz, [this, &main] {
        if (Soft_Options.exec() == QDialog::Accepted) main.Options_Confirmed();
    });
    main.Set_Step_Action(main.Btn_CreateBin, [this] {
        if (!Create_Bin_Step()) return;
        Boot.Form_Type = 1;
        Boot.exec();
    });
}

void Export_EDS_Step()
{
    const QString chosen = User_Dialogs().Save_File_Name(Txt(47), Program().Project_Folder,
                                                         QStringLiteral("Electronic Data Sheet (*.eds)"),
                                                         QStringLiteral("eds"));
    if (chosen.isEmpty()) return;
    QString error;
    if (!eds::Export_EDS(Program().Project_Folder, eds::With_Eds_Extension(chosen), QDateTime::currentDateTime(),
                         &error))
        Show_Error(error);
}

bool Create_Bin_Step()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const update::TImages_Written written = update::Build_And_Write_Images(Project_Files_For(Program().Project_Folder));
    QApplication::restoreOverrideCursor();
    if (!written.ok()) {
        Show_Error(written.error);
        return false;
    }
    if (!written.warnings.isEmpty()) User_Dialogs().Show_Message(written.warnings.join(u'\n'), Msg_Icon::Warning);
    return true;
}

} // namespace qx
