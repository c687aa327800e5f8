// The EtherCAT region of bank 2, byte by byte, from EtherCAT_Master.xml.
#include "FileBytes.h"
#include "EtherCATRegionWalker.h"
#include "ImageTestSupport.h"
#include "image/EtherCATRegion.h"
#include "image/USaveBincc.h"

using namespace qx::test;
using qx::image::Build_Images;

namespace {

// Byte offset in bank 1 where the build stores the number of enabled slaves, as a little-endian
// 32-bit value that the tests read with U32_At.
constexpr int Slave_Count_Offset = 1640;

QString Fixture(const char *name) { return QStringLiteral(QX_FIXTURES "/ethercat_master/") + QLatin1String(name); }

// Each given text becomes the content of its own EtherCAT_Device element, in list order. An empty
// list gives a device list with no devices, which the build treats like a file where no slave is
// enabled.
QByteArray Master_File(const QStringList &slaves)
{
    QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EtherCAT_Master>\n  <EtherCAT_List_Devices>\n";
    for (const QString &slave : slaves) s += "    <EtherCAT_Device>" + slave.toUtf8() + "</EtherCAT_Device>\n";
    return s + "  </EtherCAT_List_Devices>\n</EtherCAT_Master>\n<!--SW_VERSION = 1.001-->\n";
}

// Puts the Enable text first, so the one slave is enabled and gets a record even when the rest of
// its content is odd or missing.
QByteArray Enabled_Slave(const QString &inside) { return Master_File({"<Enable>True</Enable>" + inside}); }

QString Element(const QString &name, const QString &text) { return QStringLiteral("<%1>%2</%1>").arg(name, text); }

// One input PD holding one entry, so type_codes and bit_length can read the entry back as
// inputs[0].entries[0].
QString One_Entry_Slave(const QString &entry)
{
    return "<ProcessData_List_Input><ProcessData_Input><Entry_List><Entry>" + entry
           + "</Entry></Entry_List></ProcessData_Input></ProcessData_List_Input>";
}

// The object's Enable of 1 makes it part of the region, so access_codes finds it as objects[0].
QString One_Object_Slave(const QString &object)
{
    return "<CoE><CoE_Object_List><CoE_Object><Enable>1</Enable>" + object + "</CoE_Object></CoE_Object_List></CoE>";
}

// Has no bounds check, so the caller must make sure that four bytes exist at offset.
quint32 U32_At(const QByteArray &bytes, int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); }

// The file must be written before Build_Images reads the project directory. Project owns that
// directory for the lifetime of the local.
qx::image::Image_Build_Result Build_Project(const Project &project, const QByteArray &masterFile)
{
    project.write("EtherCAT_Master.xml", masterFile);
    return Build_Images(project.path());
}

// The region as the build appends it to bank 2.
QByteArray Region_Of(const QByteArray &masterFile)
{
    Project project;
    const auto built = Build_Project(project, masterFile);
    // Bank 2 holds 0xE000 bytes before the region, so the region starts at offset 0xE000. On
    // failure, the error text is returned in place of the region so that the byte comparison fails
    // and shows the message.
    return built.ok() ? built.banks.bank2.mid(0xE000) : QByteArray("build failed: " + built.error.message.toUtf8());
}

Walked_Region Walk_File(const QByteArray &masterFile)
{
    Project project;
    const auto built = Build_Project(project, masterFile);
    if (!built.ok()) {
        Walked_Region failed;
        failed.error = built.error.message;
        return failed;
    }
    // Bank 1 is passed along because the walker needs the slave count stored there, at
    // Slave_Count_Offset.
    return Walk_EtherCAT_Region(built.banks.bank1, built.banks.bank2);
}

