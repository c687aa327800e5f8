// Figures for the text table: start-up cost of the defaults, and loading and
// writing a full 5900-entry language file (what a language switch costs).
#include "lang/LngExport.h"
#include "lang/TextTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

// One timer spans all rounds, so the printed figure is the mean per call, lambda call included.
// For example, 5,000,000 ns over 100 rounds gives 50.000 us/op.
static void Report(const char *what, int rounds, const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) run();
    std::printf("%-44s %10.3f us/op  (%d rounds)\n", what, timer.nsecsElapsed() / 1000.0 / rounds, rounds);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("English.lng"));
    qx::TText_Table table;

    // The first call runs alone because it parses the resource; the next 1000 rounds measure the
    // repeat cost.
    Report("first Build_Default_Texts (parses resource)", 1, [&] { table.Build_Default_Texts(); });
    Report("Build_Default_Texts", 1000, [&] { table.Build_Default_Texts(); });
    // The export writes the file that the next two loads read, so it must come first.
    Report("Export_Language_Template (5900 entries)", 100, [&] { qx::Export_Language_Template(table, path, nullptr); });
    Report("Load_Language_File (5900 entries, UTF-8)", 100, [&] { table.Load_Language_File(path); });
    QString name = QStringLiteral("English");
    // The folder and name match the English.lng exported above.
    Report("Load_Language (defaults + file)", 100, [&] { qx::Load_Language(table, dir.path(), name); });
    return 0;
}
