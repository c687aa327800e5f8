// The warnings that keep a slave from silently getting no process data, or
// process data on top of each other: PDOs on sync managers the preparation
// does not take, and entries without a Position in the stored configuration.
#include "ethercat/master/UnplacedEntries.h"
#include "ethercat/slave/PdoMappingEditing.h"
#include "ethercat/slave/UntakenPdos.h"

#include <QtTest>

using namespace qx;

namespace {

// Builds one PDO element. For example, Pdo("TxPdo", "#x1A00", "3") gives <TxPdo Sm="3"> with Index
// #x1A00 and one 8-bit entry. A null sm leaves out the Sm attribute, and entries = false leaves
// out the Entry.
QByteArray Pdo(const char *kind, const char *index, const char *sm, bool entries = true)
{
    const QByteArray attribute = sm ? QByteArray(" Sm=\"") + sm + "\"" : QByteArray();
    return QByteArray("<") + kind + attribute + "><Index>" + index + "</Index><Name>P</Name>" +
           (entries ? "<Entry><Index>#x6000</Index><SubIndex>1</SubIndex><BitLen>8</BitLen><Name>E</Name>"
                      "<DataType>USINT</DataType></Entry>"
                    : "") +
           "</" + kind + ">";
}

// A device with the given PDOs; its one slot holds module #x10 by default,
// whose PDOs are given too.
std::unique_ptr<TESI_File> Slave(const QByteArray &pdos, const QByteArray &modulePdos = {})
{
    // The device has one slot that allows two instances and defaults to module #x10; the module's
    // PDOs come from modulePdos.
    const QByteArray esi = "<EtherCATInfo><Descriptions><Devices><Device><Type ProductCode=\"#x1\">T</Type>"
                           "<Name>Dev</Name>" + pdos +
                           "<Slots><Slot MaxInstances=\"2\"><Name>S</Name><ModuleIdent Default=\"1\">#x10</ModuleIdent>"
                           "</Slot></Slots></Device></Devices><Modules><Module><Type ModuleIdent=\"#x10\">M</Type>"
                           "<Name>Mod</Name>" + modulePdos + "</Module></Modules></Descriptions></EtherCATInfo>";
    auto slave = std::make_unique<TESI_File>();
    // Gives nullptr when decoding fails, which the callers catch with QVERIFY(slave).
    if (!slave->Decode_ESI_Content(QStringLiteral("t.xml"), esi, QStringLiteral("."))) return nullptr;
    // Picks the only device before PrepareDevice, which builds the process data lists from it.
    slave->DeviceIndex = 0;
    slave->PrepareDevice();
    return slave;
}

// A configuration of one slave per item: "ENABLE|POS,POS,...|POS,..." (input
// and output positions; "_" an empty Position, "-" none at all).
QByteArray Configuration(const QStringList &slaves)
{
    QByteArray xml = "<EtherCAT_Master><EtherCAT_List_Devices>";
    for (const QString &s : slaves) {
        // parts[0] is the Enable text, parts[1] the input positions and parts[2] the output
        // positions. For example, "True|0,_,-|abc" gives inputs with Position 0, an empty Position
        // and no Position element, and one output with Position "abc".
        const QStringList parts = s.split(u'|');
        xml += "<EtherCAT_Device><Enable>" + parts[0].toUtf8() + "</Enable><Device_Name>D</Device_Name>";
        for (int d = 1; d <= 2; ++d) {
            const QByteArray list = d == 1 ? "ProcessData_List_Input" : "ProcessData_List_Output";
            xml += "<" + list + "><PD><Entry_List>";
            // SkipEmptyParts turns an empty part, as in "True||1,-", into a PD with no entries.
            for (const QString &p : parts[d].split(u',', Qt::SkipEmptyParts))
                xml += p == "-" ? QByteArray("<Entry/>")
                                : "<Entry><Position>" + (p == "_" ? QByteArray() : p.toUtf8()) + "</Position></Entry>";
            xml += "</Entry_List></PD></" + list + ">";
        }
        xml += "</EtherCAT_Device>";
    }
    return xml + "</EtherCAT_List_Devices></EtherCAT_Master>";
}

} // namespace

