#include "app/ui/Program.h"

#include "app/ui/ProgramWindows.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "platform/ui/QtUserDialogs.h"

#include <QScreen>
#include <memory>

namespace qx {

int Run_Program(QApplication &app, const QString &programFolder)
{
    Qt_User_Dialogs dialogs;
    Set_User_Dialogs(&dialogs);
    // The name message boxes carry. Not the display name: the platform would add that to every window title.
    app.setApplicationName(QStringLiteral("QX4K90"));
    // The main window first: it loads settings and texts the others read.
    TFQuorvixFirmWare main(programFolder);
    TProgram_Windows windows(main);
    main.move(main.screen()->availableGeometry().center() - main.rect().center());
    main.show();
    const int result = app.exec();
    Set_User_Dialogs(nullptr);
    return result;
}

} // namespace qx
