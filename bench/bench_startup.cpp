// Whole-process time from start to the main window shown: the benchmark runs
// itself as a child that builds the program's windows in a fresh folder and
// quits as soon as the main window has been shown.
#include "app/ui/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

static int Run_Child(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Posted after show(): the first loop turn paints the window, then quits.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return qx::Run_Program(app, QString::fromLocal8Bit(argv[2]));
}

int main(int argc, char **argv)
{
    if (argc > 2 && std::string(argv[1]) == "--child") return Run_Child(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int rounds = 15;
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", dir.path()});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "child failed: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start to main window shown (platform %s): median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n",
                qgetenv("QT_QPA_PLATFORM").constData(), ms[ms.size() / 2], ms.front(), ms.back(), rounds);
    return 0;
}
