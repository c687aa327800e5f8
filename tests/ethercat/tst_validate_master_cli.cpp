// validate on EtherCAT_Master.xml: the master dialog's check, and what the
// images would hold that the dialog does not show.
#include "FileBytes.h"
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using qx::test::Run_Cli;

namespace {

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestValidateMasterCli : public QObject {
    Q_OBJECT
private slots:
    void checksTheSlaveList()
    {
        QTemporaryDir dir;
        const QString master = dir.filePath("EtherCAT_Master.xml");
        QCOMPARE(Run_Cli({"add-slave", dir.path(), QStringLiteral(QX_FIXTURES "/esi/simple.xml")}).code, 0);

        // Fresh from add-slave: no node address, which the dialog's OK refuses.
        qx::test::Cli_Result r = Run_Cli({"validate", dir.path()});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(master) + ": Node Address Error!!!"), qPrintable(r.err));

        // With an address the entries without a place are named, and refused.
        QByteArray xml = qx::test::File_Bytes(master);
        QVERIFY(xml.contains("<Node_Address/>"));
        QVERIFY(Write(master, xml.replace("<Node_Address/>", "<Node_Address>1001</Node_Address>")));
        r = Run_Cli({"validate", dir.path()});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.startsWith("warning: ") && r.err.contains("have no Position"), qPrintable(r.err));
        QVERIFY2(r.err.contains("Position Error!!!"), qPrintable(r.err));

        // Placed, it passes without a word.
        QCOMPARE(Run_Cli({"auto-pos", dir.path()}).code, 0);
        r = Run_Cli({"validate", dir.path()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
        QVERIFY(r.out.contains(QDir::toNativeSeparators(master) + ": valid"));

        // A slave whose ESI copy is gone: the dialog would leave it out.
        QVERIFY(QFile::remove(dir.filePath("ESI_Files/simple.xml")));
        r = Run_Cli({"validate", dir.path()});
        QVERIFY2(r.err.contains("simple.xml"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestValidateMasterCli)
#include "tst_validate_master_cli.moc"
