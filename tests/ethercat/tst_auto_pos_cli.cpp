// The headless path to a usable image: add-slave, auto-pos, build-images, and
// the warnings on the way when a slave's process data would be lost or land
// on byte 0.
#include "FileBytes.h"
#include "CliRunner.h"
#include "EtherCATRegionWalker.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace qx;

namespace {

// The folder text ends in '/', so file names are appended to it directly.
const QString Fixtures = QStringLiteral(QX_FIXTURES "/esi/");
const QString Corpus = QStringLiteral(QX_ESI_CORPUS);

void Write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // QVERIFY and QCOMPARE return only from Write; the failure is recorded, but the caller goes
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}

// The places the entries of one direction take in the exchange array, as bit
// ranges; "" when they are all apart, else the first two that meet.
QString Overlap(const QList<test::Walked_Slave> &slaves, bool input)
{
    // A half-open bit span [start, end) in the exchange array, with a label for the message.
    struct Range { int start, end; QString who; };
    std::vector<Range> ranges;
    for (qsizetype s = 0; s < slaves.size(); ++s)
        for (const test::Walked_PD &pd : input ? slaves[s].inputs : slaves[s].outputs)
            for (const test::Walked_Entry &e : pd.entries) {
                // An entry at 2.3 with 4 bits covers bits 19 up to 23.
                const int start = e.position * 8 + e.bit_address;
                ranges.push_back({start, start + e.bit_length, QString("slave %1 %2:%3").arg(s + 1).arg(e.index, 0, 16).arg(e.subindex)});
            }
    // After sorting by start, each range is compared only with the one before it. This finds any
    // overlap, because a range reaching past a later start also reaches past every start in
    // between.
    std::sort(ranges.begin(), ranges.end(), [](const Range &a, const Range &b) { return a.start < b.start; });
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].start < ranges[i - 1].end || ranges[i].start == ranges[i - 1].start)
            return ranges[i - 1].who + " and " + ranges[i].who;
    // No entries at all returns a non-empty text, so the caller's check against "" fails.
    return ranges.empty() ? "no entries" : "";
}

// A fresh project with the given slaves added through the command line.
QString New_Project(const QTemporaryDir &dir, const QList<QStringList> &adds)
{
    // The project lives in a "Line" subfolder made here. Any failure returns an empty text and
    // sends the CLI's stderr to the log.
    const QString project = dir.filePath("Line");
    if (!QDir().mkpath(project)) return {};
    for (const QStringList &add : adds) {
        const test::Cli_Result r = test::Run_Cli(QStringList{"add-slave", project} + add);
        if (r.code != 0) {
            qWarning() << r.err;
            return {};
        }
    }
    return project;
}

} // namespace

class TestAutoPosCli : public QObject {
    Q_OBJECT
private slots:
    void addAutoPosBuildGivesDistinctPlaces()
    {
        // A compact device, a modular one whose slots hold modules of 1-bit entries, vendor files when at hand.
        QList<QStringList> adds{{Fixtures + "simple.xml"}, {Fixtures + "modular.xml", "--device", "0"}};
        if (QDir(Corpus).exists())
            adds << QStringList{Corpus + "/OpenEtherCATsociety_SOES/slave.xml"}
                 << QStringList{Corpus + "/ethercat-rs_ethercat-esi/Weidmueller_UR20_FBC.xml", "--device", "0",
                                "--slot", "1=#x00091F84", "--slot", "2=UR20-4DO-P"}
                 << QStringList{Corpus + "/leducp_KickCAT/ingenia_esi.xml"};
        // A second copy of the simple device comes last, so one device appears twice in the line.
        adds << QStringList{Fixtures + "simple.xml"};
        QTemporaryDir dir;
        const QString project = New_Project(dir, adds);
        QVERIFY(!project.isEmpty());

        // Before auto-pos, the build still succeeds but warns about entries without a Position.
        // The path is printed with native separators.
        test::Cli_Result r = test::Run_Cli({"build-images", project});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.contains(QString("warning: %1: slave 1 (\"Simple\"): 3 input entries and 1 output entry have no "
                                        "Position")
                                    .arg(QDir::toNativeSeparators(EtherCAT_Master_Path(project)))),
                 qPrintable(r.err));

        // auto-pos prints one line per slave and direction, then the written path, and nothing on
        // stderr.
        r = test::Run_Cli({"auto-pos", project});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // A direction shows its first and last place; with one entry only one place is printed.
        QCOMPARE(r.out.first(), QString("slave 1 \"Simple\" inputs: 3 entries placed, 0.0 to 3.0"));
        QCOMPARE(r.out[1], QString("slave 1 \"Simple\" outputs: 1 entry placed, 0.0"));
        QCOMPARE(r.out.last(), QDir::toNativeSeparators(EtherCAT_Master_Path(project)) + " written");

