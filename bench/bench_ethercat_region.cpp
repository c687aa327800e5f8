// EtherCAT region of 32 slaves with many PDOs (8 + 8 PDOs of 8 entries, 40 CoE
// objects of which 30 are enabled, 16 init commands each), against merely
// parsing the same EtherCAT_Master.xml with pugixml.
#include "image/EtherCATRegion.h"
#include "common/XmlLoad.h"
#include "image/ImageLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <pugixml.hpp>
#include <vector>

#include "BenchTiming.h"

namespace {
using qx::bench::Median_Pair_Us;
using qx::bench::Median_Us;

// Sizes of the generated file. Each slave gets PDOs input PDOs and PDOs output PDOs, each of
// Entries entries, so a slave carries 2 x 8 x 8 = 128 entries and the whole file 32 x 128 = 4096.
constexpr int Slaves = 32, PDOs = 8, Entries = 8, Objects = 40, Init_Commands = 16;

// Wraps text in one element: E("Index", "#x10") gives "<Index>#x10</Index>". Empty text still
// gives an open and a close tag with nothing between, never a self-closing tag.
QByteArray E(const char *name, const QByteArray &text) { return QByteArray("<") + name + ">" + text + "</" + name + ">"; }

// One element holding an In and an Out group of settings. Only the start addresses differ between
// calls, written in hex after "#x".
QByteArray SM_Block(const char *name, int in, int out)
{
    QByteArray b;
    for (const char *dir : {"In", "Out"}) {
        // The first letter picks the address: "In" takes in, "Out" takes out. So
        // SM_Block("ProcessData_Conf", 0x1180, 0x1100) writes Start_Address_In "#x1180" and
        // Start_Address_Out "#x1100".
        const int a = dir[0] == 'I' ? in : out;
        b += E(QByteArray("Start_Address_").append(dir), "#x" + QByteArray::number(a, 16));
        // The minimum and maximum sizes are left empty; only the default size carries a number.
        b += E(QByteArray("Min_Size_").append(dir), "") + E(QByteArray("Max_Size_").append(dir), "");
        b += E(QByteArray("Default_Size_").append(dir), "128");
        b += E(QByteArray("Control_Byte_").append(dir), "#x26") + E(QByteArray("Enable_").append(dir), "1");
    }
    return E(name, b);
}

// Builds a list element of PDOs items, each with Entries entries. The PDO index is base + p, and
// every entry of PDO p shares the index base + 0x4000 + p * 16, told apart by SubIndex 1 to
// Entries. Example for the input list (base 0x1A00), p = 2: the PDO is #x1a02 and its entries are
// #x5a20.
QByteArray PD_List(const char *list, const char *item, int base, int slave)
{
    QByteArray pds;
    for (int p = 0; p < PDOs; ++p) {
        QByteArray entries;
        for (int e = 0; e < Entries; ++e)
            entries += E("Entry", E("Original_Index", "#x" + QByteArray::number(base + 0x4000 + p * 16, 16))
                                      + E("Index", "#x" + QByteArray::number(base + 0x4000 + p * 16, 16))
                                      + E("SubIndex", QByteArray::number(e + 1)) + E("Name", "Channel value")
                                      + E("Datatype", "UINT") + E("Bit_Len", "16")
                                      + E("Position", QByteArray::number((slave * 64 + p * 8 + e) % 2000))
                                      + E("StartBit", "0") + E("Mnemonic", "v"));
        pds += E(item, E("Is_Slot", "0") + E("Slot_Number", "-1") + E("Slot_Instance_Number", "-1") + E("Fixed", "0")
                           + E("Mandatory", "0") + E("Original_Index", "#x" + QByteArray::number(base + p, 16))
                           + E("Index", "#x" + QByteArray::number(base + p, 16)) + E("Name", "PDO")
                           + E("Entry_List", entries));
    }
    return E(list, pds);
}

// The same CoE block goes into every slave. Objects with o % 4 == 3 are disabled, so 10 of the 40
// are off and 30 stay enabled. The read position is o * 4 and the write position is 1000 + o * 4;
// for o = 39 these are 156 and 1156.
QByteArray CoE()
{
    QByteArray objects, commands;
    for (int o = 0; o < Objects; ++o)
        objects += E("CoE_Object", E("Enable", o % 4 == 3 ? "0" : "1") + E("Index", "#x" + QByteArray::number(0x6000 + o, 16))
                                       + E("SubIndex", "0") + E("Name", "Object") + E("Type", "UDINT")
                                       + E("BitLength", "32") + E("BitOffset", "0") + E("Access", "RW")
                                       + E("PositionRead", QByteArray::number(o * 4)) + E("BitAddressRead", "0")
                                       + E("TimeRead", "100") + E("PositionWrite", QByteArray::number(1000 + o * 4))
                                       + E("BitAddressWrite", "0") + E("OnChangeWrite", "1") + E("OnCMDWrite", "0")
                                       + E("OnTimerWrite", "0") + E("TimeWrite", "0") + E("Mnemonic", "obj"));
    // All init commands share the index and the data and differ only in SubIndex, 0 to
    // Init_Commands - 1.
    for (int c = 0; c < Init_Commands; ++c)
        commands += E("InitCmd", E("Index", "#x1C12") + E("SubIndex", QByteArray::number(c)) + E("Data", "00160116"));
    return E("CoE", E("SdoInfo", "true") + E("PdoAssign", "true") + E("PdoConfig", "true") + E("PdoUpload", "")
                        + E("CompleteAccess", "true") + E("SegmentedSdo", "") + E("DiagHistory", "")
                        + E("SdoUploadWithMaxLength", "") + E("TimeDistribution", "") + E("EdsFile", "drive.eds")
                        + E("DS402Channels", "1") + E("CoE_Object_List", objects) + E("InitCmd_List", commands));
}

// One device per slave, with node addresses 1001 to 1001 + Slaves - 1, that is 1001 to 1032. Each
// device takes its sync manager blocks, both PDO lists and the CoE block.
QByteArray Master_File()
{
    QByteArray slaves;
    for (int s = 0; s < Slaves; ++s)
        slaves += E("EtherCAT_Device", E("ESI_FileName", "Acme.xml") + E("Vendor_Name", "Acme") + E("Vendor_ID", "0x00000002")
                                           + E("Info_References", "") + E("Device_Index", "0") + E("Enable", "True")
                                           + E("Device_Name", "Drive") + E("Product_Code", "0x00030924")
                                           + E("Revision_Number", "0x00010001")
                                           + E("Node_Address", QByteArray::number(1001 + s)) + E("Mnemonic", "")
                                           + E("Alignment", "0") + E("Slots_Conf", "")
                                           + SM_Block("ProcessData_Conf", 0x1180, 0x1100)
                                           + SM_Block("Mailbox_Conf", 0x1080, 0x1000)
                                           + PD_List("ProcessData_List_Input", "ProcessData_Input", 0x1A00, s)
                                           + PD_List("ProcessData_List_Output", "ProcessData_Output", 0x1600, s) + CoE());
    // The XML declaration comes before the root and the version comment after it, both outside the
    // element tree.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           + E("EtherCAT_Master", E("EtherCAT_List_Devices", slaves)) + "\n<!--SW_VERSION = 1.001-->\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("EtherCAT_Master.xml");
    QFile f(path);
    const QByteArray content = Master_File();
    // A failed open or a short write ends the run before anything is timed.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return 1;
    f.close();

    qx::image::EtherCAT_Region region;
    qx::image::Image_Error error;
    // One build outside the timing checks that the file builds at all and keeps region, whose byte
    // size is printed at the end.
    if (!qx::image::Build_EtherCAT_Region(path, qx::image::EtherCAT_Region_Address, region, &error)) {
        std::fprintf(stderr, "build failed: %s\n", qPrintable(error.message));
        return 1;
    }
    const std::string file = path.toStdString();
    const int runs = 100;
    // The bare parse with pugixml, as the yardstick. A failure exits at once rather than timing a
    // failed run.
    const auto parseOnce = [&] {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) std::exit(1);
    };
    // A fresh region in each run, so nothing built earlier is carried into the next timing. error
    // is shared with the check above.
    const auto buildOnce = [&] {
        qx::image::EtherCAT_Region r;
        if (!qx::image::Build_EtherCAT_Region(path, qx::image::EtherCAT_Region_Address, r, &error)) std::exit(1);
    };
    const auto [parse, build] = Median_Pair_Us(runs, parseOnce, buildOnce);
    // Loading through the project's loader with its size cap for this file. It is paired with the
    // bare parse once more, so parse2 is measured alongside this load and not alongside the build.
    const auto loadOnce = [&] {
        pugi::xml_document doc;
        if (!qx::Load_Xml_File(path, doc, nullptr, pugi::parse_default, qx::EtherCAT_Master_Max_Bytes)) std::exit(1);
    };
    const auto [parse2, load] = Median_Pair_Us(runs, parseOnce, loadOnce);
    // The PDO count is printed as 2 * PDOs because both the input and the output list hold PDOs
    // items.
    std::printf("%d slaves, %d PDOs of %d entries, %d CoE objects, %d init commands each: file %lld bytes, region %lld bytes\n",
                Slaves, 2 * PDOs, Entries, Objects, Init_Commands, qlonglong(content.size()), qlonglong(region.bytes.size()));
    std::printf("parse EtherCAT_Master.xml (pugixml): %8.1f us (median of %d)\n", parse, runs);
    std::printf("  of which loading the file:        %8.1f us (parse alongside: %.1f us)\n", load, parse2);
    std::printf("build the EtherCAT region:          %8.1f us (median of %d)\n", build, runs);
    // Build time over parse time. For example, 300 us against 100 us prints 3.00x.
    std::printf("build / parse ratio: %.2fx\n", build / parse);
    return 0;
}
