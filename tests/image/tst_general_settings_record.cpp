// Bank 1, the general settings record, from ParGen.xml.
#include "ImageTestSupport.h"
#include "image/USaveBincc.h"

using namespace qx::test;

namespace {

// Patch text in the form "offset: bytes", with "|" between parts. It lists the nonzero bytes that
// bank 1 has for a project without ParGen.xml, as new_configuration_gets_initial_record checks.
const char *Initial_Record = "0: 90 D0 03 00 90 D0 03 00 | 12: 80 25 00 00"
                             "| 40: C0 A8 02 CD FF FF FF 00 FF FF FF FF 10 27 11 27 11 27"
                             "| 224: 00 00 08 00 00 40 08 00 00 80 08 00 00 A0 08 00 00 C0 08 00 00 D0 08 00"
                             "| 436: 08 08 08 08 08 08 08 08 | 1636: 00 E0 08 00";

// A ParGen.xml without elements: the build's own defaults, and the version text.
const char *Build_Defaults = "0: 40 42 0F 00 | 40: C0 A8 00 0A | 156: 01 00 00 00 | 164: 10 27 00 00 10 27 00 00"
                             "| 1644: 31 2E 30 30 31 00 00 00";

// Bank 1 is 2048 bytes, with a checksum at offset 2044. The checksum is the sum of the bytes
// before it: the initial record's bytes add up to 4490 = 0x118A.
QByteArray Initial_Bank1(const char *checksum) { return Patched(QByteArray(2048, '\0'), QString::fromLatin1(Initial_Record) + "|2044:" + checksum); }

QByteArray Bank1_Of(const Project &project)
{
    const auto built = qx::image::Build_Images(project.path());
    // On a failed build the message is only logged, and the empty bank 1 makes the byte comparison
    // fail.
    if (!built.ok()) qWarning() << built.error.message;
    return built.banks.bank1;
}

} // namespace

class TestGeneralSettingsRecord : public QObject {
    Q_OBJECT
private slots:
    void new_configuration_gets_initial_record()
    {
        Project project;
        QX_COMPARE_BYTES(Bank1_Of(project), Initial_Bank1("8A 11 00 00")); // 4490
    }

    void dialog_defaults_record()
    {
        Project project;
        project.write("ParGen.xml", ParGen_File(
            "<Eth_Conn_Device_Name></Eth_Conn_Device_Name><Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable>"
            "<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi><Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>"
            "<Eth_Conn_Primary_DNS1>8</Eth_Conn_Primary_DNS1><Eth_Conn_Primary_DNS2>8</Eth_Conn_Primary_DNS2>"
            "<Eth_Conn_Primary_DNS3>8</Eth_Conn_Primary_DNS3><Eth_Conn_Primary_DNS4>8</Eth_Conn_Primary_DNS4>"
            "<Eth_Conn_Secondary_DNS1>8</Eth_Conn_Secondary_DNS1><Eth_Conn_Secondary_DNS2>8</Eth_Conn_Secondary_DNS2>"
            "<Eth_Conn_Secondary_DNS3>8</Eth_Conn_Secondary_DNS3><Eth_Conn_Secondary_DNS4>8</Eth_Conn_Secondary_DNS4>"
            "<CANopen_IDDev>1</CANopen_IDDev><CANopen_BAUDRATE>5</CANopen_BAUDRATE>"
            "<CANopen_Set_Operational>0</CANopen_Set_Operational><CANopen_Network_Start>0</CANopen_Network_Start>"
            "<CANopen_Delay>0</CANopen_Delay><CANopen_SDO_TimeOut>10000</CANopen_SDO_TimeOut>"
            "<Ethernet_IP1>192</Ethernet_IP1><Ethernet_IP2>168</Ethernet_IP2><Ethernet_IP3>0</Ethernet_IP3>"
            "<Ethernet_IP4>5</Ethernet_IP4><Ethernet_SM1>255</Ethernet_SM1><Ethernet_SM2>255</Ethernet_SM2>"
            "<Ethernet_SM3>255</Ethernet_SM3><Ethernet_SM4>0</Ethernet_SM4><Ethernet_GAT1>192</Ethernet_GAT1>"
            "<Ethernet_GAT2>168</Ethernet_GAT2><Ethernet_GAT3>0</Ethernet_GAT3><Ethernet_GAT4>1</Ethernet_GAT4>"
            "<Ethernet_EN_GAT>0</Ethernet_EN_GAT>"));
        // The checksum changes by the patched bytes. The IP bytes go from 567 to 365 (-202), the
        // node ID adds 1, the time-out at 168 adds 0x10 + 0x27 = 55, and the version text adds
        // 240. So 4490 + 94 = 4584.
        const QByteArray expected = Patched(Initial_Bank1("E8 11 00 00"), // 4584
                                            "40: C0 A8 00 05 | 156: 01 00 00 00 | 168: 10 27 00 00"
                                            "| 1644: 31 2E 30 30 31 00 00 00");
        QX_COMPARE_BYTES(Bank1_Of(project), expected);
    }

