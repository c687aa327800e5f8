// ParGen.xml: what the dialog loads (with its defaults) and what it saves.
#include "ParGenTestSupport.h"
#include "settings/ParGenSettings.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace qx;
using namespace qx::test;

// Each test works on files in its own QTemporaryDir and checks what Load_ParGen, ParGen_Xml,
// Save_ParGen and Keep_Unreadable_Copy give back; loaded settings are compared through Described,
// which turns a settings value into a name-to-text map.
class TestParGenFile : public QObject {
    Q_OBJECT
private slots:
    void missingFileGivesTheDialogDefaults()
    {
        // The directory is created but no file is written, so the path does not exist when
        // Load_ParGen reads it.
        QTemporaryDir dir;
        const TParGen_Load load = Load_ParGen(dir.filePath("ParGen.xml"));
        QVERIFY(load.ok());
        QVERIFY(!load.exists);
        const QMap<QString, QString> expected{
            {"Device_Name", ""},         {"DHCP_Cable", "0"},       {"DHCP_WiFi", "0"},
            {"Enable_DNS", "0"},         {"Primary_DNS", "8|8|8|8"}, {"Secondary_DNS", "8|8|8|8"},
            {"ID_Device", "1"},          {"Baudrate_Index", "5"},   {"Set_Operational", "0"},
            {"Network_Start", "0"},      {"Delay", "0"},            {"SDO_Timeout", "10000"},
            {"IP", "192|168|0|5"},       {"Mask", "255|255|255|0"}, {"Gateway", "192|168|0|1"},
            {"Enable_Gateway", "0"}};
        QCOMPARE(Described(load.settings), expected);
    }

