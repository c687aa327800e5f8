/*
 * Runs the esi command of the command-line tool and checks its tab-separated listing, its warnings
 * on stderr and its exit codes. Run puts "esi" in front of each argument list, so each slot only
 * names the file and its options. The data-driven slots pair a file's contents or an argument list
 * with the warning or message expected. Each case runs the tool once and compares the out lines,
 * the err text and the code.
 */
#include "CliRunner.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = qx::test::Cli_Result;

// Every call runs the esi command, so the argument lists hold only the file and its options.
Result Run(const QStringList &args) { return qx::test::Run_Cli(QStringList{QStringLiteral("esi")} + args); }

const QString Fixture = QStringLiteral(QX_FIXTURES "/esi/modular.xml");

} // namespace

class TestEsiCli : public QObject {
    Q_OBJECT
private slots:
    void listsDevices()
    {
        // Without --device, only a header line starting with '#' and one line per device are
        // printed, with devices numbered from 0.
        const Result r = Run({Fixture});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, (QStringList{"# device\tN\tName\tVendor\tProduct Code\tRevision",
                                     "device\t0\tDevice\tTest Vendor\t#x00001234\t#x00010000",
                                     "device\t1\tFirst text\tTest Vendor\t#x00001235\t#x00010000"}));
    }

    void preparesDevice()
    {
        // With --device, lines are tagged by their first field: slot, pdo, entry, mappable, coe,
        // initcmd. Only contains is checked, so order and other lines are free.
        const Result r = Run({Fixture, QStringLiteral("--device"), QStringLiteral("0")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("slot\t0\t1\tTerm_1\t#x100\tDI\tModule 100"));
        QVERIFY(r.out.contains("pdo\tin\tslot 0.1\t0x1A01\t#x1A00\tM100 In\t0\t0"));
        QVERIFY(r.out.contains("entry\tin\t0x6020\t#x6000\t1\t1\tBOOL\ta"));
        QVERIFY(r.out.contains("mappable\tout\t#x7000\t0\t16\tUINT\tOutput"));
        QVERIFY(r.out.contains("coe\t#x6000\t4\t16\t48\tro\tUINT\tInputs"));
        QVERIFY(r.out.contains("initcmd\t0x8010\t1\t01"));
        QVERIFY(r.out.contains("# coe\tIndex\tSubIndex\tBit Length\tBit Offset\tAccess\tType\tName"));
    }

    // Decoding goes on without them, but the listing says what is missing.
    void warnsAboutGaps_data()
    {
        QTest::addColumn<QByteArray>("esi");
        QTest::addColumn<QString>("warning"); // empty: none
        const QByteArray device = "<Descriptions><Devices><Device><Name>D</Name></Device></Devices></Descriptions>";
        // The reference is resolved against the main file's folder, where Sub/Mods.xml is written
        // below.
        QTest::newRow("all there") << "<EtherCATInfo><InfoReference>Sub/Mods.xml</InfoReference>" + device + "</EtherCATInfo>" << "";
        QTest::newRow("reference missing") << "<EtherCATInfo><InfoReference>Sub/None.xml</InfoReference>" + device + "</EtherCATInfo>"
                                           << "info-reference file 'Sub/None.xml' not found below";
        QTest::newRow("reference cut off") << "<EtherCATInfo><InfoReference>Sub/Cut.xml</InfoReference>" + device + "</EtherCATInfo>"
                                           << "Cut.xml: not well-formed XML";
        // A file with no device still lists with exit code 0, but it warns.
        QTest::newRow("no device") << QByteArray("<EtherCATInfo><Vendor/></EtherCATInfo>") << "the file describes no device";
    }
    void warnsAboutGaps()
    {
        QFETCH(QByteArray, esi);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        // Parent folders are made first, so writing "Sub/..." works.
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
            QFile f(dir.filePath(name));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        // All three files are written for every row; each main file names only one of them.
        QVERIFY(write("Main.xml", esi) && write("Sub/Mods.xml", "<EtherCATModule><Modules/></EtherCATModule>") &&
                write("Sub/Cut.xml", "<EtherCATModule><Modules>"));
        const Result r = Run({dir.filePath("Main.xml")});
        QCOMPARE(r.code, 0);
        // A row with no warning expected needs stderr to be empty.
        if (warning.isEmpty()) QCOMPARE(r.err, QString());
        else QVERIFY2(r.err.startsWith("warning: ") && r.err.contains(warning), qPrintable(r.err));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Code 1 is for a file or a device that cannot be used. Code 2 is for a bad device number
        // or a missing FILE argument.
        QTest::newRow("missing file") << QStringList{"/no/such/file.xml"} << 1 << "/no/such/file.xml: file not found";
        QTest::newRow("a folder") << QStringList{QX_FIXTURES} << 1 << "is a folder, not a file";
        QTest::newRow("device out of range") << QStringList{Fixture, "--device", "2"} << 1 << "no device 2";
        QTest::newRow("bad device number") << QStringList{Fixture, "--device", "x"} << 2 << "'x' is not a device number";
        QTest::newRow("no file") << QStringList{} << 2 << "missing FILE";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Result r = Run(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // A listing that does not reach its file is a failure, not a success.
    void outputThatCannotBeWritten()
    {
        // Run_Cli is given /dev/full as its second argument. The listing cannot be written there,
        // and the run must fail with 1.
        if (!QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
        const Result r = qx::test::Run_Cli({QStringLiteral("esi"), Fixture, QStringLiteral("--device"), QStringLiteral("0")},
                                           QStringLiteral("/dev/full"));
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("the output could not be written"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestEsiCli)
#include "tst_esi_cli.moc"
