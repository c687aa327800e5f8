#include "CliRunner.h"

#include <QtTest>

namespace {

using Result = qx::test::Cli_Result;

Result Run(const QStringList &args) { return qx::test::Run_Cli(QStringList{QStringLiteral("esi")} + args); }

const QString Fixture = QStringLiteral(QX_FIXTURES "/esi/modular.xml");

} // namespace

class TestEsiCli : public QObject {
    Q_OBJECT
private slots:
    void listsDevices()
    {
        const Result r = Run({Fixture});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, (QStringList{"# device\tN\tName\tVendor\tProduct Code\tRevision",
                                     "device\t0\tDevice\tTest Vendor\t#x00001234\t#x00010000",
                                     "device\t1\tFirst text\tTest Vendor\t#x00001235\t#x00010000"}));
    }

    void preparesDevice()
    {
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

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringList{"/no/such/file.xml"} << 1 << "/no/such/file.xml: file not found";
        QTest::newRow("device out of range") << QStringList{Fixture, "--device", "2"} << 1 << "no device 2";
        QTest::newRow("bad device number") << QStringList{Fixture, "--device", "x"} << 2 << "usage";
        QTest::newRow("no file") << QStringList{} << 2 << "usage";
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
        if (!QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
        const Result r = qx::test::Run_Cli({QStringLiteral("esi"), Fixture, QStringLiteral("--device"), QStringLiteral("0")},
                                           QStringLiteral("/dev/full"));
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("the output could not be written"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestEsiCli)
#include "tst_esi_cli.moc"