class TestPdWarnings : public QObject {
    Q_OBJECT
private slots:
    void untakenSyncManagers_data()
    {
        QTest::addColumn<QByteArray>("pdos");
        QTest::addColumn<QByteArray>("modulePdos");
        QTest::addColumn<QStringList>("named"); // the PDO lists the warnings name, one per warning
        // TxPDOs on sync manager 3 and RxPDOs on sync manager 2 are taken, in the device and in
        // the module, so nothing is named.
        QTest::newRow("taken ones") << Pdo("TxPdo", "#x1A00", "3") + Pdo("RxPdo", "#x1600", "2")
                                    << Pdo("TxPdo", "#x1A10", "3") << QStringList{};
        // A PDO with no Sm attribute is not named.
        QTest::newRow("no sync manager: a mapping alternative") << Pdo("TxPdo", "#x1A00", nullptr) << QByteArray()
                                                                << QStringList{};
        // A PDO with no entries is not named, even on sync manager 0.
        QTest::newRow("no entries") << Pdo("TxPdo", "#x1A00", "0", false) << QByteArray() << QStringList{};
        // TxPDOs are named before RxPDOs.
        QTest::newRow("sync managers 0 and 1")
            << Pdo("RxPdo", "#x1600", "0") + Pdo("TxPdo", "#x1A00", "1") + Pdo("TxPdo", "#x1A01", "3") << QByteArray()
            << QStringList{"TxPDO #x1A00 on sync manager 1; RxPDO #x1600 on sync manager 0"};
        // Several PDOs on one sync manager share a single plural clause. A TxPDO on sync manager 2
        // is named because that one takes only RxPDOs.
        QTest::newRow("several on one, a TxPDO on the outputs' one")
            << Pdo("TxPdo", "#x1A00", "0") + Pdo("TxPdo", "#x1A01", "0") + Pdo("TxPdo", "#x1A02", "2") << QByteArray()
            << QStringList{"TxPDOs #x1A00, #x1A01 on sync manager 0; TxPDO #x1A02 on sync manager 2"};
        // Although the slot allows two instances of the module, its RxPDO is named once.
        QTest::newRow("a module in the slots, named once")
            << Pdo("TxPdo", "#x1A00", "3") << Pdo("TxPdo", "#x1A10", "3") + Pdo("RxPdo", "#x1610", "3")
            << QStringList{"RxPDO #x1610 on sync manager 3"};
    }
    void untakenSyncManagers()
    {
        QFETCH(QByteArray, pdos);
        QFETCH(QByteArray, modulePdos);
        QFETCH(QStringList, named);
        const auto slave = Slave(pdos, modulePdos);
        QVERIFY(slave);
        const QStringList warnings = Untaken_Pdo_Warnings(*slave);
        QCOMPARE(warnings.size(), named.size());
        for (qsizetype i = 0; i < named.size(); ++i)
            QVERIFY2(warnings[i].contains(": " + named[i] + "; "), qPrintable(warnings[i]));
        // The listing of a file's devices says the same of the device.
        QCOMPARE(Untaken_Pdo_Warnings(*slave, 0), warnings.mid(0, modulePdos.isEmpty() ? named.size() : 0));
    }

    void assignedPdosAreTaken()
    {
        // What the engineer assigns in the mapping is no longer left out.
        const auto slave = Slave(Pdo("TxPdo", "#x1A00", "0") + Pdo("TxPdo", "#x1A01", "0"));
        QVERIFY(slave);
        QString error;
        // Assigning #x1A01 puts it into the one input PDO, so only #x1A00 is still named.
        QVERIFY2(Assign_Pdos(*slave, {0x1A01}, &error), qPrintable(error));
        QCOMPARE(slave->PD_In_List.size(), std::size_t(1));
        const QStringList warnings = Untaken_Pdo_Warnings(*slave);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].contains(": TxPDO #x1A00 on sync manager 0; "), qPrintable(warnings[0]));
    }

    void unplacedEntries_data()
    {
        QTest::addColumn<QStringList>("slaves");
        QTest::addColumn<QStringList>("expected"); // what follows "slave N (\"D\"): "
        // "0x10" is read as a placed Position.
        QTest::newRow("all placed") << QStringList{"True|0,0x10|5"} << QStringList{};
        // Worked case: "_" and "-" make 2 unplaced inputs, and the unreadable "abc" makes 1
        // output, with singular and plural wording.
        QTest::newRow("empty, missing and unreadable")
            << QStringList{"True|0,_,-|abc"}
            << QStringList{"slave 1 (\"D\"): 2 input entries and 1 output entry have no Position"};
        QTest::newRow("one entry") << QStringList{"True||1,-"} << QStringList{"slave 1 (\"D\"): 1 output entry has no Position"};
        // "False" and lower-case "true" are both left out of the count. Slaves are numbered by
        // their place in the file, so the counted one is slave 3.
        QTest::newRow("slaves the image leaves out are not counted")
            << QStringList{"False|-|", "true|-|", "True|1|_"}
            << QStringList{"slave 3 (\"D\"): 1 output entry has no Position"};
    }
    void unplacedEntries()
    {
        QFETCH(QStringList, slaves);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("EtherCAT_Master.xml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Configuration(slaves));
        file.close();
        QStringList got = Unplaced_Entry_Warnings(path);
        for (QString &w : got) {
            // The path in each warning uses native separators.
            QVERIFY2(w.startsWith(QDir::toNativeSeparators(path) + ": "), qPrintable(w));
            // Drops the path and ": " (the native path has the same length) and keeps only the
            // text before the first ';'.
            w = w.mid(path.size() + 2).section(';', 0, 0);
        }
        QCOMPARE(got, expected);
    }

    void unplacedEntriesOfNoFile()
    {
        QTemporaryDir dir;
        // When the configuration file does not exist, there are no warnings.
        QVERIFY(Unplaced_Entry_Warnings(dir.filePath("EtherCAT_Master.xml")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPdWarnings)
#include "tst_pd_warnings.moc"
