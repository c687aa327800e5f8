#include "app/ui/StepActions.h"

#include "app/ProgramState.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "image/ImageSources.h"
#include "image/USaveBincc.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QPushButton>

namespace qx {

bool Create_Bin_Step()
{
    const QString project = Program().Project_Folder;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const image::Image_Build_Result built = image::Build_Images(project);
    image::Image_Error writeError;
    const bool written =
        built.ok() && image::Write_Images(image::Sources_Of_Project(project).bin_folder, built.banks, &writeError);
    QApplication::restoreOverrideCursor();
    if (!built.ok()) {
        Show_Error(built.error.message);
        return false;
    }
    if (!written) {
        Show_Error(writeError.message);
        return false;
    }
    if (!built.warnings.isEmpty()) User_Dialogs().Show_Message(built.warnings.join(u'\n'), Msg_Icon::Warning);
    return true;
}

void Wire_Step_Actions(TFQuorvixFirmWare &main)
{
    // The device update dialog follows a successful build once it exists.
    main.Set_Step_Action(main.Btn_CreateBin, [] { Create_Bin_Step(); });
}

} // namespace qx
