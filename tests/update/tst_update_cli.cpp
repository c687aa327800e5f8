#include "platform/IcmpEcho.h"
#include "update/UpdateJob.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

// qx4k90-cli copied into a program folder of its own, where it writes the
// job file and looks for the updater.
struct Cli_Under_Test {
    QTemporaryDir dir;
    // These initializers use dir, which is declared first and so is built first.
    QString program = dir.filePath("program");
    QString project = dir.filePath("PROJECTS/Line 1");
    QString cli = program + "/qx4k90-cli";
    // Stays -1 when the process does not end within the wait or does not exit normally.
    int code = -1;
    QString out, err;

    Cli_Under_Test()
    {
        QDir().mkpath(program);
        QDir().mkpath(project);
        QFile::copy(QStringLiteral(QX_CLI_PATH), cli);
    }
    bool Install_Updater(int exitCode)
    {
        QFile code(program + "/exit_code.txt");
        return QFile::copy(QStringLiteral(QX_FAKE_UPDATER_PATH), update::Updater_Path(program)) &&
               code.open(QIODevice::WriteOnly) && code.write(QByteArray::number(exitCode)) > 0;
    }
    void Run(const QStringList &args)
    {
        QProcess p;
        p.start(cli, QStringList{"update"} + args);
        const bool ended = p.waitForFinished(60000);
        // A timed-out or crashed run gets -1, which no test expects, so it fails the comparison.
        code = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
    }
    bool Exists(const QString &path) const { return QFile::exists(path); }
};

} // namespace

class TestUpdateCli : public QObject {
    Q_OBJECT
private slots:
    // Nothing is built, tested, written or started for arguments that do not fit.
    void argumentsThatDoNotFit_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("no address") << QStringList{"@"} << "--ip A.B.C.D is required";
        QTest::newRow("letter octet") << QStringList{"@", "--ip", "192.168.2.x"}
                                      << "'192.168.2.x' is not an IPv4 address";
        QTest::newRow("three octets") << QStringList{"@", "--ip=192.168.2"} << "'192.168.2' is not an IPv4 address";
        QTest::newRow("option 3") << QStringList{"@", "--ip", "127.0.0.1", "--option", "3"} << "'3' is not 0, 1 or 2";
        QTest::newRow("address twice") << QStringList{"@", "--ip", "127.0.0.1", "--ip=127.0.0.2"} << "--ip given twice";
        QTest::newRow("no value") << QStringList{"@", "--ip"} << "--ip needs a value";
    }
    void argumentsThatDoNotFit()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        Cli_Under_Test t;
        QVERIFY(t.Install_Updater(0));
        // "@" is a placeholder for the project folder, which is only known once the temporary
        // directory exists.
        args.replaceInStrings("@", t.project);
        t.Run(args);
        QCOMPARE(t.code, 2);
        QVERIFY2(t.err.contains(says), qPrintable(t.err));
        // No bank image means the build never started.
        QVERIFY(!t.Exists(t.project + "/bin/bank1.bin"));
    }

    void missingUpdaterStopsBeforeAnything()
    {
        Cli_Under_Test t;
        t.Run({t.project, "--ip", "127.0.0.1"});
        QCOMPARE(t.code, 1);
        // The message names the updater path in native separators, so a user can find it.
        QVERIFY2(t.err.contains(QDir::toNativeSeparators(update::Updater_Path(t.program))), qPrintable(t.err));
        QVERIFY(!t.Exists(t.project + "/bin/bank1.bin"));
    }

    void failedBuildStopsBeforeThePresenceTest()
    {
        Cli_Under_Test t;
        QVERIFY(t.Install_Updater(0));
        QFile bad(t.project + "/ParGen.xml");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Cut-off XML, so building the images fails.
        bad.write("<ParGen><Eth_Conn");
        bad.close();
        t.Run({t.project, "--ip", "127.0.0.1"});
        QCOMPARE(t.code, 1);
        QVERIFY2(t.err.contains("ParGen.xml"), qPrintable(t.err));
        QVERIFY(!t.Exists(update::Update_Job_Path(t.program)));
        QVERIFY(!t.Exists(t.program + "/updater_ran.txt"));
    }

    // The whole run against loopback: images, two replies, the job file beside
    // the program, the updater run and its exit code said.
    void loopbackRun()
    {
        QString why;
        if (!Icmp_Echo_Allowed(&why)) QSKIP(qPrintable("this machine allows no ICMP socket: " + why));
        Cli_Under_Test t;
        // Exit code 5 makes the updater's failure visible in the command's own exit code and
        // output.
        QVERIFY(t.Install_Updater(5));
        t.Run({t.project, "--ip", "127.0.0.1", "--option", "2", "--no-read-back"});
        // The updater's failure is the command's: a script must not take it for done.
        QCOMPARE(t.code, 1);
        QVERIFY2(t.err.contains("the updater reported a failure (exit code 5)"), qPrintable(t.err));
        QVERIFY(t.out.contains(QDir::toNativeSeparators(t.project + "/bin/bank2.bin") + " 57484 bytes"));
        QVERIFY(t.out.contains("127.0.0.1 answered"));
        QVERIFY2(t.out.contains("the updater ended with exit code 5"), qPrintable(t.out));
        QFile job(update::Update_Job_Path(t.program));
        QVERIFY(job.open(QIODevice::ReadOnly));
        // The job holds the program folder in canonical form and the project folder as an absolute
        // path, as the tool resolves them.
        const QByteArray expected =
            update::Update_Job_Document({"127.0.0.1", 2, false, QFileInfo(t.program).canonicalFilePath(),
                                         QFileInfo(t.project).absoluteFilePath()});
        QCOMPARE(job.readAll(), expected);
        QFile record(t.program + "/updater_ran.txt");
        QVERIFY(record.open(QIODevice::ReadOnly));
        QCOMPARE(record.readAll(), "arguments: \njob:\n" + expected);

        QFile succeeds(t.program + "/exit_code.txt");
        // Truncate before writing "0", so no digit of the earlier 5 stays behind.
        QVERIFY(succeeds.open(QIODevice::WriteOnly | QIODevice::Truncate) && succeeds.write("0") == 1);
        succeeds.close();
        t.Run({t.project, "--ip", "127.0.0.1", "--option", "2", "--no-read-back"});
        QVERIFY2(t.code == 0, qPrintable(t.err));
        QVERIFY(t.out.contains("the updater ended with exit code 0"));
    }
};

QTEST_GUILESS_MAIN(TestUpdateCli)
#include "tst_update_cli.moc"
