// Bank 2: the six CANopen tables, their counts in bank 1, and the whole-bank
// properties of a build.
#include "ImageTestSupport.h"
#include "image/USaveBincc.h"

using namespace qx::test;

namespace {

// Leaves B3 to B8 present but empty, so only B1 and B2 carry addresses.
const QString No_Addresses = R"(Address_B3="" Address_B4="" Address_B5="" Address_B6="" Address_B7="" Address_B8="")";

QString Receive_Row(const QString &cobId)
{
    // Dimension 2 with B1 10, B2 11 and TimeOut 1000 gives the 0xC000 record in one_row_data: E8
    // 03 at byte 8, 0A and 0B at bytes 12 and 14, and 02 at byte 28.
    return QString(R"(COB-ID="%1" Dimension="2" Address_B1="10" Address_B2="11" %2 TimeOut="1000" Mnemonic="")")
        .arg(cobId, No_Addresses);
}

QString Transmit_Row(const QString &cobId)
{
    return QString(R"(COB-ID="%1" Dimension="1" Address_B1="3" Send_Time="0" On_Change="Y")").arg(cobId);
}

// 0xE000 / 32 = 1792 empty records (57344 bytes) plus 140 zero bytes give the 57484 bytes of bank
// 2.
QByteArray Empty_Bank2() { return Repeat(Empty_Table_Record(), 0xE000 / 32) + QByteArray(140, '\0'); }

qx::image::Image_Banks Banks_Of(const Project &project)
{
    // A failed build is only logged, and its banks are still returned, so the byte comparisons
    // report the failure.
    const auto built = qx::image::Build_Images(project.path());
    if (!built.ok()) qWarning() << built.error.message;
    return built.banks;
}

// The six row counts, bank 1 offsets 172 to 195.
QByteArray Counts(const qx::image::Image_Banks &banks) { return banks.bank1.mid(172, 24); }

} // namespace

// The tables' regions start at 0x0000 (SDO server read), 0x4000 (server write), 0x8000 (client
// read), 0xA000 (client write), 0xC000 (receive PDO) and 0xD000 (transmit PDO), and the counts
// follow the same order.
class TestCANopenTables : public QObject {
    Q_OBJECT
private slots:
    void empty_configuration()
    {
        Project project;
        const auto banks = Banks_Of(project);
        // An empty folder still builds a full-size bank 2, made only of empty records and the zero
        // tail.
        QCOMPARE(banks.bank2.size(), 57484);
        QX_COMPARE_BYTES(banks.bank2, Empty_Bank2());
        QX_COMPARE_BYTES(Counts(banks), QByteArray(24, '\0'));
    }