// Declares var_region and a reference var into it, both in the caller's scope, so one test can use
// the macro twice with different names. A failed walk or a slave count other than one stops the
// test before first() is reached.
#define QX_WALK_ONE_SLAVE(var, file)                                                                           \
    const Walked_Region var##_region = Walk_File(file);                                                        \
    QVERIFY2(var##_region.ok(), qPrintable(var##_region.problems()));                                          \
    QCOMPARE(var##_region.slaves.size(), 1);                                                                   \
    const Walked_Slave &var = var##_region.slaves.first()

// Slave k of three slaves without process data or CoE.
QString Plain_Slave(int k, const QString &enable)
{
    // The empty PD and mailbox elements give a slave without process data or CoE, so its record
    // has zero counts. The sub-record pointers of such a record all name the first byte after the
    // last record.
    return Element("Vendor_ID", QStringLiteral("0x%1").arg(k)) + Element("Enable", enable)
           + Element("Product_Code", QString::number(0x10 + k)) + Element("Revision_Number", "0")
           + Element("Node_Address", QString::number(1000 + k))
           + "<ProcessData_Conf/><Mailbox_Conf/><ProcessData_List_Input/><ProcessData_List_Output/>";
}

QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Record of such a slave whose (empty) sub-records are at address.
QByteArray Plain_Slave_Record(int k, quint32 address)
{
    // Field order is vendor k, product 0x10 + k, revision 0 and node address 1000 + k, then 72
    // zero bytes of sync managers, two zero PD counts, the two PD list pointers and 36 zero bytes
    // for CoE. That makes 16 + 72 + 16 + 36 = 140 bytes per record.
    return U32(k) + U32(0x10 + k) + U32(0) + U32(1000 + k) + QByteArray(72, '\0') + U32(0) + U32(0) + U32(address)
           + U32(address) + QByteArray(36, '\0');
}

} // namespace

class TestEtherCATRegion : public QObject {
    Q_OBJECT
private slots:
    void no_slave_enabled_data()
    {
        QTest::addColumn<QByteArray>("file");
        // An empty warning means the build must report no warning at all. Otherwise the single
        // warning must contain the text, which shows that only an exact "True" enables a slave.
        QTest::addColumn<QString>("warning"); // the configuration dialog would show these slaves enabled
        QTest::newRow("False") << Master_File({Plain_Slave(1, "False")}) << "";
        QTest::newRow("lower-case true") << Master_File({Plain_Slave(1, "true")}) << "Enable is \"true\"";
        QTest::newRow("True with a blank") << Master_File({Plain_Slave(1, "True ")}) << "Enable is \"True \"";
        QTest::newRow("no Enable") << Master_File({"<Vendor_ID>1</Vendor_ID>"}) << "slave 1 (): Enable is \"\"";
        QTest::newRow("empty slave list") << Master_File({}) << "";
    }

    // Unlike a missing file, which gives one record of zeros, nothing at all.
    void no_slave_enabled()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, warning);
        Project project;
        const auto built = Build_Project(project, file);
        QVERIFY2(built.ok(), qPrintable(built.error.message));
        QCOMPARE(built.warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) QVERIFY2(built.warnings[0].contains(warning), qPrintable(built.warnings[0]));
        // With no enabled slave, bank 2 stays at the 0xE000 bytes in front of the region, and the
        // count in bank 1 is zero.
        QCOMPARE(built.banks.bank2.size(), 0xE000);
        QCOMPARE(U32_At(built.banks.bank1, Slave_Count_Offset), 0u);
    }

    void middle_slave_disabled()
    {
        Project project;
        // Slave 2 is dropped. Slave 3 counts because the comment inside its Enable is skipped and
        // "Tr" and "ue" are joined. That gives two records of 140 bytes, 280 = 0x118 bytes in all,
        // so the empty sub-records point to 0x8E000 + 0x118 = 0x8E118.
        const auto built =
            Build_Project(project, Master_File({Plain_Slave(1, "True"), Plain_Slave(2, "False"),
                                                Plain_Slave(3, "Tr<!-- hand-edited -->ue")})); // read whole
        QVERIFY2(built.ok(), qPrintable(built.error.message));
        QCOMPARE(U32_At(built.banks.bank1, Slave_Count_Offset), 2u);
        // Both slaves' (empty) sub-records start after the two records.
        QX_COMPARE_BYTES(built.banks.bank2.mid(0xE000),
                         Plain_Slave_Record(1, 0x8E118) + Plain_Slave_Record(3, 0x8E118));
    }

    void one_slave_with_two_pdos()
    {
        Project project;
        const auto built = Build_Project(project, qx::test::File_Bytes(Fixture("one_slave_two_pdos.xml")));
        QVERIFY2(built.ok(), qPrintable(built.error.message));
        // The region is 0xD0 = 208 bytes: the 140-byte record, a 16-byte input PD, two 12-byte
        // entries, a 16-byte output PD and one 12-byte entry. Each sub-record follows the one
        // before it, for example the output PD at 0x8E09C + 24 = 0x8E0B4.
        QCOMPARE(built.banks.bank2.size(), 0xE0D0);
        QCOMPARE(U32_At(built.banks.bank1, Slave_Count_Offset), 1u);
        const QByteArray expected = Hex(
            // slave record at 0x8E000: identity
            "02000000 5230D204 00001100 E9030000"
            // process data sync managers: #x1180, #x1100, sizes, default sizes 4 and 1, control, enable
            "80110000 00110000 00000000 00000000 00000000 00000000 04000000 01000000 20 64 01 01"
            // mailbox sync managers
            "80100000 00100000 00000000 00000000 00000000 00000000 80000000 80000000 22 26 01 01"
            // one input and one output PD, at 0x8E08C and 0x8E0B4
            "01000000 01000000 8CE00800 B4E00800"
            // no CoE
            "000000000000000000 000000 00000000 00000000 00000000 00000000 00000000 00000000"
            // input PD: fixed, not a slot, mandatory, alignment 2, index 0x1A00, 2 entries at 0x8E09C
            "01 00 01 02 0000 001A 02000000 9CE00800"
            // 0x6000:1 BOOL 1 bit at byte 10 bit 3; 0x6010:2 UINT 16 bits at byte 12
            "0060 01 01 0100 0A00 03 000000"
            "1060 02 06 1000 0C00 00 000000"
            // output PD: index 0x1600, 1 entry at 0x8E0C4
            "00 00 00 02 0000 0016 01000000 C4E00800"
            // 0x7000:1 USINT 8 bits at byte 20
            "0070 01 05 0800 1400 00 000000");
        QX_COMPARE_BYTES(built.banks.bank2.mid(0xE000), expected);
    }

    void coe_slave()
    {
        // The addresses follow from the sizes. The EDS name starts at 0x8E08C, right after the
        // 140-byte record, and takes 1 byte. The three 28-byte objects then end at 0x8E08D + 84 =
        // 0x8E0E1. After them come four 12-byte init commands, so the command data starts at
        // 0x8E0E1 + 48 = 0x8E111.
        const QByteArray expected = Hex(
            "9A000000 24090300 01000100 EA030000"
            // no process data sync managers
            "000000000000000000000000000000000000000000000000000000000000000000000000"
            // mailbox: 4224, #X1000, default sizes #x80 and 128
            "80100000 00100000 00000000 00000000 00000000 00000000 80000000 80000000 22 26 01 01"
            // no PDs: both lists at the first byte after the record
            "00000000 00000000 8CE00800 8CE00800"
            // true, "TRUE ", 1, 0, false, 2, empty, " True", empty
            "01 01 01 00 00 02 00 01 00 000000"
            // EDS name at 0x8E08C, 1 DS402 channel, 3 objects at 0x8E08D, 4 init commands at 0x8E0E1
            "8CE00800 01000000 03000000 8DE00800 04000000 E1E00800"
            // empty EDS file name: its zero byte only
            "00"
            // 0x6041:0 ro, 16 bits, read to byte 100 every 50
            "4160 00 02 10000000 00000000 6400 0000 00 00 00 00 32000000 00000000"
            // (0x6061 is not enabled) 0x6040:0 RW, #x10 bits at 16, written from byte 200 bit 3 on change and timer
            "4060 00 03 10000000 10000000 0000 C800 00 03 05 00 00000000 E8030000"
            // 0x1C12:1 " wo ", written from byte 300 bit 7 on command
            "121C 01 01 10000000 00000000 0000 2C01 00 07 02 00 00000000 00000000"
            // init commands and their data at 0x8E111, 0x8E112, 0x8E114, 0x8E116
            "121C 00 00 01000000 11E10800"
            "121C 01 00 02000000 12E10800"
            "0080 11 00 02000000 14E10800"
            "131C 00 00 00000000 16E10800"
            // "A", "123", "0A1B", ""
            "0A 0123 0A1B");
        QX_COMPARE_BYTES(Region_Of(qx::test::File_Bytes(Fixture("coe_slave.xml"))), expected);
    }

    // A hand-edited file that lacks what the editor always writes.
    void missing_elements_take_defaults()
    {
        const QByteArray file = Enabled_Slave(
            "<ProcessData_List_Input><ProcessData_Input/></ProcessData_List_Input>"
            "<ProcessData_List_Output><ProcessData_Output><Entry_List><Entry/></Entry_List></ProcessData_Output>"
            "</ProcessData_List_Output>"
            "<CoE><CoE_Object_List><CoE_Object><Enable>1</Enable></CoE_Object></CoE_Object_List>"
            "<InitCmd_List><InitCmd/></InitCmd_List></CoE>");
        // Missing identity fields become 0xFFFFFFFF, and a missing entry gets the default bit
        // length 8 and type 1. An object without Access gets code 3. The empty init command still
        // points its data at 0x8E0E1, where zero bytes of data follow.
        const QByteArray expected =
            Hex("FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF") + QByteArray(72, '\0')
            + Hex("01000000 01000000 8CE00800 9CE00800"
                  "000000000000000000 000000 B8E00800 00000000 01000000 B9E00800 01000000 D5E00800"
                  // input PD without entries, output PD with one default entry
                  "00000000 0000 0000 00000000 9CE00800"
                  "00000000 0000 0000 01000000 ACE00800"
                  "0000 00 01 0800 0000 00 000000"
                  // empty EDS name, an object with access 3, a command without data
                  "00"
                  "0000 00 03 00000000 00000000 0000 0000 00 00 00 00 00000000 00000000"
                  "0000 00 00 00000000 E1E00800");
        QX_COMPARE_BYTES(Region_Of(file), expected);
    }

    void type_codes_data()
    {
        QTest::addColumn<QString>("datatype");
        QTest::addColumn<int>("code");
        const char *names[] = {"BIT", "SINT", "INT", "DINT", "USINT", "UINT", "UDINT", "FLOAT32", "STRING"};
        // The names are listed in code order, so code c names names[c - 1]: BIT is 1 and STRING is
        // 9.
        for (int code = 1; code <= 9; ++code) QTest::newRow(names[code - 1]) << names[code - 1] << code;
        // The matching ignores case but not blanks. Unknown names, names with a suffix, names with
        // a leading blank and an empty name all fall back to code 1.
        QTest::newRow("Udint") << "Udint" << 7;
        QTest::newRow("real") << "real" << 1;
        QTest::newRow("BOOL") << "BOOL" << 1;
        QTest::newRow("STRING(8)") << "STRING(8)" << 1;
        QTest::newRow("blank before") << " UINT" << 1;
        QTest::newRow("empty") << "" << 1;
    }

    void type_codes()
    {
        QFETCH(QString, datatype);
        QFETCH(int, code);
        QX_WALK_ONE_SLAVE(slave, Enabled_Slave(One_Entry_Slave(Element("Datatype", datatype))));
        QCOMPARE(slave.inputs.value(0).entries.value(0).type, code);
    }

    void bit_length_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bits");
        QTest::newRow("16") << "16" << 16;
        QTest::newRow("empty") << "" << 8;
        QTest::newRow("not a number") << "n/a" << 8;
        // "#x" is not taken as a hex mark here, while a bare "x" prefix is read as hex: x10 gives
        // 16. Only the low 16 bits are stored, so 65537 = 0x10001 becomes 1. Text that is not a
        // number gives the default 8.
        QTest::newRow("hex mark is not read") << "#x10" << 8;
        QTest::newRow("x prefix") << "x10" << 16;
        QTest::newRow("low 16 bits kept") << "65537" << 1;
    }

    void bit_length()
    {
        QFETCH(QString, text);
        QFETCH(int, bits);
        QX_WALK_ONE_SLAVE(slave, Enabled_Slave(One_Entry_Slave(Element("Bit_Len", text))));
        QCOMPARE(slave.inputs.value(0).entries.value(0).bit_length, bits);
    }

    void access_codes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("ro") << "ro" << 2;
        QTest::newRow("RO") << "RO" << 2;
        QTest::newRow("RW") << "RW" << 3;
        QTest::newRow("WO") << "WO" << 1;
        // Access texts are trimmed and compared without case. Empty or unknown texts get code 3,
        // the same as RW.
        QTest::newRow("blanks around wo") << "  wo " << 1;
        QTest::newRow("empty") << "" << 3;
        QTest::newRow("other") << "R" << 3;
    }

    void access_codes()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QX_WALK_ONE_SLAVE(slave, Enabled_Slave(One_Object_Slave(Element("Access", text))));
        QCOMPARE(slave.objects.value(0).access, code);
    }

    // Sync-manager fields read ESI texts; identity fields are already hex-fixed.
    void number_texts_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("value");
        QTest::newRow("#x1000") << "Start_Address_In" << "#x1000" << 4096u;
        QTest::newRow("#X1000") << "Start_Address_In" << "#X1000" << 4096u;
        QTest::newRow("4096") << "Start_Address_In" << "4096" << 4096u;
        // Sync-manager fields accept "#x", "#X" or plain decimal, and give 0 for a bad digit or
        // for empty text. Vendor_ID takes a "0x" prefix, and for anything it cannot read, "#x2"
        // included, it gives 0xFFFFFFFF. The text of comments and CDATA sections is joined, so
        // "1", "1" and "7" are read as 117.
        QTest::newRow("bad hex digit") << "Start_Address_In" << "#x10G0" << 0u;
        QTest::newRow("empty sync manager field") << "Start_Address_In" << "" << 0u;
        QTest::newRow("Vendor_ID") << "Vendor_ID" << "0x00000002" << 2u;
        QTest::newRow("Vendor_ID not a number") << "Vendor_ID" << "Acme" << 0xFFFFFFFFu;
        QTest::newRow("Vendor_ID is not hex-marked") << "Vendor_ID" << "#x2" << 0xFFFFFFFFu;
        QTest::newRow("split by a comment and CDATA") << "Vendor_ID" << "1<!-- x -->1<![CDATA[7]]>" << 117u;
    }

    void number_texts()
    {
        QFETCH(QString, element);
        QFETCH(QString, text);
        QFETCH(quint32, value);
        // Start_Address_In must sit inside ProcessData_Conf, while Vendor_ID sits directly in the
        // slave, so the element name picks both where it goes and which field is compared.
        const bool sm = element.startsWith("Start");
        const QString inside = sm ? Element("ProcessData_Conf", Element(element, text)) : Element(element, text);
        QX_WALK_ONE_SLAVE(slave, Enabled_Slave(inside));
        QCOMPARE(sm ? slave.pd_conf.start_address_in : slave.vendor_id, value);
    }

    void coe_flags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("true") << "true" << 1;
        QTest::newRow("TRUE with a blank") << "TRUE " << 1;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("false") << "false" << 0;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("empty") << "" << 0;
    }

    void coe_flags()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        // The same text feeds both flags and the channel count. Booleans are trimmed and compared
        // without case, while numbers keep their value: "2" gives 2, and empty text gives 0.
        QX_WALK_ONE_SLAVE(slave, Enabled_Slave(Element("CoE", Element("SdoInfo", text) + Element("TimeDistribution", text)
                                                              + Element("DS402Channels", text))));
        QCOMPARE(slave.coe_flags[0], value);
        QCOMPARE(slave.coe_flags[8], value);
        QCOMPARE(slave.ds402_channels, quint32(value));
    }

    void init_command_bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("A") << "A" << Hex("0A");
        QTest::newRow("123") << "123" << Hex("0123");
        QTest::newRow("0102") << "0102" << Hex("0102");
        QTest::newRow("lower case") << "0a1b" << Hex("0A1B");
        QTest::newRow("empty") << "" << QByteArray();
        // The hex text is padded on the left to an even length and read in pairs, and a pair that
        // is not hex gives 0. For example, "1G2" becomes "01G2", which gives 01 00, and "1 23"
        // splits into "1 " and "23", which gives 00 23. Blanks are not removed, so "  " is one bad
        // pair.
        QTest::newRow("bad pair gives 0") << "1G2" << Hex("0100");
        QTest::newRow("blank in a pair") << "1 23" << Hex("0023");
        QTest::newRow("blanks only") << "  " << Hex("00");
    }

    void init_command_bytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QX_WALK_ONE_SLAVE(slave, Enabled_Slave("<CoE><InitCmd_List><InitCmd>" + Element("Data", text)
                                               + "</InitCmd></InitCmd_List></CoE>"));
        QCOMPARE(slave.init_commands.value(0).data, bytes);
    }

    void eds_file_name_is_trimmed_and_ends_with_zero()
    {
        const QByteArray region = Region_Of(Enabled_Slave("<CoE><EdsFile> drive.eds </EdsFile></CoE>"));
        // Offset 116 of the record holds the EDS name pointer, and offset 128 holds the object
        // list pointer. The name is stored trimmed and ends with a zero byte, which makes 10
        // bytes.
        QCOMPARE(U32_At(region, 116), 0x8E08Cu);
        QCOMPARE(region.mid(140), QByteArray("drive.eds", 10));
        QCOMPARE(U32_At(region, 128), 0x8E08Cu + 10); // objects follow at an odd address
    }

    void stops_on_malformed_xml()
    {
        Project project;
        const auto built = Build_Project(project, "<EtherCAT_Master>\n<EtherCAT_List_Devices>\n<EtherCAT_Device>\n"
                                                  "</EtherCAT_List_Devices>\n</EtherCAT_Master>\n");
        QVERIFY(!built.ok());
        QCOMPARE(built.error.file, project.file("EtherCAT_Master.xml"));
        QVERIFY2(built.error.message.startsWith(QDir::toNativeSeparators(project.file("EtherCAT_Master.xml"))
                                                + ": not well-formed XML: "),
                 qPrintable(built.error.message));
        QVERIFY2(built.error.message.endsWith(" at line 4"), qPrintable(built.error.message));
        QVERIFY(built.banks.bank1.isEmpty() && built.banks.bank2.isEmpty());
    }

    // 0x72000 bytes are left for the region after the tables.
    void region_limit_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error"); // empty: builds
        const QString slave = "<EtherCAT_Device><Enable>True</Enable></EtherCAT_Device>";
        // 3400 records of 140 bytes need 476000 bytes, which is more than the 466944 (0x72000)
        // bytes left.
        QTest::newRow("3400 slave records") << QByteArray("<EtherCAT_Master><EtherCAT_List_Devices>" + slave.repeated(3400).toUtf8()
                                                          + "</EtherCAT_List_Devices></EtherCAT_Master>")
                                            << "it needs at least 476000 bytes for 3400 enabled slaves";
        QTest::newRow("init data of one slave")
            << Enabled_Slave("<Device_Name>Big</Device_Name><CoE><InitCmd_List><InitCmd><Data>" + QString(0xE4000, u'F')
                             + "</Data></InitCmd></InitCmd_List></CoE>")
            << "it needs at least 467097 bytes for enabled slave 1 (\"Big\")";
        // A slave record and an EDS file name text with its zero byte.
        const int fits = 0x72000 - 140 - 1;
        // fits = 466944 - 141 = 466803 characters fill the region exactly, and one more character
        // needs 466945 bytes.
        QTest::newRow("exactly full") << Enabled_Slave(Element("CoE", Element("EdsFile", QString(fits, u'e')))) << "";
        QTest::newRow("one byte too many")
            << Enabled_Slave(Element("CoE", Element("EdsFile", QString(fits + 1, u'e'))))
            << "it needs at least 466945 bytes for enabled slave 1";
    }

    void region_limit()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        Project project;
        const auto built = Build_Project(project, file);
        if (error.isEmpty()) {
            QVERIFY2(built.ok(), qPrintable(built.error.message));
            // A full region takes bank 2 to 0xE000 + 0x72000 = 0x80000 bytes.
            QCOMPARE(built.banks.bank2.size(), 0x80000);
            return;
        }
        QVERIFY(!built.ok());
        QCOMPARE(built.error.file, project.file("EtherCAT_Master.xml"));
        QVERIFY2(built.error.message.contains(": the EtherCAT region does not fit in bank 2: " + error),
                 qPrintable(built.error.message));
        QVERIFY2(built.error.message.endsWith("but only 466944 (0x72000) are left after the tables"),
                 qPrintable(built.error.message));
    }

    void walker_reads_back_the_slave()
    {
        QX_WALK_ONE_SLAVE(slave, qx::test::File_Bytes(Fixture("one_slave_two_pdos.xml")));
        QCOMPARE(slave.address, 0x8E000u);
        QCOMPARE(slave.product_code, 0x04D23052u);
        QCOMPARE(slave.mailbox_conf.def_size_in, 128u);
        QVERIFY(!slave.has_coe);
        QCOMPARE(slave.inputs.size(), 1);
        QCOMPARE(slave.inputs[0].index, 0x1A00);
        QCOMPARE(slave.inputs[0].entries,
                 (QList<Walked_Entry>{{0x6000, 1, 1, 1, 10, 3}, {0x6010, 2, 6, 16, 12, 0}}));
        QCOMPARE(slave.outputs.size(), 1);
        QCOMPARE(slave.outputs[0].entries, (QList<Walked_Entry>{{0x7000, 1, 5, 8, 20, 0}}));

        QX_WALK_ONE_SLAVE(drive, qx::test::File_Bytes(Fixture("coe_slave.xml")));
        QVERIFY(drive.has_coe);
        QCOMPARE(drive.eds_file, QByteArray());
        QCOMPARE(drive.objects.size(), 3);
        QCOMPARE(drive.objects[1].options_write, 5);
        QCOMPARE(drive.init_commands.size(), 4);
        QCOMPARE(drive.init_commands[1].data, Hex("0123"));
    }

    void walker_reports_a_broken_region_data()
    {
        QTest::addColumn<QString>("patch"); // over the one-slave region, offsets from its start
        QTest::addColumn<QString>("problem");
        // The patch offsets count from the region start. 152 is the entry pointer of the input PD
        // at 140 + 12, and 100 is the output PD list pointer in the record. 145 is a byte inside
        // the input PD, and 148 is its entry count, which lowered to 1 leaves the second 12-byte
        // entry unread.
        QTest::newRow("entry address outside bank 2") << "152: 00001000" << "entry records at 0x100000";
        QTest::newRow("output PDs over the input PD") << "100: 8CE00800" << "records overlap at 0x8e08c";
        QTest::newRow("spare byte set") << "145: 01" << "spare byte at 0x8e091 is not 0";
        QTest::newRow("one entry less") << "148: 01000000" << "bytes 0x8e0a8..0x8e0b3 are not reached";
    }

    void walker_reports_a_broken_region()
    {
        QFETCH(QString, patch);
        QFETCH(QString, problem);
        Project project;
        const auto built = Build_Project(project, qx::test::File_Bytes(Fixture("one_slave_two_pdos.xml")));
        QVERIFY(built.ok());
        const QByteArray region = Patched(built.banks.bank2.mid(0xE000), patch);
        // Bank 2 is rebuilt from its untouched first 0xE000 bytes followed by the patched region.
        // The walker is given 1 where Walk_File passes bank 1.
        const Walked_Region walked = Walk_EtherCAT_Region(built.banks.bank2.left(0xE000) + region, 1);
        QVERIFY(!walked.ok());
        QVERIFY2(walked.problems().contains(problem), qPrintable(walked.problems()));
    }
};

QTEST_GUILESS_MAIN(TestEtherCATRegion)
#include "tst_ethercat_region.moc"
