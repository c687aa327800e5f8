// The OK checks of the communication settings, on a record without a window.
#include "lang/ProgramTexts.h"
#include "settings/ParGenCheck.h"

#include <QtTest>

using namespace qx;

namespace {
// "Field=value" changes on the defaults; octet fields take "Field[i]=value".
TParGen_Settings Record(const QString &changes)
{
    // Each change applies to the default record. An octet field takes a one-digit index, as in
    // "IP[2]=x".
    TParGen_Settings s;
    for (const QString &c : changes.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = c.indexOf(u'=');
        QString field = c.left(eq);
        const QString value = c.mid(eq + 1);
        int index = -1;
        if (field.endsWith(u']')) {
            // The digit just before ']' is the index, and chop(3) removes "[n]". For example,
            // "Mask[1]" becomes field "Mask" with index 1.
            index = field.at(field.size() - 2).digitValue();
            field.chop(3);
        }
        Octet_Texts *octets = field == "Primary_DNS"     ? &s.Primary_DNS
                              : field == "Secondary_DNS" ? &s.Secondary_DNS
                              : field == "IP"            ? &s.IP
                              : field == "Mask"          ? &s.Mask
                              : field == "Gateway"       ? &s.Gateway
                                                         : nullptr;
        // Flags become true only for the value "1"; text fields take the value as written, blanks
        // included; any other name aborts the run through qFatal.
        if (octets) (*octets)[std::size_t(index)] = value;
        else if (field == "Enable_DNS") s.Enable_DNS = value == "1";
        else if (field == "DHCP_Cable") s.DHCP_Cable = value == "1";
        else if (field == "Network_Start") s.Network_Start = value == "1";
        else if (field == "Enable_Gateway") s.Enable_Gateway = value == "1";
        else if (field == "ID_Device") s.ID_Device = value;
        else if (field == "Delay") s.Delay = value;
        else if (field == "SDO_Timeout") s.SDO_Timeout = value;
        else qFatal("unknown field %s", qPrintable(field));
    }
    return s;
}
} // namespace