    // One row in one table: the slot it lands in and the six counts.
    void one_row_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("record"); // "offset: bytes" in bank 2
        QTest::addColumn<QString>("counts");
        // COB-ID 0x181 is little-endian 81 01 at byte 0, and TimeOut 1000 is E8 03 at byte 8.
        const QString receive = "0xC000: 81 01 00 00 00 00 00 00 E8 03 00 00 0A 00 0B 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00";
        // The fifth little-endian count is the receive PDO count, here 1.
        const QString receiveCount = "00000000 00000000 00000000 00000000 01000000 00000000";
        QTest::newRow("receive PDO, B3 empty with Dimension 2")
            << "PDO_CANopen.xml" << PDO_File({Receive_Row("0x181")}) << receive << receiveCount;
        // 385 is 0x181 in decimal, "$181" is hex with a $ prefix, and &#36; is "$", so these rows
        // give the same record.
        QTest::newRow("COB-ID 385") << "PDO_CANopen.xml" << PDO_File({Receive_Row("385")}) << receive << receiveCount;
        QTest::newRow("COB-ID $181") << "PDO_CANopen.xml" << PDO_File({Receive_Row("$181")}) << receive << receiveCount;
        QTest::newRow("COB-ID with a tab and a character reference")
            << "PDO_CANopen.xml" << PDO_File({Receive_Row("\t&#36;181")}) << receive << receiveCount;
        // 0x100000181 keeps 0x181, and 4294968296 = 2^32 + 1000 keeps 1000.
        QTest::newRow("64-bit COB-ID and TimeOut keep their low bits")
            << "PDO_CANopen.xml"
            << PDO_File({QString(R"(COB-ID="0x100000181" Dimension="2" Address_B1="10" Address_B2="11" TimeOut="4294968296")")})
            << receive << receiveCount;
        // Send_Time 100 is 64 at byte 8, and B8 1499 is DB 05; byte 28 holds Dimension 8 and byte
        // 29 holds 03 for On_Change "Y".
        QTest::newRow("transmit PDO, On_Change Y, Dimension 8")
            << "PDO_CANopen.xml"
            << PDO_File({}, {R"(COB-ID="0x7FF" Dimension="8" Address_B1="0" Address_B2="1" Address_B3="2" Address_B4="3" Address_B5="4" Address_B6="5" Address_B7="6" Address_B8="1499" Send_Time="100" On_Change="Y" Mnemonic="m")"})
            << "0xD000: FF 07 00 00 00 00 00 00 64 00 00 00 00 00 01 00 02 00 03 00 04 00 05 00 06 00 DB 05 08 03 00 00"
            << "00000000 00000000 00000000 00000000 00000000 01000000";
        // "N", empty and lowercase "y" all give 01 at byte 29, so only an exact "Y" sets 03.
        for (const char *onChange : {"N", "", "y"}) {
            QTest::addRow("transmit PDO, On_Change \"%s\"", onChange)
                << "PDO_CANopen.xml"
                << PDO_File({}, {QString(R"(COB-ID="1" Dimension="1" Address_B1="3" Send_Time="0" On_Change="%1")").arg(onChange)})
                << "0xD000: 01 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 01 00 00"
                << "00000000 00000000 00000000 00000000 00000000 01000000";
        }
        QTest::newRow("transmit PDO, On_Change Y as a character reference")
            << "PDO_CANopen.xml"
            << PDO_File({}, {"COB-ID=\"1\" Dimension=\"1\" Address_B1=\"3\" Send_Time=\"0\" On_Change=\"&#89;\""})
            << "0xD000: 01 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 03 00 00"
            << "00000000 00000000 00000000 00000000 00000000 01000000";
        QTest::newRow("SDO server write")
            << "SDO_Server_CANopen.xml"
            << SDO_Server_File({}, {R"(Index="0x2000" SubIndex="1" NByte="2" Address_B1="5" Address_B2="6" Address_B3="" Address_B4="" Mnemonic="x")"})
            << "0x4000: 00 00 00 00 00 20 01 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 06 00 00 00 00 00 02 01 00 00"
            << "00000000 01000000 00000000 00000000 00000000 00000000";
        // With NByte 3, only B1 and B2 are written; B3 and the unparsable B4 are left at zero.
        QTest::newRow("SDO server read, NByte 3 takes B1 and B2")
            << "SDO_Server_CANopen.xml"
            << SDO_Server_File({R"(Index="0x2001" SubIndex="0" NByte="3" Address_B1="1" Address_B2="2" Address_B3="3" Address_B4="junk")"})
            << "0x0000: 00 00 00 00 01 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 02 00 00 00 00 00 03 00 00 00"
            << "01000000 00000000 00000000 00000000 00000000 00000000";
        // Expects the same bytes as the next row, so the attribute order in the file does not
        // matter.
        QTest::newRow("SDO server read, attributes in another order")
            << "SDO_Server_CANopen.xml"
            << SDO_Server_File({R"(Address_B4="4" Mnemonic="m" NByte="4" Address_B2="2" SubIndex="255" Address_B1="1" Index="0x5FFF" Address_B3="3")"})
            << "0x0000: 00 00 00 00 FF 5F FF 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 02 00 03 00 04 00 04 00 00 00"
            << "01000000 00000000 00000000 00000000 00000000 00000000";
        QTest::newRow("SDO server read, NByte 4")
            << "SDO_Server_CANopen.xml"
            << SDO_Server_File({R"(Index="0x5FFF" SubIndex="255" NByte="4" Address_B1="1" Address_B2="2" Address_B3="3" Address_B4="4")"})
            << "0x0000: 00 00 00 00 FF 5F FF 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 02 00 03 00 04 00 04 00 00 00"
            << "01000000 00000000 00000000 00000000 00000000 00000000";
        // Device_ID 5 is byte 7, and Poll_Time 100000 = 0x0186A0 is A0 86 01 at byte 8.
        QTest::newRow("SDO client read")
            << "SDO_Client_CANopen.xml"
            << SDO_Client_File({R"(Device_ID="5" Index="0x6041" SubIndex="0" NByte="2" Poll_Time="100000" Address_B1="10" Address_B2="11" Address_B3="" Address_B4="" Mnemonic="")"})
            << "0x8000: 00 00 00 00 41 60 00 05 A0 86 01 00 00 00 00 00 00 00 00 00 0A 00 0B 00 00 00 00 00 02 00 00 00"
            << "00000000 00000000 01000000 00000000 00000000 00000000";
        QTest::newRow("SDO client write, On_Change Y")
            << "SDO_Client_CANopen.xml"
            << SDO_Client_File({}, {R"(Device_ID="127" Index="0x1017" SubIndex="0" NByte="1" Poll_Time="0" On_Change="Y" Address_B1="7")"})
            << "0xA000: 00 00 00 00 17 10 00 7F 00 00 00 00 00 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00 01 03 00 00"
            << "00000000 00000000 00000000 01000000 00000000 00000000";
        QTest::newRow("SDO client write, On_Change N")
            << "SDO_Client_CANopen.xml"
            << SDO_Client_File({}, {R"(Device_ID="127" Index="0x1017" SubIndex="0" NByte="1" Poll_Time="0" On_Change="N" Address_B1="7")"})
            << "0xA000: 00 00 00 00 17 10 00 7F 00 00 00 00 00 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00 01 01 00 00"
            << "00000000 00000000 00000000 01000000 00000000 00000000";
    }

    void one_row()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, record);
        QFETCH(QString, counts);
        Project project;
        project.write(file, content);
        const auto banks = Banks_Of(project);
        // The expected bank 2 is the empty bank with just the one record overwritten, so any stray
        // byte elsewhere fails.
        QX_COMPARE_BYTES(banks.bank2, Patched(Empty_Bank2(), record));
        QX_COMPARE_BYTES(Counts(banks), Hex(counts));
    }

    // The checksum covers the counts, so it must come after them.
    void checksum_counts_the_rows()
    {
        Project project;
        project.write("PDO_CANopen.xml", PDO_File({Receive_Row("0x181")}));
        // 0x118B is 4491.
        QCOMPARE(Banks_Of(project).bank1.mid(2044), Hex("8B 11 00 00")); // 4490 + 1
    }

    void rows_keep_file_order_and_counts()
    {
        Project project;
        // The Index is written in decimal (8192 + i), yet the record holds it as 0x2000 + i, so
        // decimal indices are accepted.
        auto server = [](int i) { return QString(R"(Index="%1" SubIndex="0" NByte="1" Address_B1="%1")").arg(0x2000 + i); };
        project.write("SDO_Server_CANopen.xml", SDO_Server_File({server(0), server(1), server(2)}, {server(3), server(4)}));
        project.write("PDO_CANopen.xml", PDO_File({Receive_Row("1"), Receive_Row("2")}, {}));
        const auto banks = Banks_Of(project);
        QX_COMPARE_BYTES(Counts(banks), Hex("03000000 02000000 00000000 00000000 02000000 00000000"));
        // Record n of a table starts at its region plus n * 32: 0x0040 is read record 2 (0x2002),
        // 0x0060 is the unused record 3, 0x4020 is write record 1 (0x2004), and 0xC020 is receive
        // record 1 (COB-ID 2).
        QCOMPARE(banks.bank2.mid(0x0000 + 4, 2), Hex("00 20"));
        QCOMPARE(banks.bank2.mid(0x0040 + 4, 2), Hex("02 20"));
        QCOMPARE(banks.bank2.mid(0x0060, 32), Empty_Table_Record());
        QCOMPARE(banks.bank2.mid(0x4020 + 4, 2), Hex("04 20"));
        QCOMPARE(banks.bank2.mid(0xC020, 1), Hex("02"));
    }

    // Hand-edited files may exceed the editors' rows, but not the slots.
    void full_tables()
    {
        Project project;
        QStringList server, receive, transmit;
        // 512 rows fill each SDO server region and 128 rows fill each PDO region exactly, so the
        // counts reach 0x200 and 0x80, while the size and the zero tail show nothing spills past
        // 0xE000.
        for (int i = 0; i < 512; ++i) server << R"(Index="0x2000" SubIndex="1" NByte="1" Address_B1="1")";
        for (int i = 0; i < 128; ++i) receive << Receive_Row("0x181");
        for (int i = 0; i < 128; ++i) transmit << Transmit_Row("0x181");
        project.write("SDO_Server_CANopen.xml", SDO_Server_File(server, server));
        project.write("PDO_CANopen.xml", PDO_File(receive, transmit));
        const auto banks = Banks_Of(project);
        QCOMPARE(banks.bank2.size(), 57484);
        QX_COMPARE_BYTES(Counts(banks), Hex("00020000 00020000 00000000 00000000 80000000 80000000"));
        QCOMPARE(banks.bank2.mid(0xE000), QByteArray(140, '\0'));
    }

    void build_depends_on_its_files_only()
    {
        Project a, b;
        a.write("ParGen.xml", ParGen_File("<Ethernet_IP4>77</Ethernet_IP4><Eth_Conn_Device_Name>first</Eth_Conn_Device_Name>"));
        a.write("PDO_CANopen.xml", PDO_File({Receive_Row("1"), Receive_Row("2")}, {Transmit_Row("3")}));
        a.write("SDO_Server_CANopen.xml", SDO_Server_File({R"(Index="0x2000" SubIndex="1" NByte="1" Address_B1="1")"}));
        b.write("PDO_CANopen.xml", PDO_File({Receive_Row("9")}));
        // b is built, then a with different files, then b again; identical banks show that no
        // state carries over between builds.
        const auto bAlone = Banks_Of(b);
        Banks_Of(a);
        const auto bAfterA = Banks_Of(b);
        QX_COMPARE_BYTES(bAfterA.bank1, bAlone.bank1);
        QX_COMPARE_BYTES(bAfterA.bank2, bAlone.bank2);
    }
};

// No widgets are used, so the test needs no GUI application.
QTEST_GUILESS_MAIN(TestCANopenTables)
#include "tst_canopen_tables.moc"
