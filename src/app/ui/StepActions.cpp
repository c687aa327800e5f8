/*
 * Builds both configuration images for the current project, writes them to the project's bin
 * folder and tells the user where they went. Wire_Step_Actions binds this step to the main
 * window's create-bin button.
 */
#include "app/ui/StepActions.h"

#include "app/ProgramState.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "common/ProjectLayout.h"
#include "image/USaveBincc.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace qx {

bool Create_Bin_Step()
{
    const QString project = Program().Project_Folder;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const image::Image_Build_Result built = image::Build_Images(project);
    image::Image_Error writeError;
    const bool written =
        built.ok() && image::Write_Images(Project_Files_For(project).Bin_Folder, built.banks, &writeError);
    QApplication::restoreOverrideCursor();
    // Build errors are checked first, so a failed build reports its own message and never the
    // unused writeError.
    if (!built.ok()) {
        Show_Error(built.error.message);
        return false;
    }
    if (!written) {
        Show_Error(writeError.message);
        return false;
    }
    // Until the device update dialog follows the build, the engineer is told where the images are.
    const QDir bin(Project_Files_For(project).Bin_Folder);
    QStringList lines{QStringLiteral("The configuration images were written:"),
                      QDir::toNativeSeparators(bin.filePath(QString::fromLatin1(layout::Bank1_File))),
                      QDir::toNativeSeparators(bin.filePath(QString::fromLatin1(layout::Bank2_File)))};
    // Any build warning turns the summary into a warning box; the warnings are listed after a
    // blank line under the two file paths.
    const Msg_Icon icon = built.warnings.isEmpty() ? Msg_Icon::Information : Msg_Icon::Warning;
    if (!built.warnings.isEmpty()) lines << QString() << built.warnings;
    User_Dialogs().Show_Message(lines.join(u'\n'), icon);
    return true;
}

void Wire_Step_Actions(TFQuorvixFirmWare &main)
{
    // The device update dialog follows a successful build once it exists.
    main.Set_Step_Action(main.Btn_CreateBin, [] { Create_Bin_Step(); });
}

} // namespace qx
