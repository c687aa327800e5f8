// add-slave --pdo, --node-address and --mnemonic: the new slave is set up as
// the mapping dialog and the slave grid would set it, before anything is
// written; a refused part writes nothing.
#include "CliRunner.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "lang/ProgramTexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

// ESI fixture used by every case here; the PDO indexes the rows name are looked up in it.
const QString Mapping = QStringLiteral(QX_FIXTURES "/esi/mapping.xml");

// Collects each PDO's Index text in list order, for comparison against expected indexes.
QStringList Pdo_Indexes(const std::vector<TPD_Def> &list)
{
    QStringList indexes;
    for (const TPD_Def &pd : list) indexes << pd.Index;
    return indexes;
}

} // namespace

class TestAddSlaveSetup : public QObject {
    Q_OBJECT
private slots:
    void setupReachesTheStoredSlave()
    {
        QTemporaryDir dir;
        // Runs the program's command line; --mnemonic is given in the = form, while the other
        // options take their value as the next argument.
        const test::Cli_Result added =
            test::Run_Cli({"add-slave", dir.path(), Mapping, "--pdo", "#x1a04", "--node-address", "1001",
                           "--mnemonic=Rack 1 inputs"});
        // Exit code 0 with nothing on the error stream, so not even the missing-node-address
        // warning appears, since an address is given.
        QVERIFY2(added.code == 0, qPrintable(added.err));
        QCOMPARE(added.err, QString());

        TDevList slaves;
        QString err;
        // Reads the saved configuration back, so the checks see what was written rather than the
        // slave in memory.
        QVERIFY2(Load_Configuration(dir.path(), slaves, &err), qPrintable(err));
        const TESI_File &slave = *slaves.at(0);
        QCOMPARE(slave.NodeAddress, "1001");
        QCOMPARE(slave.Mnemonic, "Rack 1 inputs");
        // The PDO the preparation assigns stays; the given one follows.
        QCOMPARE(Pdo_Indexes(slave.PD_In_List), QStringList({"#x1A00", "#x1A04"}));
        // The output PDOs hold only the one the preparation assigns, since --pdo named an input
        // PDO.
        QCOMPARE(Pdo_Indexes(slave.PD_Out_List), QStringList({"#x1600"}));
    }

    void missingNodeAddressIsSaid()
    {
        QTemporaryDir dir;
        // Without --node-address the add still succeeds with exit code 0 and only warns.
        const test::Cli_Result added = test::Run_Cli({"add-slave", dir.path(), Mapping});
        QCOMPARE(added.code, 0);
        QVERIFY2(added.err.contains("warning: slave 1 has no node address"), qPrintable(added.err));
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        // Code 1 marks values the device or the range check refuses; code 2 marks an option value
        // that does not read as a PDO list.
        QTest::newRow("excluded by an assigned PDO") << QStringList{"--pdo", "0x1A01"} << 1
                                                     << "PDO 0x1A01: " + Txt(5728);
        QTest::newRow("maps an entry an assigned PDO maps") << QStringList{"--pdo", "0x1A02"} << 1
                                                            << "PDO 0x1A02: " + Txt(5729);
        // The range is expanded and each index checked: 0x1A04 passes, 0x1A05 does not, and the
        // whole add is refused.
        QTest::newRow("not in the device") << QStringList{"--pdo", "0x1A04-0x1A05"} << 1
                                           << "PDO 0x1A05: the device has no such PDO";
        QTest::newRow("range backwards") << QStringList{"--pdo", "0x1A04-0x1A01"} << 2 << "is not a PDO index";
        // The trailing comma leaves an empty item, reported as ''.
        QTest::newRow("not an index") << QStringList{"--pdo", "0x1A00,"} << 2 << "'' is not a PDO index";
        // 65536 is one past the largest value allowed, 65535.
        QTest::newRow("node address too large") << QStringList{"--node-address", "65536"} << 1
                                                << "node address \"65536\": not a number from 0 to 65535";
        QTest::newRow("node address not a number") << QStringList{"--node-address", "ten"} << 1
                                                   << "node address \"ten\"";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const test::Cli_Result r = test::Run_Cli(QStringList{"add-slave", dir.path(), Mapping} + options);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
        // The project folder stays empty, hidden files included, so a refusal writes neither the
        // configuration nor an ESI copy.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAddSlaveSetup)
#include "tst_add_slave_setup.moc"
