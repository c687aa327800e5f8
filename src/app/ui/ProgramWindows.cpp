#include "app/ui/ProgramWindows.h"

#include "app/Configurations.h"
#include "app/ProgramState.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "platform/UserDialogs.h"
#include "update/UpdateImages.h"

#include <QApplication>
#include <QPushButton>

namespace qx {

TProgram_Windows::TProgram_Windows(TFQuorvixFirmWare &main)
    : New_Project(&main), Open_Conf(&main), Boot(&main), m_main(main)
{
    for (ILang_Window *w : Lang_Windows()) Register_Lang_Window(w);
    Wire_Steps();
}

TProgram_Windows::~TProgram_Windows()
{
    for (ILang_Window *w : Lang_Windows()) Unregister_Lang_Window(w);
}

QList<ILang_Window *> TProgram_Windows::Lang_Windows() { return {&New_Project, &Open_Conf, &Boot}; }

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
    main.Set_Step_Action(main.Btn_CreateBin, [this] {
        if (!Create_Bin_Step()) return;
        Boot.Form_Type = 1;
        Boot.exec();
    });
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