class TestParGenCheck : public QObject {
    Q_OBJECT
private slots:
    void checks_data()
    {
        QTest::addColumn<QString>("changes");
        // text is the expected program text number of the fault. Each octet gets its own number:
        // primary DNS 1051–1054, secondary 1055–1058, IP 1142–1145, mask 1146–1149, gateway
        // 1150–1153. So Secondary_DNS[2] gives 1055+2 = 1057. control is the object name of the
        // edit that the fault points at.
        QTest::addColumn<int>("text");      // 0: valid
        QTest::addColumn<QString>("control");
        QTest::newRow("defaults") << "" << 0 << "";
        // DNS octets are not checked at all while Enable_DNS is off, even letters or 999.
        QTest::newRow("DNS letters pass while DNS is off") << "Primary_DNS[0]=ab;Secondary_DNS[3]=999" << 0 << "";
        QTest::newRow("primary DNS 1") << "Enable_DNS=1;Primary_DNS[0]=ab" << 1051 << "E_EthConn_Pri_DNS_IP1";
        QTest::newRow("primary DNS 4 at 256") << "Enable_DNS=1;Primary_DNS[3]=256" << 1054 << "E_EthConn_Pri_DNS_IP4";
        QTest::newRow("secondary DNS 1 empty") << "Enable_DNS=1;Secondary_DNS[0]=" << 1055 << "E_EthConn_Sec_DNS_IP1";
        QTest::newRow("secondary DNS 3 negative") << "Enable_DNS=1;Secondary_DNS[2]=-1" << 1057 << "E_EthConn_Sec_DNS_IP3";
        // The limits 0 and 255 pass, as do "$ff" and " 7", so hex with '$' and a leading blank
        // count as integers; a trailing blank on the node ID fails, though.
        QTest::newRow("DNS limits and integer texts pass")
            << "Enable_DNS=1;Primary_DNS[0]=0;Primary_DNS[1]=255;Primary_DNS[2]=$ff;Primary_DNS[3]= 7" << 0 << "";
        // Rows named "X before Y" put two bad values in and expect the first in check order. That
        // order is DNS, then node ID, delay, SDO time-out, IP, mask and gateway.
        QTest::newRow("DNS before node ID") << "Enable_DNS=1;Secondary_DNS[3]=x;ID_Device=0" << 1058 << "E_EthConn_Sec_DNS_IP4";
        QTest::newRow("node ID 0") << "ID_Device=0" << 1134 << "E_CANopen_IDDevice";
        QTest::newRow("node ID 128") << "ID_Device=128" << 1134 << "E_CANopen_IDDevice";
        QTest::newRow("node ID empty") << "ID_Device=" << 1134 << "E_CANopen_IDDevice";
        QTest::newRow("node ID with trailing blank") << "ID_Device=5 " << 1134 << "E_CANopen_IDDevice";
        QTest::newRow("node ID 127") << "ID_Device=127" << 0 << "";
        QTest::newRow("node ID 0x10 is 16") << "ID_Device=0x10" << 0 << "";
        QTest::newRow("delay ignored without network start") << "Delay=300" << 0 << "";
        // Delay is limited to 0–255 only while Network_Start is ticked; SDO_Timeout is limited to
        // 100000 and must be a whole number.
        QTest::newRow("delay 256 with network start") << "Network_Start=1;Delay=256" << 1135 << "E_CANopen_NetOpe_Delay";
        QTest::newRow("delay 255 with network start") << "Network_Start=1;Delay=255" << 0 << "";
        QTest::newRow("SDO time-out 100001") << "SDO_Timeout=100001" << 1136 << "E_CANopen_SDO_Timeout";
        QTest::newRow("SDO time-out 100000") << "SDO_Timeout=100000" << 0 << "";
        QTest::newRow("SDO time-out not a number") << "SDO_Timeout=10 ms" << 1136 << "E_CANopen_SDO_Timeout";
        QTest::newRow("time-out before IP") << "SDO_Timeout=-5;IP[0]=x" << 1136 << "E_CANopen_SDO_Timeout";
        QTest::newRow("IP 1") << "IP[0]=256" << 1142 << "E_Ethernet_IP1";
        // The IP octets are checked even with DHCP on; the gateway is checked only when
        // Enable_Gateway is set, and "1.0" fails there.
        QTest::newRow("IP 4 checked with DHCP on") << "DHCP_Cable=1;IP[3]=256" << 1145 << "E_Ethernet_IP4";
        QTest::newRow("mask 2") << "Mask[1]=a" << 1147 << "E_Ethernet_SM2";
        QTest::newRow("IP before mask") << "Mask[0]=a;IP[2]=a" << 1144 << "E_Ethernet_IP3";
        QTest::newRow("gateway 999 passes while disabled") << "Gateway[0]=999" << 0 << "";
        QTest::newRow("gateway 1 when enabled") << "Enable_Gateway=1;Gateway[0]=999" << 1150 << "E_Ethernet_GAT1";
        QTest::newRow("gateway 4 when enabled") << "Enable_Gateway=1;Gateway[3]=1.0" << 1153 << "E_Ethernet_GAT4";
        QTest::newRow("mask before gateway") << "Enable_Gateway=1;Gateway[0]=x;Mask[3]=x" << 1149 << "E_Ethernet_SM4";
    }
    void checks()
    {
        QFETCH(QString, changes);
        QFETCH(int, text);
        QFETCH(QString, control);
        // Every fault has to agree on all four parts: the text number, ok() true only for 0, the
        // control name (empty when valid), and the message, which is Txt(text) or empty.
        const TParGen_Fault fault = Check_ParGen(Record(changes));
        QCOMPARE(fault.text, text);
        QCOMPARE(fault.ok(), text == 0);
        QCOMPARE(QString::fromLatin1(fault.control), control);
        QCOMPARE(fault.message, text ? Txt(text) : QString());
    }

    void messagesAreTheTexts()
    {
        QCOMPARE(Check_ParGen(Record("ID_Device=0")).message, QString("Error CANopen!! ID Device must be between 1 and 127"));
        // Gateway[1] is reported as "GATEWAY IP 2", because messages count octets from 1.
        QCOMPARE(Check_ParGen(Record("Enable_Gateway=1;Gateway[1]=x")).message,
                 QString("Error Ethernet!! GATEWAY IP 2 must be between 0 and 255"));
    }
};

// No widget is involved, so the GUI-less main suffices.
QTEST_GUILESS_MAIN(TestParGenCheck)
#include "tst_pargen_check.moc"
