// The EDS of a configuration with full tables (30 + 30 PDOs, 2 x 500 SDO
// server rows): read, generated and written, beside the bare parse of its two
// input files with pugixml. Target: under 3 x the parse.
//
// The export commits its file durably (flushed to the disk before it takes
// the old file's place); that costs what the disk makes it cost, so the
// program's own work (read and generate) is shown as a figure of its own
// beside the whole export.
#include "canopen/UEds.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <pugixml.hpp>

#include "BenchTiming.h"

namespace {

// Builds the PDO table: two sections of 30 rows each, where row i has COB-ID 0x200+i in hex and
// eight addresses from i*8 to i*8+7; row 2, for example, has COB-ID 0x202 and addresses 16 to 23.
QByteArray Pdo_File()
{
    QByteArray s = "<PDO_CANopen>\n";
    for (const char *section : {"Receive_PDO", "Transmit_PDO"}) {
        s += QByteArray("  <") + section + ">\n";
        for (int i = 0; i < 30; ++i)
            s += QString(R"(    <row COB-ID="0x%1" Dimension="8" Address_B1="%2" Address_B2="%3" Address_B3="%4" Address_B4="%5" Address_B5="%6" Address_B6="%7" Address_B7="%8" Address_B8="%9" TimeOut="100" Mnemonic="PDO of the line"/>)"
                         "\n")
                     .arg(0x200 + i, 0, 16).arg(i * 8).arg(i * 8 + 1).arg(i * 8 + 2).arg(i * 8 + 3).arg(i * 8 + 4)
                     .arg(i * 8 + 5).arg(i * 8 + 6).arg(i * 8 + 7)
                     .toUtf8();
        s += QByteArray("  </") + section + ">\n";
    }
    return s + "</PDO_CANopen>\n<!--SW_VERSION = 1.001-->\n";
}

// Builds the server table: two sections of 500 rows, index 0x2000 + i/10, giving ten subindices
// per index. section[4] is 'W' only for "SDO_Write", which moves its subindices up by 10; row 23
// is index 0x2002 with subindex 3 when read and 13 when written, addresses 23 to 26.
QByteArray Server_File()
{
    QByteArray s = "<SDO_Server_CANopen>\n";
    for (const char *section : {"SDO_Read", "SDO_Write"}) {
        s += QByteArray("  <") + section + ">\n";
        for (int i = 0; i < 500; ++i)
            s += QString(R"(    <row Index="0x%1" SubIndex="%2" NByte="4" Address_B1="%3" Address_B2="%4" Address_B3="%5" Address_B4="%6" Mnemonic="Server object %7"/>)"
                         "\n")
                     .arg(0x2000 + i / 10, 0, 16).arg(i % 10 + (section[4] == 'W' ? 10 : 0)).arg(i % 1497)
                     .arg(i % 1497 + 1).arg(i % 1497 + 2).arg(i % 1497 + 3).arg(i)
                     .toUtf8();
        s += QByteArray("  </") + section + ">\n";
    }
    return s + "</SDO_Server_CANopen>\n<!--SW_VERSION = 1.001-->\n";
}

// Exits the process when the file cannot be opened or the write is short, so no figure is ever
// taken on a missing or truncated input.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::exit(1);
}

} // namespace

int main()
{
    // Both inputs go into one directory, because Export_EDS is given only that directory's path.
    QTemporaryDir dir;
    Write(dir.filePath("PDO_CANopen.xml"), Pdo_File());
    Write(dir.filePath("SDO_Server_CANopen.xml"), Server_File());
    // Local 8-bit paths, the char form that pugixml's load_file takes.
    const QByteArray pdo = QFile::encodeName(dir.filePath("PDO_CANopen.xml"));
    const QByteArray server = QFile::encodeName(dir.filePath("SDO_Server_CANopen.xml"));
    const QString out = dir.filePath("gateway.eds");
    // A fixed time, so every generated text is made from the same input.
    const QDateTime now(QDate(2025, 7, 4), QTime(9, 5));

    const auto bare_parse = [&] {
        pugi::xml_document a, b;
        a.load_file(pdo.constData());
        b.load_file(server.constData());
    };
    // First pair: the bare parse beside the whole export, durable commit included. A failed export
    // ends the process instead of yielding a fast figure.
    const auto [parse, eds] = qx::bench::Median_Pair_Us(
        40,
        bare_parse,
        [&] {
            QString error;
            if (!qx::eds::Export_EDS(dir.path(), out, now, &error)) std::exit(1);
        });
    // Declared outside the lambdas, so every run below reads into the same tables and reports into
    // the same error.
    qx::eds::TEds_Tables tables;
    QString error;
    // The parse is timed again beside read and generate without the write, so work / parse2
    // compares figures taken in the same alternating rounds.
    const auto [parse2, work] = qx::bench::Median_Pair_Us(
        40,
        bare_parse,
        [&] {
            qx::eds::Read_Eds_Tables(dir.filePath("PDO_CANopen.xml"), dir.filePath("SDO_Server_CANopen.xml"),
                                     tables, &error);
            (void)qx::eds::Eds_Text(tables, now);
        });
    // Reading alone; it also leaves the tables filled for the generate figure.
    const double read = qx::bench::Median_Us(40, [&] {
        qx::eds::Read_Eds_Tables(dir.filePath("PDO_CANopen.xml"), dir.filePath("SDO_Server_CANopen.xml"), tables,
                                 &error);
    });
    QByteArray text;
    // The text alone, from the tables of the last read; it is kept so its size can be printed.
    const double generate = qx::bench::Median_Us(40, [&] { text = qx::eds::Eds_Text(tables, now); });
    std::printf("EDS of full tables (30+30 PDOs, 2 x 500 server rows, %lld bytes of EDS), median of 40:\n",
                static_cast<long long>(text.size()));
    // Every median is in microseconds; dividing by 1000 prints milliseconds.
    std::printf("  bare parse of the two files            %8.2f ms\n", parse2 / 1000);
    std::printf("  read and generate (the program's work) %8.2f ms  (%.2f x the parse; target < 3 x)\n",
                work / 1000, work / parse2);
    std::printf("    of which reading                     %8.2f ms\n", read / 1000);
    std::printf("    of which the text                    %8.2f ms\n", generate / 1000);
    // The export is divided by parse, the parse from its own rounds, not by parse2.
    std::printf("  whole export, committed to the disk    %8.2f ms  (%.2f x the parse of %.2f ms)\n", eds / 1000,
                eds / parse, parse / 1000);
    return 0;
}
