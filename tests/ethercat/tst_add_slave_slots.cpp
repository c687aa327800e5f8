// add-slave --slot N=MODULE: modules placed as the slots dialog places them,
// before anything is written, and carried into the images.
#include "FileBytes.h"
#include "CliRunner.h"
#include "EtherCATRegionWalker.h"
#include "common/IntegerText.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

// Root of the vendor file collection, set at build time through QX_ESI_CORPUS; the test that needs
// a file from it skips when the file is not there.
const QString Corpus = QStringLiteral(QX_ESI_CORPUS);
const QString UR20 = Corpus + "/ethercat-rs_ethercat-esi/Weidmueller_UR20_FBC.xml";

// Turns an ESI number text into the value the walker reports, through Hex_Fix and then StrToIntDef
// with 0 as the default.
std::uint32_t Number(const QString &text) { return std::uint32_t(StrToIntDef(Hex_Fix(text), 0)); }

// The walked slot PDOs against the slave's slot list: index, entries, lengths.
void Compare_Slot_Pdos(const std::vector<TPD_Def> &slot, const QList<test::Walked_PD> &walked)
{
    // Only slot PDOs take part: the walked list also holds the device's own PDOs, and filtering
    // them out lines up the i-th walked slot PDO with slot[i].
    QList<test::Walked_PD> slotPdos;
    for (const test::Walked_PD &pd : walked)
        if (pd.is_slot) slotPdos << pd;
    // Sizes are compared first, so the loops below never index past either list.
    QCOMPARE(slotPdos.size(), qsizetype(slot.size()));
    for (qsizetype i = 0; i < slotPdos.size(); ++i) {
        const TPD_Def &pd = slot[std::size_t(i)];
        // The walker keeps indices and bit lengths as 16-bit values, so the configuration's
        // numbers are cut to the same width before comparing.
        QCOMPARE(slotPdos[i].index, std::uint16_t(Number(pd.Index)));
        QCOMPARE(slotPdos[i].entries.size(), qsizetype(pd.Entry_List.size()));
        for (qsizetype k = 0; k < slotPdos[i].entries.size(); ++k) {
            QCOMPARE(slotPdos[i].entries[k].index, std::uint16_t(Number(pd.Entry_List[std::size_t(k)].Index)));
            QCOMPARE(slotPdos[i].entries[k].bit_length, std::uint16_t(Number(pd.Entry_List[std::size_t(k)].Bit_Len)));
        }
    }
}

} // namespace

// Adds a slave with slot choices through the command line, then reads the saved configuration and
// the built images back.
class TestAddSlaveSlots : public QObject {
    Q_OBJECT
private slots:
    void modulesReachTheImage()
    {
        if (!QFile::exists(UR20)) QSKIP("the ESI corpus is not at hand");
        QTemporaryDir dir;
        const QString project = dir.path();
        // Both spellings of the option are used, "--slot N=M" and "--slot=N=M". The first module
        // is chosen by ident, the second by a lower-case name, which the checks below expect to be
        // resolved to its ident.
        const test::Cli_Result added = test::Run_Cli(
            {"add-slave", project, UR20, "--device", "0", "--slot", "1=#x00091F84", "--slot=2=ur20-4do-p",
             "--node-address", "1001"});
        QVERIFY2(added.code == 0, qPrintable(added.err));
        // A success that still prints anything on stderr fails the test.
        QCOMPARE(added.err, QString());

        TDevList slaves;
        QString err;
        QVERIFY2(Load_Configuration(project, slaves, &err), qPrintable(err));
        const TESI_File &slave = *slaves.at(0);
        // Rows 1 and 2 of the command line land at positions 0 and 1 of the first slot's
        // selections, so rows count from 1. The third position was not given and must stay empty.
        const std::vector<TModuleForSlot> &placed = slave.Slots_List.at(0).Select_Module;
        QCOMPARE(placed.at(0).ModuleIdent, "#x00091F84");
        QCOMPARE(placed.at(1).ModuleIdent, "#x01012FA0");
        QVERIFY(placed.at(2).ModuleIdent.isEmpty());
        QVERIFY(!slave.PD_In_Slot_List.empty() && !slave.PD_Out_Slot_List.empty());
        // The module given for row 2 is instance 1, so instances count from 0.
        QCOMPARE(slave.PD_Out_Slot_List.front().Slot_InstanceNo, 1); // only the output module has outputs

        // build-images writes bin/bank1.bin and bin/bank2.bin; the walker reads the EtherCAT
        // region back out of both together.
        QCOMPARE(test::Run_Cli({"build-images", project}).code, 0);
        const test::Walked_Region region =
            test::Walk_EtherCAT_Region(test::File_Bytes(project + "/bin/bank1.bin"), test::File_Bytes(project + "/bin/bank2.bin"));
        QVERIFY2(region.ok(), qPrintable(region.problems()));
        QCOMPARE(region.slaves.size(), 1);
        // The images must carry the slot PDOs the loaded configuration holds, in the same order
        // and with the same entries.
        Compare_Slot_Pdos(slave.PD_In_Slot_List, region.slaves[0].inputs);
        Compare_Slot_Pdos(slave.PD_Out_Slot_List, region.slaves[0].outputs);
        // Only the number of init commands is compared; the check after it keeps this from passing
        // on two empty lists.
        QCOMPARE(region.slaves[0].init_commands.size(), qsizetype(slave.Init_Command_List.size()));
        QVERIFY(!slave.Init_Command_List.empty());
    }

    // A refused choice writes nothing: no copy, no configuration file.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("slotArgs");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        // Exit code 1 is for a choice that the device refuses. Code 2 is for an argument that is
        // not N=MODULE, and row 0 falls there too, because rows count from 1.
        QTest::newRow("not offered") << QStringList{"--slot", "5=#x100"} << 1
                                     << "slot row 5 (Both_0): '#x100' is not a module offered there";
        QTest::newRow("below the minimum") << QStringList{"--slot", "1=M200"} << 1
                                           << "Error!! the Minimun Modules selected mus be 2 (slot Both)";
        QTest::newRow("past the rows") << QStringList{"--slot", "9=M200"} << 1 << "slot row 9: the device has 6 slot rows";
        QTest::newRow("no module") << QStringList{"--slot", "3"} << 2 << "--slot: '3' is not N=MODULE";
        QTest::newRow("row 0") << QStringList{"--slot=0=M200"} << 2 << "--slot: '0=M200' is not N=MODULE";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QStringList, slotArgs);
        QFETCH(int, code);
        QFETCH(QString, error);
        QTemporaryDir vendor, dir;
        // modular.xml whose slot Both needs two modules.
        QByteArray esi = test::File_Bytes(QStringLiteral(QX_FIXTURES "/esi/modular.xml"));
        // The fixture's slot is changed to need at least two modules, so a single choice falls
        // below the minimum. The replace only takes effect if the fixture's Slot tag begins with
        // exactly that attribute.
        esi.replace("<Slot MaxInstances=\"2\"", "<Slot MinInstances=\"2\" MaxInstances=\"2\"");
        const QString file = vendor.filePath("modular.xml");
        QFile f(file);
        // The edited file goes into its own temporary folder, so the project folder stays empty
        // unless add-slave writes into it.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(esi) == esi.size());
        f.close();
        const test::Cli_Result r = test::Run_Cli(QStringList{"add-slave", dir.path(), file, "--device", "0"} + slotArgs);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
        // An empty project folder shows that neither the ESI copy nor the configuration file was
        // written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAddSlaveSlots)
#include "tst_add_slave_slots.moc"