        r = test::Run_Cli({"build-images", project});
        QCOMPARE(r.code, 0);
        // After auto-pos every entry has a Position, so no warning may remain.
        QVERIFY2(!r.err.contains("warning"), qPrintable(r.err));
        const test::Walked_Region region = test::Walk_EtherCAT_Region(test::File_Bytes(project + "/bin/bank1.bin"),
                                                                      test::File_Bytes(project + "/bin/bank2.bin"));
        QVERIFY2(region.ok(), qPrintable(region.problems()));
        // There must be one walked slave per add-slave call.
        QCOMPARE(region.slaves.size(), adds.size());
        // No two entries of either direction may share a bit anywhere in the image.
        QCOMPARE(Overlap(region.slaves, true), QString());
        QCOMPARE(Overlap(region.slaves, false), QString());

        // Every place is filled now: a second run finds nothing to do and writes nothing.
        const QByteArray before = test::File_Bytes(EtherCAT_Master_Path(project));
        r = test::Run_Cli({"auto-pos", project});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.size(), 1);
        QVERIFY(r.out[0].contains("not changed"));
        QCOMPARE(test::File_Bytes(EtherCAT_Master_Path(project)), before);
    }

    // Refusals leave EtherCAT_Master.xml as it was.
    void writesNothingWhenItCannotDoItAll_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");
        // Removing the copy of the second slave's ESI file makes that slave impossible to load, so
        // writing would drop it.
        QTest::newRow("a slave would be lost") << "lost" << "the slaves above would be lost";
        QTest::newRow("the array is full") << "full" << "has no room for 2 input entries";
    }
    void writesNothingWhenItCannotDoItAll()
    {
        QFETCH(QString, how);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString project = New_Project(dir, {{Fixtures + "simple.xml"}, {Fixtures + "modular.xml", "--device", "0"}});
        QVERIFY(!project.isEmpty());
        if (how == "lost") {
            QVERIFY(QFile::remove(project + "/ESI_Files/modular.xml"));
        } else {
            TDevList slaves;
            QVERIFY(Load_Configuration(project, slaves));
            // The first input is moved to byte 1999 with its start bit left empty. The two
            // remaining inputs find no room after it.
            slaves[0]->PD_In_List[0].Entry_List[0].Position = "1999"; // the first input, its cell kept
            QVERIFY(Save_Configuration(slaves, EtherCAT_Master_Path(project)));
        }
        const QByteArray before = test::File_Bytes(EtherCAT_Master_Path(project));
        // Both cases exit with 1, name the cause and say "not changed", and the file stays byte
        // for byte the same.
        const test::Cli_Result r = test::Run_Cli({"auto-pos", project});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(said) && r.err.contains("not changed"), qPrintable(r.err));
        QCOMPARE(test::File_Bytes(EtherCAT_Master_Path(project)), before);
    }

    // A device whose PDOs lie on sync managers 0 and 1 gets no process data; esi and add-slave say so.
    void untakenSyncManagersAreNamed()
    {
        QTemporaryDir dir;
        const QString esi = dir.filePath("sm01.xml");
        QByteArray content = test::File_Bytes(Fixtures + "simple.xml");
        // The fixture's output and input PDOs are moved to sync managers 0 and 1. The replaces
        // only match the fixture's exact tags.
        content.replace("<RxPdo Sm=\"2\">", "<RxPdo Sm=\"0\">").replace("<TxPdo Sm=\"3\">", "<TxPdo Sm=\"1\">");
        Write(esi, content);
        // The warning goes on after "; ", so only its start is checked.
        const QString said = "warning: device 0 \"Simple\": TxPDOs #x1A00, #x1A01 on sync manager 1; RxPDO #x1600 "
                             "on sync manager 0; ";
        // The same warning is expected from the listing, from the listing of device 0, and from
        // add-slave into a fresh project. New_Project with no adds only creates the folder.
        for (const QStringList &args : {QStringList{"esi", esi}, QStringList{"esi", esi, "--device", "0"},
                                        QStringList{"add-slave", New_Project(dir, {}), esi}}) {
            const test::Cli_Result r = test::Run_Cli(args);
            QCOMPARE(r.code, 0);
            QVERIFY2(r.err.contains(said), qPrintable(args.join(' ') + ": " + r.err));
        }
    }
};

QTEST_GUILESS_MAIN(TestAutoPosCli)
#include "tst_auto_pos_cli.moc"
