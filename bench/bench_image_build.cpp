// Image build of the largest configuration the editors allow (500 + 500 SDO
// server, 256 + 256 SDO client, 30 + 30 PDO rows), against merely parsing the
// same three table files with pugixml. Target: the build costs at most 2x.
#include "image/USaveBincc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>
#include <pugixml.hpp>
#include <vector>

#include "BenchTiming.h"

namespace {
using qx::bench::Median_Pair_Us;
using qx::bench::Median_Us;

// Any failure to open or to write every byte exits the benchmark, so no timing runs on a partial
// project.
void Write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A table file: the declaration, the root, then two sections of self-closing row elements, then
// the version comment. Table("PDO_CANopen", "Receive_PDO", {r}, ...) yields "<PDO_CANopen>", "
// <Receive_PDO>", "    <row r/>" and so on.
QByteArray Table(const char *root, const char *a, const QList<QByteArray> &rowsA, const char *b,
                 const QList<QByteArray> &rowsB)
{
    QByteArray s = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root + ">\n";
    auto section = [&](const char *name, const QList<QByteArray> &rows) {
        s += QByteArray("  <") + name + ">\n";
        for (const QByteArray &r : rows) s += "    <row " + r + "/>\n";
        s += QByteArray("  </") + name + ">\n";
    };
    section(a, rowsA);
    section(b, rowsB);
    return s + "</" + root + ">\n<!--SW_VERSION = 1.001-->\n";
}

// Calls row(i) for i = 0 to n - 1 in order. An n of zero or less gives an empty list.
QList<QByteArray> Rows(int n, const std::function<QByteArray(int)> &row)
{
    QList<QByteArray> rows;
    for (int i = 0; i < n; ++i) rows << row(i);
    return rows;
}

void Make_Largest_Project(const QString &dir)
{
    const QDir d(dir);
    // Server row i: index 0x2000 + i in hex and subindex i % 256. Its four addresses are
    // consecutive modulo 1500, so i = 1499 gives 1499, 0, 1, 2. The same rows fill both the
    // SDO_Read and the SDO_Write section.
    auto server = [](int i) {
        return QString(R"(Index="0x%1" SubIndex="%2" NByte="4" Address_B1="%3" Address_B2="%4" Address_B3="%5" Address_B4="%6" Mnemonic="Server object %7")")
            .arg(0x2000 + i, 0, 16).arg(i % 256).arg(i % 1500).arg((i + 1) % 1500).arg((i + 2) % 1500).arg((i + 3) % 1500).arg(i)
            .toUtf8();
    };
    // Device_ID 1 + i % 127 stays in 1..127, and i = 127 wraps back to 1. With NByte 2, only the
    // first two addresses are filled.
    auto clientRead = [](int i) {
        return QString(R"(Device_ID="%1" Index="0x6041" SubIndex="%2" NByte="2" Poll_Time="100" Address_B1="%3" Address_B2="%4" Address_B3="" Address_B4="" Mnemonic="Status word %5")")
            .arg(1 + i % 127).arg(i % 256).arg(i % 1500).arg((i + 1) % 1500).arg(i).toUtf8();
    };
    // Write rows poll never (Poll_Time 0) and send on change instead.
    auto clientWrite = [](int i) {
        return QString(R"(Device_ID="%1" Index="0x6040" SubIndex="0" NByte="2" Poll_Time="0" On_Change="Y" Address_B1="%2" Address_B2="%3" Address_B3="" Address_B4="" Mnemonic="Control word %4")")
            .arg(1 + i % 127).arg(i % 1500).arg((i + 1) % 1500).arg(i).toUtf8();
    };
    // COB-ID 0x181 + i in hex, so i = 29 gives 0x19e. All eight addresses of a row hold the same
    // value, i * 8.
    auto receive = [](int i) {
        return QString(R"(COB-ID="0x%1" Dimension="8" Address_B1="%2" Address_B2="%2" Address_B3="%2" Address_B4="%2" Address_B5="%2" Address_B6="%2" Address_B7="%2" Address_B8="%2" TimeOut="1000" Mnemonic="RPDO %3")")
            .arg(0x181 + i, 0, 16).arg(i * 8).arg(i).toUtf8();
    };
    // Transmit rows start at COB-ID 0x201 and are sent by time, not on change.
    auto transmit = [](int i) {
        return QString(R"(COB-ID="0x%1" Dimension="8" Address_B1="%2" Address_B2="%2" Address_B3="%2" Address_B4="%2" Address_B5="%2" Address_B6="%2" Address_B7="%2" Address_B8="%2" Send_Time="100" On_Change="N" Mnemonic="TPDO %3")")
            .arg(0x201 + i, 0, 16).arg(i * 8).arg(i).toUtf8();
    };
    Write(d.filePath("SDO_Server_CANopen.xml"),
          Table("SDO_Server_CANopen", "SDO_Read", Rows(500, server), "SDO_Write", Rows(500, server)));
    Write(d.filePath("SDO_Client_CANopen.xml"),
          Table("SDO_Client_CANopen", "SDO_Read", Rows(256, clientRead), "SDO_Write", Rows(256, clientWrite)));
    Write(d.filePath("PDO_CANopen.xml"),
          Table("PDO_CANopen", "Receive_PDO", Rows(30, receive), "Transmit_PDO", Rows(30, transmit)));
    // ParGen.xml is small and fixed. It is written for the build but not counted in the table
    // bytes or parsed in the yardstick.
    Write(d.filePath("ParGen.xml"),
          "<Par_Gen><Eth_Conn_Device_Name>gateway</Eth_Conn_Device_Name><CANopen_IDDev>1</CANopen_IDDev>"
          "<CANopen_BAUDRATE>5</CANopen_BAUDRATE><Ethernet_IP1>192</Ethernet_IP1><Ethernet_IP2>168</Ethernet_IP2>"
          "<Ethernet_IP3>0</Ethernet_IP3><Ethernet_IP4>5</Ethernet_IP4></Par_Gen>\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Make_Largest_Project(dir.path());
    const QDir d(dir.path());
    const QStringList tables{d.filePath("SDO_Server_CANopen.xml"), d.filePath("SDO_Client_CANopen.xml"),
                             d.filePath("PDO_CANopen.xml")};
    qint64 bytes = 0;
    // Sum of the three table files only, the figure printed as "table files".
    for (const QString &t : tables) bytes += QFileInfo(t).size();

    // One checked build outside the timing. Its bank sizes are printed at the end.
    const auto check = qx::image::Build_Images(dir.path());
    if (!check.ok()) {
        std::fprintf(stderr, "build failed: %s\n", qPrintable(check.error.message));
        return 1;
    }

    const int runs = 200;
    // The paths are turned into std::string once, so the conversion stays out of the timed runs.
    const std::vector<std::string> paths{tables[0].toStdString(), tables[1].toStdString(), tables[2].toStdString()};
    // Parse and build alternate, so that a busy machine slows both alike.
    const auto parseOnce = [&] {
        for (const std::string &p : paths) {
            pugi::xml_document doc;
            if (!doc.load_file(p.c_str())) std::exit(1);
        }
    };
    const auto buildOnce = [&] {
        if (!qx::image::Build_Images(dir.path()).ok()) std::exit(1);
    };
    const auto [parse, build] = Median_Pair_Us(runs, parseOnce, buildOnce);
    qx::image::Image_Error error;
    const QString bin = d.filePath("bin");
    // Build and write together over 50 runs; each run writes both banks into the bin folder.
    const double buildWrite = Median_Us(50, [&] {
        const auto built = qx::image::Build_Images(dir.path());
        if (!qx::image::Write_Images(bin, built.banks, &error)) std::exit(1);
    });

    // 1572 is 500 + 500 + 256 + 256 + 30 + 30, the rows written by Make_Largest_Project.
    std::printf("largest configuration: 1572 rows, table files %lld bytes; bank1 %lld bytes, bank2 %lld bytes\n",
                bytes, qlonglong(check.banks.bank1.size()), qlonglong(check.banks.bank2.size()));
    std::printf("parse the three table files (pugixml): %8.1f us (median of %d)\n", parse, runs);
    std::printf("image build (four files, both banks):  %8.1f us (median of %d)\n", build, runs);
    std::printf("build and write bank1.bin/bank2.bin:   %8.1f us (median of 50)\n", buildWrite);
    // With build 180 us and parse 100 us the ratio is 1.80 and prints OK; anything above 2.0
    // prints OVER.
    std::printf("build / parse ratio: %.2fx (target <= 2x) %s\n", build / parse, build / parse <= 2.0 ? "OK" : "OVER");
    return 0;
}