    // Each row: the elements of ParGen.xml, and the bytes that differ from a
    // file without elements. The checksum is left to the two cases above.
    void settings_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QString>("changes");
        const QString name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
        QTest::newRow("no elements: the build's defaults") << "" << "";
        QTest::newRow("gateway enabled")
            << "<Ethernet_EN_GAT>1</Ethernet_EN_GAT><Ethernet_GAT1>192</Ethernet_GAT1><Ethernet_GAT2>168</Ethernet_GAT2>"
               "<Ethernet_GAT3>0</Ethernet_GAT3><Ethernet_GAT4>1</Ethernet_GAT4>"
            << "48: C0 A8 00 01";
        // With the gateway enabled but no octets given, the build's default octets are written,
        // and they match the dialog's 192.168.0.1.
        QTest::newRow("gateway enabled, build's default octets") << "<Ethernet_EN_GAT>1</Ethernet_EN_GAT>" << "48: C0 A8 00 01";
        QTest::newRow("gateway disabled keeps FF whatever is typed")
            << "<Ethernet_EN_GAT>0</Ethernet_EN_GAT><Ethernet_GAT1>10</Ethernet_GAT1>" << "";
        QTest::newRow("DNS disabled ignores the octets")
            << "<Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS><Eth_Conn_Primary_DNS1>1</Eth_Conn_Primary_DNS1>"
               "<Eth_Conn_Secondary_DNS1>2</Eth_Conn_Secondary_DNS1>"
            << "";
        // The secondary server goes to offset 1340 and the primary to 1420, and both are written
        // only when DNS is enabled.
        QTest::newRow("DNS enabled: secondary below primary")
            << "<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>"
               "<Eth_Conn_Primary_DNS1>1</Eth_Conn_Primary_DNS1><Eth_Conn_Primary_DNS2>2</Eth_Conn_Primary_DNS2>"
               "<Eth_Conn_Primary_DNS3>3</Eth_Conn_Primary_DNS3><Eth_Conn_Primary_DNS4>4</Eth_Conn_Primary_DNS4>"
               "<Eth_Conn_Secondary_DNS1>5</Eth_Conn_Secondary_DNS1><Eth_Conn_Secondary_DNS2>6</Eth_Conn_Secondary_DNS2>"
               "<Eth_Conn_Secondary_DNS3>7</Eth_Conn_Secondary_DNS3><Eth_Conn_Secondary_DNS4>8</Eth_Conn_Secondary_DNS4>"
            << "1340: 05 06 07 08 | 1420: 01 02 03 04";
        QTest::newRow("DNS enabled, build's default octets")
            << "<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>" << "1340: 08 08 04 04 | 1420: 08 08 08 08";
        // A flag counts as on only for the text "1". "true" and "01" leave it off.
        QTest::newRow("flag true is off") << "<Eth_Conn_Enable_DNS>true</Eth_Conn_Enable_DNS><Eth_Conn_DHCP_Cable>01</Eth_Conn_DHCP_Cable>" << "";
        QTest::newRow("DHCP on the cable") << "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>" << "1256: 01 00";
        // The index picks a stored bit rate: 0 gives 0x2710 and 5 gives 0x3D090. Indices 8, 9 and
        // -1, and text that is not a number, all give 0x0F4240, the build's default.
        QTest::newRow("bit-rate index 0") << "<CANopen_BAUDRATE>0</CANopen_BAUDRATE>" << "0: 10 27 00 00";
        QTest::newRow("bit-rate index 5") << "<CANopen_BAUDRATE>5</CANopen_BAUDRATE>" << "0: 90 D0 03 00";
        QTest::newRow("bit-rate index 7") << "<CANopen_BAUDRATE>7</CANopen_BAUDRATE>" << "0: 00 35 0C 00";
        QTest::newRow("bit-rate index 8") << "<CANopen_BAUDRATE>8</CANopen_BAUDRATE>" << "0: 40 42 0F 00";
        QTest::newRow("bit-rate index 9") << "<CANopen_BAUDRATE>9</CANopen_BAUDRATE>" << "0: 40 42 0F 00";
        QTest::newRow("bit-rate index -1") << "<CANopen_BAUDRATE>-1</CANopen_BAUDRATE>" << "0: 40 42 0F 00";
        QTest::newRow("bit-rate not a number") << "<CANopen_BAUDRATE>250K</CANopen_BAUDRATE>" << "0: 40 42 0F 00";
        // The delay is stored times 1000, so 255 becomes 255000 = 0x3E418, and unreadable text
        // keeps the default 10000.
        QTest::newRow("delay 255") << "<CANopen_Delay>255</CANopen_Delay>" << "164: 18 E4 03 00";
        QTest::newRow("delay not a number") << "<CANopen_Delay>1s</CANopen_Delay>" << "164: 10 27 00 00";
        // Set_Operational is bit 0 and Network_Start is bit 1 of the value at 160, so both set
        // give 3.
        QTest::newRow("start-up flags")
            << "<CANopen_Set_Operational>1</CANopen_Set_Operational><CANopen_Network_Start>1</CANopen_Network_Start>"
            << "160: 03 00 00 00";
        QTest::newRow("network start only") << "<CANopen_Network_Start>1</CANopen_Network_Start>" << "160: 02 00 00 00";
        // A "$" or "0x" prefix marks hex, and comment text is joined first, so "1" and "2" give 12
        // = 0x0C.
        QTest::newRow("node ID and time-out in hex")
            << "<CANopen_IDDev>$7F</CANopen_IDDev><CANopen_SDO_TimeOut>0x186A0</CANopen_SDO_TimeOut>"
            << "156: 7F 00 00 00 | 168: A0 86 01 00";
        // The host name at 1300 is cut to 31 characters, and blanks are kept as typed.
        QTest::newRow("40-character host name keeps 31")
            << "<Eth_Conn_Device_Name>" + name40 + "</Eth_Conn_Device_Name>"
            << "1300: " + QString::fromLatin1(name40.left(31).toLatin1().toHex());
        QTest::newRow("host name of blanks") << "<Eth_Conn_Device_Name>   </Eth_Conn_Device_Name>" << "1300: 20 20 20 00";
        QTest::newRow("node ID split by a comment") << "<CANopen_IDDev>1<!-- x -->2</CANopen_IDDev>" << "156: 0C 00 00 00";
        QTest::newRow("host name split by a comment") << "<Eth_Conn_Device_Name>ab<!-- x -->c</Eth_Conn_Device_Name>" << "1300: 61 62 63 00";
        QTest::newRow("host name é and €") << "<Eth_Conn_Device_Name>é€x</Eth_Conn_Device_Name>" << "1300: E9 AC 78";
        // An octet keeps its low byte, so 256 gives 0. Leading zeros and a leading blank are
        // accepted, but a trailing blank makes the octet fall back to its default.
        QTest::newRow("octet 256, 008 and leading blank")
            << "<Ethernet_IP1>256</Ethernet_IP1><Ethernet_IP2>008</Ethernet_IP2><Ethernet_IP3> 7</Ethernet_IP3>"
            << "40: 00 08 07 0A";
        QTest::newRow("octet with trailing blank takes the default")
            << "<Ethernet_SM4>1 </Ethernet_SM4>" << "";
        QTest::newRow("unknown elements ignored")
            << "<Foo>1</Foo><Ethernet_IP4>9</Ethernet_IP4>" << "40: C0 A8 00 09";
    }

    void settings()
    {
        QFETCH(QString, elements);
        QFETCH(QString, changes);
        Project project;
        project.write("ParGen.xml", ParGen_File(elements));
        // Both sides are cut to 2044 bytes, which leaves out the checksum, so the zero checksum
        // given to Initial_Bank1 never takes part in the comparison.
        const QByteArray base = Patched(Initial_Bank1("00 00 00 00"), QString::fromLatin1(Build_Defaults));
        QX_COMPARE_BYTES(Bank1_Of(project).left(2044), Patched(base, changes).left(2044));
    }
};

QTEST_GUILESS_MAIN(TestGeneralSettingsRecord)
#include "tst_general_settings_record.moc"
