// The configurator: the main window owns the program-wide state; its folder is
// the executable's folder.
#include "app/ui/Program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return qx::Run_Program(app, QCoreApplication::applicationDirPath());
}
