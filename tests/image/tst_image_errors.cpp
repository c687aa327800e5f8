// What stops a build, and what a failed write leaves on disk.
#include "ImageTestSupport.h"
#include "image/USaveBincc.h"

#include <sys/resource.h>
#include <cerrno>
#include <csignal>
#include <cstring>

using namespace qx::test;

namespace {

// Builds one Receive_PDO row with only the COB-ID varying, e.g. Receive_Row(1) gives COB-ID="1"
// Dimension="1" Address_B1="0" TimeOut="0"; the missing-attribute case below is this row without
// TimeOut.
QString Receive_Row(int n) { return QString(R"(COB-ID="%1" Dimension="1" Address_B1="0" TimeOut="0")").arg(n); }

// Repeats one row n times, to push a section one past its table's capacity: 129 rows for
// Receive_PDO and 257 for SDO_Write.
QStringList Rows(const QString &row, int n)
{
    QStringList rows;
    for (int i = 0; i < n; ++i) rows << row;
    return rows;
}

// Returns the marker "<missing>" when the file cannot be opened, so a comparison can tell an
// absent file from one that exists with other content.
QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Two images of 2048 and 0xE08C (57484) bytes, each filled with one byte; the tests use the fills
// 0x11, 0x22 and 0x33 so that a file's content shows which write left it.
qx::image::Image_Banks Banks(char fill) { return {QByteArray(2048, fill), QByteArray(0xE08C, fill)}; }

} // namespace