    // Each row gives elements that ParGen_With puts into a ParGen.xml, and the expected changes to
    // the defaults as "Name=value" pairs split by ";", which Defaults_With applies; an empty
    // changes column means the defaults are expected unchanged.
    void load_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QString>("changes"); // from the defaults
        const QString name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
        QTest::newRow("no elements") << "" << "";
        // Only the exact text "1" turns a flag on: "true", "01" and " 1" leave Enable_DNS,
        // Set_Operational and Network_Start at 0, so only DHCP_Cable and Enable_Gateway change.
        QTest::newRow("flags on only as 1")
            << "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable><Eth_Conn_Enable_DNS>true</Eth_Conn_Enable_DNS>"
               "<CANopen_Set_Operational>01</CANopen_Set_Operational><CANopen_Network_Start> 1</CANopen_Network_Start>"
               "<Ethernet_EN_GAT>1</Ethernet_EN_GAT>"
            << "DHCP_Cable=1;Enable_Gateway=1";
        // The element is present with 1, yet no change is expected, so the loader never reads the
        // Wi-Fi DHCP flag.
        QTest::newRow("Wi-Fi DHCP never read") << "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>" << "";
        // Text that is not a number, and an empty element, both leave the index at its default of
        // 5.
        QTest::newRow("bit rate not a number") << "<CANopen_BAUDRATE>250K</CANopen_BAUDRATE>" << "";
        QTest::newRow("bit rate empty") << "<CANopen_BAUDRATE/>" << "";
        // A leading blank and a 0x prefix are both accepted here, so " 0x3" loads as index 3.
        QTest::newRow("bit rate as integer text") << "<CANopen_BAUDRATE> 0x3</CANopen_BAUDRATE>" << "Baudrate_Index=3";
        // The index is not checked against the list of bit rates when loading, so 9 is kept as it
        // is.
        QTest::newRow("bit rate outside the list kept") << "<CANopen_BAUDRATE>9</CANopen_BAUDRATE>" << "Baudrate_Index=9";
        // Edit texts are stored verbatim: " 008" keeps its blank and zeros, the empty IP3 gives an
        // empty part, and the untouched IP4 keeps its default 5, giving " 008|x||5".
        QTest::newRow("edit texts unchanged")
            << "<Ethernet_IP1> 008</Ethernet_IP1><Ethernet_IP2>x</Ethernet_IP2><Ethernet_IP3/>"
               "<CANopen_IDDev>0x10</CANopen_IDDev><CANopen_Delay>1s </CANopen_Delay>"
            << "IP= 008|x||5;ID_Device=0x10;Delay=1s ";
        QTest::newRow("long host name whole") << "<Eth_Conn_Device_Name>" + name40 + "</Eth_Conn_Device_Name>"
                                              << "Device_Name=" + name40;
        QTest::newRow("host name of blanks") << "<Eth_Conn_Device_Name>   </Eth_Conn_Device_Name>" << "Device_Name=   ";
        // Entities are decoded on load, and the two-byte UTF-8 character comes back unchanged.
        QTest::newRow("markup and non-latin")
            << QString::fromUtf8("<Eth_Conn_Device_Name>a&amp;b&lt;c \xc3\xa9</Eth_Conn_Device_Name>")
            << QString::fromUtf8("Device_Name=a&b<c \xc3\xa9");
        // Each numbered element sets one part only: Secondary_DNS2 set to 4 gives 8|4|8|8, and the
        // unknown element Foo is skipped without an error.
        QTest::newRow("any order, unknown elements ignored")
            << "<Ethernet_SM4>128</Ethernet_SM4><Foo>1</Foo><Eth_Conn_Secondary_DNS2>4</Eth_Conn_Secondary_DNS2>"
               "<Ethernet_GAT1>10</Ethernet_GAT1>"
            << "Mask=255|255|255|128;Secondary_DNS=8|4|8|8;Gateway=10|168|0|1";
        // An element whose content is other elements leaves its field at the default, here an SDO
        // timeout of 10000.
        QTest::newRow("element holding elements keeps the default")
            << "<CANopen_SDO_TimeOut><x>5</x></CANopen_SDO_TimeOut>" << "";
    }
    void load()
    {
        QFETCH(QString, elements);
        QFETCH(QString, changes);
        QTemporaryDir dir;
        const QString path = dir.filePath("ParGen.xml");
        // Writing the file first makes exists true, which separates these rows from the
        // missing-file case.
        QVERIFY(Write_Bytes(path, ParGen_With(elements)));
        const TParGen_Load load = Load_ParGen(path);
        QVERIFY2(load.ok(), qPrintable(load.error));
        QVERIFY(load.exists);
        QCOMPARE(Described(load.settings), Defaults_With(changes));
    }

    // The root element's name is not checked, and the XML declaration and the comment before the
    // root are skipped; IP[3] is the fourth part, set by Ethernet_IP4.
    void rootOfAnyName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ParGen.xml");
        QVERIFY(Write_Bytes(path, "<?xml version=\"1.0\"?>\n<!--x--><Other><Ethernet_IP4>9</Ethernet_IP4></Other>"));
        QCOMPARE(Load_ParGen(path).settings.IP[3], QString("9"));
    }

    // ParGen_Xml writes every element in one fixed order with two-space indentation, escapes
    // markup in the text, and writes an empty value as a self-closing element; the comment line
    // after the root is part of the bytes compared.
    void savesTheFixedLayout()
    {
        // Fields left unset keep their defaults in the output, for example DHCP_Cable 0, SDO
        // timeout 10000 and mask 255.255.255.0.
        TParGen_Settings s;
        s.Device_Name = "gw<1> & co";
        s.DHCP_WiFi = true;
        s.Enable_DNS = true;
        s.Primary_DNS = {"1", "2", "3", "4"};
        // Part texts are written exactly as given, so " 5", "006" and "x" appear as is, and ""
        // becomes <Eth_Conn_Secondary_DNS4/>.
        s.Secondary_DNS = {" 5", "006", "x", ""};
        s.ID_Device = "0x10";
        s.Baudrate_Index = 8;
        s.Network_Start = true;
        s.Delay = "7";
        s.IP[3] = "77";
        s.Enable_Gateway = true;
        const QByteArray expected = "<Par_Gen>\n"
                                    "  <Eth_Conn_Device_Name>gw&lt;1&gt; &amp; co</Eth_Conn_Device_Name>\n"
                                    "  <Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable>\n"
                                    "  <Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>\n"
                                    "  <Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>\n"
                                    "  <Eth_Conn_Primary_DNS1>1</Eth_Conn_Primary_DNS1>\n"
                                    "  <Eth_Conn_Primary_DNS2>2</Eth_Conn_Primary_DNS2>\n"
                                    "  <Eth_Conn_Primary_DNS3>3</Eth_Conn_Primary_DNS3>\n"
                                    "  <Eth_Conn_Primary_DNS4>4</Eth_Conn_Primary_DNS4>\n"
                                    "  <Eth_Conn_Secondary_DNS1> 5</Eth_Conn_Secondary_DNS1>\n"
                                    "  <Eth_Conn_Secondary_DNS2>006</Eth_Conn_Secondary_DNS2>\n"
                                    "  <Eth_Conn_Secondary_DNS3>x</Eth_Conn_Secondary_DNS3>\n"
                                    "  <Eth_Conn_Secondary_DNS4/>\n"
                                    "  <CANopen_IDDev>0x10</CANopen_IDDev>\n"
                                    "  <CANopen_BAUDRATE>8</CANopen_BAUDRATE>\n"
                                    "  <CANopen_Set_Operational>0</CANopen_Set_Operational>\n"
                                    "  <CANopen_Network_Start>1</CANopen_Network_Start>\n"
                                    "  <CANopen_Delay>7</CANopen_Delay>\n"
                                    "  <CANopen_SDO_TimeOut>10000</CANopen_SDO_TimeOut>\n"
                                    "  <Ethernet_IP1>192</Ethernet_IP1>\n"
                                    "  <Ethernet_IP2>168</Ethernet_IP2>\n"
                                    "  <Ethernet_IP3>0</Ethernet_IP3>\n"
                                    "  <Ethernet_IP4>77</Ethernet_IP4>\n"
                                    "  <Ethernet_SM1>255</Ethernet_SM1>\n"
                                    "  <Ethernet_SM2>255</Ethernet_SM2>\n"
                                    "  <Ethernet_SM3>255</Ethernet_SM3>\n"
                                    "  <Ethernet_SM4>0</Ethernet_SM4>\n"
                                    "  <Ethernet_GAT1>192</Ethernet_GAT1>\n"
                                    "  <Ethernet_GAT2>168</Ethernet_GAT2>\n"
                                    "  <Ethernet_GAT3>0</Ethernet_GAT3>\n"
                                    "  <Ethernet_GAT4>1</Ethernet_GAT4>\n"
                                    "  <Ethernet_EN_GAT>1</Ethernet_EN_GAT>\n"
                                    "</Par_Gen>\n"
                                    "<!--SW_VERSION = 1.001-->\n";
        QCOMPARE(ParGen_Xml(s), expected);
    }

    // What is saved loads back as it was (the Wi-Fi flag excepted, which is
    // never read), and a second save of it is byte for byte the first.
    void saveLoadSaveIsStable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ParGen.xml");
        TParGen_Settings s;
        // Blanks at both ends and multi-byte UTF-8 characters must survive a save and a load.
        s.Device_Name = QString::fromUtf8("  Linea \xc3\xa9 \xe2\x82\xac  ");
        s.DHCP_WiFi = true;
        s.Mask = {"", " 1", "0x20", "abc"};
        // Index 0 differs from the default 5, so this shows that 0 is loaded as a value and not
        // treated as missing.
        s.Baudrate_Index = 0;
        QString error;
        QVERIFY2(Save_ParGen(path, s, &error), qPrintable(error));
        const QByteArray first = Read_Bytes(path);
        const TParGen_Load load = Load_ParGen(path);
        TParGen_Settings expected = s;
        // DHCP_WiFi was saved as true, but loading never reads it, so the loaded settings have it
        // false.
        expected.DHCP_WiFi = false;
        QCOMPARE(Described(load.settings), Described(expected));
        // Two saves over the existing file must leave the same bytes as one, so a save replaces
        // the content and does not append to it.
        QVERIFY(Save_ParGen(path, load.settings, &error));
        QVERIFY(Save_ParGen(path, load.settings, &error));
        const QByteArray second = Read_Bytes(path);
        QVERIFY(second.contains("<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>"));
        // QByteArray(first) is a copy, because replace changes its object in place; the only
        // expected difference is the Wi-Fi flag.
        QCOMPARE(second, QByteArray(first).replace("<Eth_Conn_DHCP_WiFi>1<", "<Eth_Conn_DHCP_WiFi>0<"));
    }

    void unreadableFileNamedWithReason()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ParGen.xml");
        QVERIFY(Write_Bytes(path, "<Par_Gen>\n  <Ethernet_IP1>1</Ethernet_IP2>\n</Par_Gen>\n"));
        const TParGen_Load load = Load_ParGen(path);
        QVERIFY(load.exists);
        QVERIFY(load.error.startsWith(QDir::toNativeSeparators(path) + ": not well-formed XML: "));
        QVERIFY2(load.error.endsWith(" at line 2"), qPrintable(load.error));
        // A file that cannot be parsed still yields the default settings alongside the error.
        QCOMPARE(Described(load.settings), Described(TParGen_Settings{}));

        QString error;
        QVERIFY2(Keep_Unreadable_Copy(path, &error), qPrintable(error));
        // The copy is written next to the file with ".unreadable" added to its name, and it holds
        // the same bytes.
        QCOMPARE(Read_Bytes(path + ".unreadable"), Read_Bytes(path));
    }

    void failedWriteIsReported()
    {
        QTemporaryDir dir;
        // The subdirectory "gone" is never created, so both the write and the read fail.
        const QString path = dir.filePath("gone/ParGen.xml");
        QString error;
        QVERIFY(!Save_ParGen(path, TParGen_Settings{}, &error));
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(path) + ": "), qPrintable(error));
        QVERIFY(!Keep_Unreadable_Copy(path, &error));
        // The file was never written, so keeping a copy fails with a "cannot be read" error that
        // starts with the native path.
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(path) + ": cannot be read"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestParGenFile)
#include "tst_pargen_file.moc"
