// The SDO server dialog with both grids full (2 x 500 rows, every cell
// filled): showing it from its file, and OK (checks and the file written),
// beside the bare parse of the same file with pugixml. Target: show and OK
// each under 50 ms.
#include "app/ProgramState.h"
#include "canopen/ui/USet_SDO_Server_Access.h"
#include "canopen/TableChecks.h"
#include "canopen/TableFile.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <pugixml.hpp>
#include <vector>

#include "BenchTiming.h"

namespace {

using Clock = std::chrono::steady_clock;
// Microseconds from a to b, as a double.
double Us(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// Any box means the benchmark is not measuring what it says.
class No_Dialogs final : public qx::IUser_Dialogs {
public:
    // Every message or question ends the run through Fail, which never returns.
    void Show_Message(const QString &text, qx::Msg_Icon) override { Fail(text); }
    // The comma expression only satisfies the return type; Fail exits before false is returned.
    bool Ask_Yes_No(const QString &text) override { return Fail(text), false; }
    qx::Answer Ask_Yes_No_Cancel(const QString &text) override { return Fail(text), qx::Answer::Cancel; }
    // File prompts return an empty name instead of failing.
    QString Open_File_Name(const QString &, const QString &, const QString &) override { return {}; }
    QString Save_File_Name(const QString &, const QString &, const QString &, const QString &) override { return {}; }

private:
    static void Fail(const QString &text)
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
};

// Two sections of 500 rows each, every attribute filled. Addresses are i % 1497 plus 0 to 3, so
// the highest is 1496 + 3 = 1499, and i = 1497 starts again at 0..3.
QByteArray Server_File()
{
    QByteArray s = "<SDO_Server_CANopen>\n";
    for (const char *section : {"SDO_Read", "SDO_Write"}) {
        s += QByteArray("  <") + section + ">\n";
        for (int i = 0; i < 500; ++i)
            s += QString(R"(    <row Index="0x%1" SubIndex="%2" NByte="4" Address_B1="%3" Address_B2="%4" Address_B3="%5" Address_B4="%6" Mnemonic="Server object %7 of the line"/>)"
                         "\n")
                     .arg(0x2000 + i, 0, 16).arg(i % 256).arg(i % 1497).arg(i % 1497 + 1).arg(i % 1497 + 2)
                     .arg(i % 1497 + 3).arg(i)
                     .toUtf8();
        s += QByteArray("  </") + section + ">\n";
    }
    return s + "</SDO_Server_CANopen>\n<!--SW_VERSION = 1.001-->\n";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    No_Dialogs boxes;
    // Installed before any dialog exists, so every box the code under test raises lands in
    // No_Dialogs.
    qx::Set_User_Dialogs(&boxes);
    QTemporaryDir dir;
    // The program state points at the temporary folder, and the server table path is taken from
    // it. The file is then written exactly where the dialog reads it.
    qx::Program().Project_Folder = dir.path();
    qx::Program().Files = qx::Project_Files_For(dir.path());
    const QString path = qx::Program().Files.SDO_Server;
    const QByteArray content = Server_File();
    {
        // The block closes f, so the whole file is on disk before the dialog opens it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return 1;
    }

    qx::TFSet_SDO_Server_Access dialog;
    dialog.show();
    // Lets the show finish. The row counts then prove that both grids were filled from the file.
    QApplication::processEvents();
    if (dialog.sga->Model().Content_Row_Count() != 500 || dialog.sgb->Model().Content_Row_Count() != 500) {
        std::fprintf(stderr, "the grids are not full\n");
        return 1;
    }

    const int runs = 40;
    const std::string file = path.toStdString();
    const double parse = qx::bench::Median_Us(runs, [&] {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) std::exit(1);
    });
    // rows is reused across runs, and each read fills it anew.
    qx::canopen::TTable_File_Content rows;
    const double read = qx::bench::Median_Us(runs, [&] {
        if (!qx::canopen::Read_Table_File(qx::canopen::SDO_Server_Table(), path, rows)) std::exit(1);
    });
    const double checks = qx::bench::Median_Us(runs, [&] {
        // A failure found in the dialog's own rows means the file was not read as written, so the
        // run exits.
        if (qx::canopen::First_Table_Failure(dialog.Def(), dialog.sga->Model(), dialog.sgb->Model())) std::exit(1);
    });
    QByteArray bytes;
    // The bytes of the last run are kept for the byte-for-byte comparison at the end.
    const double toBytes = qx::bench::Median_Us(
        runs, [&] { bytes = qx::canopen::Table_File_Bytes(dialog.Def(), dialog.sga->Model(), dialog.sgb->Model()); });
    const double formShow = qx::bench::Median_Us(runs, [&] { dialog.FormShow(); });
    // The whole show: FormShow, layout and the first paint of the window.
    std::vector<double> show, ok;
    // Three extra rounds are run and dropped as warm-up. Each round hides the dialog and drains
    // events first, so every show starts from a hidden window.
    for (int i = 0; i < runs + 3; ++i) {
        dialog.hide();
        QApplication::processEvents();
        const auto t0 = Clock::now();
        dialog.show();
        QApplication::processEvents();
        const auto t1 = Clock::now();
        // OK is timed from the end of the show up to its return, and it must have closed the
        // dialog.
        dialog.Btn_OKClick();
        const auto t2 = Clock::now();
        if (dialog.isVisible()) {
            std::fprintf(stderr, "OK did not close the dialog\n");
            return 1;
        }
        if (i < 3) continue; // warm-up
        show.push_back(Us(t0, t1));
        ok.push_back(Us(t1, t2));
    }
    const double showUs = qx::bench::Median(show), okUs = qx::bench::Median(ok);
    std::printf("SDO server table, 2 x 500 full rows, file %lld bytes\n", qlonglong(content.size()));
    std::printf("bare parse of the file (pugixml):     %8.1f us (median of %d)\n", parse, runs);
    std::printf("  read into rows (parse included):    %8.1f us\n", read);
    std::printf("FormShow (read, fill, size columns):  %8.1f us (median of %d)\n", formShow, runs);
    // 50000 us is the 50 ms target.
    std::printf("show with layout and first paint:     %8.1f us (median of %d) %s\n", showUs, runs,
                showUs < 50000 ? "OK (< 50 ms)" : "OVER 50 ms");
    std::printf("OK (checks, file written):            %8.1f us (median of %d) %s\n", okUs, runs,
                okUs < 50000 ? "OK (< 50 ms)" : "OVER 50 ms");
    std::printf("  of which the checks:                %8.1f us\n", checks);
    std::printf("  of which the file's bytes:          %8.1f us (the rest: writing it safely, closing)\n", toBytes);
    // What OK writes is the file it read, byte for byte.
    if (bytes != content) {
        std::fprintf(stderr, "the written file differs from the one read\n");
        return 1;
    }
    return 0;
}
