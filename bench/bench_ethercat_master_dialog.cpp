// The EtherCAT master dialog on 32 ELM3704 slaves (about 29,000 CoE objects
// each). Targets: opening the dialog costs at most 1.2x loading the
// configuration without a window; selecting a slave shows its CoE grid in
// under 50 ms; OK writes EtherCAT_Master.xml in at most 1.5x its parse.

#include "BenchTiming.h"
#include "app/ProgramState.h"
#include "ethercat/master/AddSlave.h"
#include "ethercat/master/CheckConfiguration.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "ethercat/ui/UEtherCATMaster.h"
#include "platform/ui/AdvGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include <cstdio>

using qx::bench::Best_Ms;

namespace {

// Number of slaves written to the configuration.
constexpr int Slaves = 32;

// Index of the first device whose name starts with prefix, or -1 when none does.
int Device_Named(const qx::TESI_File &f, const QString &prefix)
{
    for (std::size_t i = 0; i < f.Devices().size(); ++i)
        if (f.Devices()[i].Name.startsWith(prefix)) return int(i);
    return -1;
}

// Adds 32 slaves of the ELM3704 device, numbers them from node 1001, and sets position i*16 with
// start bit 0 on every entry of all four process-data lists; slave 3, for example, gets node 1004
// and position 48. Stops with a message at the first failed add or at a failed save.
bool Write_Configuration(const QString &project, const QString &esi)
{
    qx::TDevList slaves;
    for (int i = 0; i < Slaves; ++i) {
        // Ignores the slave's number, so every slave is the same device with the full dictionary.
        const auto choose = [](const qx::TESI_File &f) { return Device_Named(f, QStringLiteral("ELM3704")); };
        const qx::Slave_Add_Result added = qx::Add_Slave(project, esi, {.ask = choose}, slaves);
        if (added.status != qx::Add_Status::Added) {
            std::fprintf(stderr, "bench_ethercat_master_dialog: %s\n", qPrintable(added.error));
            return false;
        }
        qx::TESI_File &s = *slaves.back();
        s.NodeAddress = QString::number(1001 + i);
        for (auto *list : {&s.PD_In_List, &s.PD_Out_List, &s.PD_In_Slot_List, &s.PD_Out_Slot_List})
            for (qx::TPD_Def &pd : *list)
                for (qx::TPD_Entry_Def &e : pd.Entry_List) e.Position = QString::number(i * 16), e.StartBit = "0";
    }
    QString error;
    if (!qx::Save_Configuration(slaves, qx::EtherCAT_Master_Path(project), &error)) {
        std::fprintf(stderr, "bench_ethercat_master_dialog: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Defaults to the offscreen platform so the dialog runs without a display; a platform already
    // set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString esi = QStringLiteral(QX_ESI_CORPUS "/DiamondLightSource_ethercat/Beckhoff ELM37xx.xml");
    if (!QFileInfo::exists(esi)) {
        std::fprintf(stderr, "bench_ethercat_master_dialog: no %s\n", qPrintable(esi));
        return 1;
    }
    QTemporaryDir project;
    if (!Write_Configuration(project.path(), esi)) return 1;
    // The program state points at the temporary project before the dialog is created.
    qx::Program().Project_Folder = project.path();
    const QString path = qx::EtherCAT_Master_Path(project.path());

    qx::TFEtherCATMaster dialog;
    // Shown and its events handled once before any timing, so the window's first setup stays out
    // of the figures.
    dialog.show();
    QApplication::processEvents();
    // Run alternately, so that load on the machine slows both alike.
    const auto [load, open] = qx::bench::Best_Pair_Ms(
        5,
        [&] {
            // The same load with no window, the reference for opening.
            qx::TDevList list;
            qx::Load_Configuration(project.path(), list);
        },
        [&] {
            // repaint draws the CoE grid at once rather than queuing it, so the drawing is inside
            // the timed figure.
            dialog.FormShow();
            dialog.ACG_EtherCATM_COE_Object->viewport()->repaint();
        });
    // Taken from the dialog's first slave; 0 when the dialog loaded none.
    const std::size_t objects = dialog.DevList.empty() ? 0 : dialog.DevList[0]->COE_Objects_List.size();

    // Back and forth between two slaves, each with the full dictionary; the
    // CoE page is the one on screen.
    dialog.PC_Main->setCurrentIndex(1);
    // Lets the switch to the CoE page take effect before the timing starts.
    QApplication::processEvents();
    // Starts at 1, so the first call selects row 2; the rows then alternate, and every call
    // changes the slave.
    int row = 1;
    // The five warm-up calls alternate as well; Median_Us returns microseconds, divided here into
    // milliseconds.
    const double select = qx::bench::Median_Us(15, [&] {
        row = row == 1 ? 2 : 1;
        dialog.Select_Row(row);
        dialog.ACG_EtherCATM_COE_Object->viewport()->repaint();
    }) / 1000.0;

    const QByteArray name = QFile::encodeName(path);
    // Best of five each: writing hundreds of megabytes again and again meets
    // the kernel's write-back of the previous file, which no median hides.
    bool saved = true;
    // Parsed with the same options the program uses for this file, so ok / parse compares like
    // with like.
    const double parse = Best_Ms(5, [&] {
        pugi::xml_document doc;
        doc.load_file(name.constData(), qx::EtherCAT_Master_Parse_Options);
    });
    // Once any OK round fails, saved stays false for the rest of the runs.
    const double ok = Best_Ms(5, [&] { saved = dialog.Btn_OKClick() && saved; });
    // The parts of OK, each timed on its own.
    const double check = Best_Ms(3, [&] { qx::Check_Configuration(dialog.DevList); });
    const double xml = Best_Ms(3, [&] { qx::Configuration_Xml(dialog.DevList); });
    const double write = Best_Ms(3, [&] { qx::Save_Configuration(dialog.DevList, path); });

    // "(OK FAILED)" is appended when any OK round failed.
    std::printf("%d slaves of ELM3704, %zu CoE objects each, EtherCAT_Master.xml %.1f MB%s\n", Slaves, objects,
                double(QFileInfo(path).size()) / 1e6, saved ? "" : " (OK FAILED)");
    std::printf("%-52s %9.1f ms\n", "Load_Configuration, no window", load);
    std::printf("%-52s %9.1f ms  %5.2fx  (target <= 1.20x)\n", "open the dialog (FormShow, grids drawn)", open,
                open / load);
    std::printf("%-52s %9.1f ms         (target < 50 ms)\n", "select a slave: CoE grid filled and drawn", select);
    std::printf("%-52s %9.1f ms\n", "parse EtherCAT_Master.xml (pugixml)", parse);
    std::printf("%-52s %9.1f ms  %5.2fx  (target <= 1.50x)\n", "OK: check and write EtherCAT_Master.xml", ok,
                ok / parse);
    std::printf("%-52s %9.1f ms  %5.2fx\n", "  of it: Check_Configuration", check, check / parse);
    std::printf("%-52s %9.1f ms  %5.2fx\n", "  of it: Configuration_Xml (the document in memory)", xml, xml / parse);
    std::printf("%-52s %9.1f ms  %5.2fx\n", "  of it: Save_Configuration (document and atomic write)", write,
                write / parse);
    // Exits with 1 when any OK round failed, even though every figure was printed.
    return saved ? 0 : 1;
}
