#include "app/ui/ProgramWindows.h"

#include "app/Configurations.h"
#include "app/ProgramState.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "common/ProjectLayout.h"
#include "image/USaveBincc.h"
#include "image/ImageWrite.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace qx {

TProgram_Windows::TProgram_Windows(TFQuorvixFirmWare &main)
    : New_Project(&main), Open_Conf(&main), EtherCAT_Master(&main), m_main(main)
{
    for (ILang_Window *w : Lang_Windows()) Register_Lang_Window(w);
    Wire_Steps();
}

TProgram_Windows::~TProgram_Windows()
{
    for (ILang_Window *w : Lang_Windows()) Unregister_Lang_Window(w);
}

QList<ILang_Window *> TProgram_Windows::Lang_Windows() { return {&New_Project, &Open_Conf, &EtherCAT_Master}; }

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
    main.Set_Step_Action(main.Btn_EtherCAT_Set_Access, [this] { EtherCAT_Master.exec(); });
    main.Set_Step_Action(main.Btn_CreateBin, [] { Create_Bin_Step(); });
}

bool Create_Bin_Step()
{
    const QString project = Program().Project_Folder;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const image::Image_Build_Result built = image::Build_Images(project);
    image::Image_Error writeError;
    const bool written =
        built.ok() && image::Write_Images(Project_Files_For(project).Bin_Folder, built.banks, &writeError);
    QApplication::restoreOverrideCursor();
    if (!built.ok()) {
        Show_Error(built.error.message);
        return false;
    }
    if (!written) {
        Show_Error(writeError.message);
        return false;
    }
    // The engineer is told where the images are.
    const QDir bin(Project_Files_For(project).Bin_Folder);
    QStringList lines{QStringLiteral("The configuration images were written:"),
                      QDir::toNativeSeparators(bin.filePath(QString::fromLatin1(layout::Bank1_File))),
                      QDir::toNativeSeparators(bin.filePath(QString::fromLatin1(layout::Bank2_File)))};
    const Msg_Icon icon = built.warnings.isEmpty() ? Msg_Icon::Information : Msg_Icon::Warning;
    if (!built.warnings.isEmpty()) lines << QString() << built.warnings;
    User_Dialogs().Show_Message(lines.join(u'\n'), icon);
    return true;
}

} // namespace qx
