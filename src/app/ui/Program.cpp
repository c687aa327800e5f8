#include "app/ui/Program.h"

#include "platform/ui/QtUserDialogs.h"

#include <QLabel>

namespace qx {

int Run_Program(QApplication &app, const QString &programFolder)
{
    static Qt_User_Dialogs dialogs;
    Set_User_Dialogs(&dialogs);
    QLabel placeholder(QStringLiteral("QX4K90 ") + programFolder);
    placeholder.show();
    return app.exec();
}

} // namespace qx