class TestImageErrors : public QObject {
    Q_OBJECT
private slots:
    // Each row writes one project file and names where the build must stop; row 0 with an empty
    // attribute means an error about the whole file or section, and an empty section means one
    // found before any table is read.
    void build_stops_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("message"); // after the file's path
        // The first row is complete and the second lacks TimeOut, so the error points at row 2:
        // rows are counted from 1.
        QTest::newRow("missing attribute")
            << "PDO_CANopen.xml" << PDO_File({Receive_Row(1), R"(COB-ID="2" Dimension="1" Address_B1="0")"})
            << "Receive_PDO" << 2 << "TimeOut" << R"(: section Receive_PDO, row 2: attribute "TimeOut" is missing)";
        QTest::newRow("not a number")
            << "PDO_CANopen.xml" << PDO_File({}, {R"(COB-ID="1" Dimension="1" Address_B1="0" Send_Time="12a")"})
            << "Transmit_PDO" << 1 << "Send_Time"
            << R"(: section Transmit_PDO, row 1: attribute "Send_Time" is not a number: "12a")";
        // The attribute holds "1&amp;2" but the message quotes "1&2", so values are checked and
        // reported after XML entities are decoded.
        QTest::newRow("not a number once its entities are read")
            << "PDO_CANopen.xml" << PDO_File({}, {R"(COB-ID="1" Dimension="1" Address_B1="0" Send_Time="1&amp;2")"})
            << "Transmit_PDO" << 1 << "Send_Time"
            << R"(: section Transmit_PDO, row 1: attribute "Send_Time" is not a number: "1&2")";
        QTest::newRow("empty text")
            << "SDO_Server_CANopen.xml" << SDO_Server_File({R"(Index="" SubIndex="0" NByte="1" Address_B1="0")"})
            << "SDO_Read" << 1 << "Index" << R"(: section SDO_Read, row 1: attribute "Index" is not a number: "")";
        // 4294967296 is 2^32, one above the largest unsigned 32-bit value, so the decimal text is
        // refused rather than wrapped.
        QTest::newRow("decimal beyond 32 bits in a 32-bit field")
            << "SDO_Client_CANopen.xml"
            << SDO_Client_File({}, {R"(Device_ID="4294967296" Index="0x2000" SubIndex="0" NByte="1" Poll_Time="1" Address_B1="0")"})
            << "SDO_Write" << 1 << "Device_ID"
            << R"(: section SDO_Write, row 1: attribute "Device_ID" is not a number: "4294967296")";
        // The trailing blank in "100 " is not trimmed, and the message quotes the value with it.
        QTest::newRow("trailing blank")
            << "SDO_Client_CANopen.xml"
            << SDO_Client_File({R"(Device_ID="1" Index="0x2000" SubIndex="0" NByte="1" Poll_Time="100 " Address_B1="0")"})
            << "SDO_Read" << 1 << "Poll_Time"
            << R"(: section SDO_Read, row 1: attribute "Poll_Time" is not a number: "100 ")";
        QTest::newRow("Dimension 3 needs Address_B3")
            << "PDO_CANopen.xml"
            << PDO_File({R"(COB-ID="1" Dimension="3" Address_B1="0" Address_B2="1" Address_B3="" TimeOut="0")"})
            << "Receive_PDO" << 1 << "Address_B3"
            << R"(: section Receive_PDO, row 1: attribute "Address_B3" is not a number: "")";
        QTest::newRow("malformed ParGen.xml")
            << "ParGen.xml" << QByteArray("<Par_Gen>\n<Ethernet_IP1>1</Ethernet_IP1>\n<Ethernet_IP2>2</Ethernet_IP3>\n</Par_Gen>")
            << "" << 0 << "" << ": not well-formed XML: Start-end tags mismatch at line 3";
        QTest::newRow("malformed table file")
            << "SDO_Server_CANopen.xml" << QByteArray("<SDO_Server_CANopen>\n  <SDO_Read>\n    <row Index=\"1\n")
            << "" << 0 << "" << ": not well-formed XML: Error parsing element attribute at line 3; the file ends there (is it cut off?)";
        // A row-count error names only the section, so row is 0 and attribute is empty.
        QTest::newRow("129 receive PDO rows")
            << "PDO_CANopen.xml" << PDO_File(Rows(Receive_Row(1), 129)) << "Receive_PDO" << 0 << ""
            << ": section Receive_PDO has 129 rows, but its table holds at most 128";
        QTest::newRow("257 SDO client rows")
            << "SDO_Client_CANopen.xml"
            << SDO_Client_File({}, Rows(R"(Device_ID="1" Index="0x2000" SubIndex="0" NByte="1" Poll_Time="1" On_Change="" Address_B1="0")", 257))
            << "SDO_Write" << 0 << "" << ": section SDO_Write has 257 rows, but its table holds at most 256";
        // Misspelt names would leave rows or slaves out of the images without a word.
        QTest::newRow("table section misspelt")
            << "PDO_CANopen.xml" << Table_File("PDO_CANopen", "Recieve_PDO", {Receive_Row(1)}, "Transmit_PDO", {})
            << "Receive_PDO" << 0 << ""
            << ": no Receive_PDO section; the table editor always writes it (is its name misspelt?)";
        QTest::newRow("slave list root misspelt")
            << "EtherCAT_Master.xml"
            << QByteArray("<EtherCAT_Mastr><EtherCAT_List_Devices/></EtherCAT_Mastr>") << "" << 0 << ""
            << ": no EtherCAT_Master/EtherCAT_List_Devices element (is its name misspelt?)";
    }

    // After any stop, both banks must be empty, so a failed build never hands back a partial
    // image. The message carries the path with native separators, while error.file keeps the form
    // project.file returns.
    void build_stops()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(int, row);
        QFETCH(QString, attribute);
        QFETCH(QString, message);
        Project project;
        project.write(file, content);
        const auto built = qx::image::Build_Images(project.path());
        QVERIFY(!built.ok());
        QCOMPARE(built.error.message, QDir::toNativeSeparators(project.file(file)) + message);
        QCOMPARE(built.error.file, project.file(file));
        QCOMPARE(built.error.section, section);
        QCOMPARE(built.error.row, row);
        QCOMPARE(built.error.attribute, attribute);
        QVERIFY(built.banks.bank1.isEmpty() && built.banks.bank2.isEmpty());
    }

    // The second write must replace the stale bank2.bin content in full, and bank1.bin must hold
    // the second write's bytes.
    void write_replaces_both_files()
    {
        Project project;
        const QString bin = project.file("bin");
        const auto banks = Banks('\x11');
        QVERIFY(qx::image::Write_Images(bin, banks, nullptr));
        project.write("bin/bank2.bin", "stale");
        QVERIFY(qx::image::Write_Images(bin, banks, nullptr));
        QCOMPARE(Read(project.file("bin/bank1.bin")), banks.bank1);
        QCOMPARE(Read(project.file("bin/bank2.bin")), banks.bank2);
    }

    // A folder in a bank file's place makes its write fail (also for root).
    void failed_write_keeps_previous_files_data()
    {
        // An empty name means no bank file is blocked; the bin path itself is made a plain file
        // instead.
        QTest::addColumn<QString>("blocked");      // made a folder
        QTest::addColumn<bool>("previousBank1");   // a bank1.bin existed before
        QTest::newRow("bank1.bin cannot be written") << "bank1.bin" << true;
        QTest::newRow("bank2.bin cannot be written") << "bank2.bin" << true;
        QTest::newRow("bank2.bin cannot be written, no bank1.bin before") << "bank2.bin" << false;
        // With bin a plain file, no bank file can be created in it, and the error names bin
        // itself.
        QTest::newRow("bin is a file") << "" << false;
    }

    void failed_write_keeps_previous_files()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, previousBank1);
        Project project;
        const QString bin = project.file("bin");
        const auto previous = Banks('\x22');
        // The blocked bank file is made by writing real images first, deleting the one to block
        // and creating a folder of the same name.
        if (blocked.isEmpty()) {
            project.write("bin", "not a folder");
        } else {
            QVERIFY(QDir().mkpath(bin));
            QVERIFY(qx::image::Write_Images(bin, previous, nullptr));
            // Without a previous bank1.bin, the test also checks that a failed bank2.bin write
            // leaves no new bank1.bin behind.
            if (!previousBank1) QVERIFY(QFile::remove(project.file("bin/bank1.bin")));
            QVERIFY(QFile::remove(project.file("bin/" + blocked)));
            QVERIFY(QDir().mkpath(project.file("bin/" + blocked)));
        }

        qx::image::Image_Error error;
        // Write_Images reports failure by its return value and fills the Image_Error passed to it.
        QVERIFY(!qx::image::Write_Images(bin, Banks('\x33'), &error));
        const QString failed = blocked.isEmpty() ? bin : project.file("bin/" + blocked);
        QCOMPARE(error.file, failed);
        // The message starts with the failed path in native separators followed by ": ", as for
        // build errors.
        QVERIFY2(error.message.startsWith(QDir::toNativeSeparators(failed) + ": "), qPrintable(error.message));

        // When bank1.bin cannot be written, bank2.bin still holds the previous images' bytes.
        if (blocked == "bank1.bin") QCOMPARE(Read(project.file("bin/bank2.bin")), previous.bank2);
        // When bank2.bin cannot be written, bank1.bin keeps its previous bytes or stays absent, so
        // the failed run replaces neither file.
        if (blocked == "bank2.bin")
            QCOMPARE(Read(project.file("bin/bank1.bin")), previousBank1 ? previous.bank1 : QByteArray("<missing>"));
    }

    // A size limit (as a full disk) hits bank2.bin only while it is written out:
    // neither file is replaced, and the message says why.
    void size_limit_keeps_both_files()
    {
        Project project;
        const QString bin = project.file("bin");
        const auto previous = Banks('\x22');
        QVERIFY(qx::image::Write_Images(bin, previous, nullptr));
        // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of ending the
        // test process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit small = old;
        // 16 KiB is 16384 bytes: bank1 (2048 bytes) fits under it, bank2 (57484 bytes) does not.
        small.rlim_cur = 16 * 1024; // bank1.bin fits, bank2.bin does not
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        qx::image::Image_Error error;
        const bool written = qx::image::Write_Images(bin, Banks('\x33'), &error);
        // The old limit is restored before any check, because a failing QVERIFY returns from the
        // test and would leave the limit on for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(!written);
        QCOMPARE(error.file, project.file("bin/bank2.bin"));
        // The message must carry the system's own text for EFBIG, so the reason for the failure
        // reaches the user.
        QVERIFY2(error.message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error.message));
        // bank1.bin keeps the 0x22 bytes even though the new bank1 would have fit, so neither file
        // is replaced until both are written.
        QCOMPARE(Read(project.file("bin/bank1.bin")), previous.bank1);
        QCOMPARE(Read(project.file("bin/bank2.bin")), previous.bank2);
    }
};

QTEST_GUILESS_MAIN(TestImageErrors)
#include "tst_image_errors.moc"
