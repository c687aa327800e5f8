// The configurator: the main window owns the program-wide state; its folder is
// the executable's folder.
#include "app/ui/Program.h"

#include <QApplication>
#include <csignal>

int main(int argc, char **argv)
{
    // Over a file-size limit a write fails and is reported, instead of the
    // program ending without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    return qx::Run_Program(app, QCoreApplication::applicationDirPath());
}
