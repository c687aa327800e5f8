// qx4k90-cli build-images: the same build and write as the update step.
#include "FileBytes.h"
#include "ImageTestSupport.h"
#include "image/USaveBincc.h"

#include "CliRunner.h"

using namespace qx::test;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ under AddressSanitizer; Clang reports it through __has_feature;
// other compilers count as unchecked.
constexpr bool Address_Checked = true;
#elif defined(__has_feature)
constexpr bool Address_Checked = __has_feature(address_sanitizer);
#else
constexpr bool Address_Checked = false;
#endif

// Keeps only the exit code and standard error, which are all these tests look at.
struct Run {
    int exit_code;
    QString err;
};

// Each call runs the build-images subcommand with args appended.
Run Cli(const QStringList &args)
{
    const Cli_Result r = Run_Cli(QStringList{"build-images"} + args);
    return {r.code, r.err};
}

} // namespace

class TestBuildImagesCli : public QObject {
    Q_OBJECT
private slots:
    void writes_the_built_banks()
    {
        Project project;
        project.write("ParGen.xml", ParGen_File("<Ethernet_IP4>7</Ethernet_IP4>"));
        project.write("PDO_CANopen.xml", PDO_File({R"(COB-ID="0x181" Dimension="1" Address_B1="0" TimeOut="0")"}));
        const Run run = Cli({project.path()});
        QCOMPARE(run.exit_code, 0);
        // Building in-process from the same folder must produce exactly the bytes the command
        // wrote, so the command's build and write match Build_Images.
        const auto built = qx::image::Build_Images(project.path());
        QVERIFY(built.ok());
        QX_COMPARE_BYTES(qx::test::File_Bytes(project.file("bin/bank1.bin")), built.banks.bank1);
        QX_COMPARE_BYTES(qx::test::File_Bytes(project.file("bin/bank2.bin")), built.banks.bank2);
    }

    // A folder without any configuration file builds the defaults, with a warning.
    void warns_when_no_configuration_file_is_there()
    {
        Project empty, used;
        used.write("ParGen.xml", ParGen_File("<Ethernet_IP4>7</Ethernet_IP4>"));
        // The empty folder still exits 0 but warns on stderr; one configuration file is enough to
        // silence the warning entirely.
        const Run bare = Cli({empty.path()}), configured = Cli({used.path()});
        QCOMPARE(bare.exit_code, 0);
        QVERIFY2(bare.err.contains("holds none of the configuration files"), qPrintable(bare.err));
        QCOMPARE(configured.exit_code, 0);
        QCOMPARE(configured.err, QString());
    }

    void stops_without_writing()
    {
        Project project;
        // A non-numeric COB-ID must stop the run with exit code 1, naming the file, section,
        // 1-based row and attribute, and neither bank file may be written.
        project.write("PDO_CANopen.xml", PDO_File({R"(COB-ID="x" Dimension="1" Address_B1="0" TimeOut="0")"}));
        const Run run = Cli({project.path()});
        QCOMPARE(run.exit_code, 1);
        QVERIFY2(run.err.contains(R"(PDO_CANopen.xml: section Receive_PDO, row 1: attribute "COB-ID" is not a number: "x")"),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(project.file("bin/bank1.bin")));
        QVERIFY(!QFile::exists(project.file("bin/bank2.bin")));
    }

    // A file far over its kind's size is refused with a message before it is
    // read, even where the memory could not hold it (sparse: nothing on disk).
    void refuses_an_oversized_file_under_a_memory_limit()
    {
        Project project;
        QFile parGen(project.file("ParGen.xml"));
        // resize makes a sparse file of 1200 << 20 = 1258291200 bytes, which the expected message
        // compares against the 67108864-byte (64 MiB) limit.
        QVERIFY(parGen.open(QIODevice::WriteOnly) && parGen.resize(qint64(1200) << 20));
        parGen.close();
        // Under sh -c, "$0" is the CLI path and "$1" the project; exec replaces the shell, so the
        // exit code and stderr are the CLI's own.
        QStringList command{"-c", "exec \"$0\" build-images \"$1\"", QX_CLI_PATH, project.path()};
        // The address checker reserves more address space than the limit allows.
        if (!Address_Checked) command[1].prepend("ulimit -v 2000000 && ");
        QProcess p;
        p.start("/bin/sh", command);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QDir::toNativeSeparators(project.file("ParGen.xml")) +
                     ": too large to load: 1258291200 bytes, the limit is 67108864 bytes\n");
        QVERIFY(!QFile::exists(project.file("bin/bank1.bin")));
    }

    void bad_arguments()
    {
        // No arguments exits 2, while a missing folder and a path that is a file exit 1, each with
        // its own message.
        QCOMPARE(Cli({}).exit_code, 2);
        const Run run = Cli({"/nonexistent/project"});
        QCOMPARE(run.exit_code, 1);
        QVERIFY2(run.err.contains("/nonexistent/project: project folder not found"), qPrintable(run.err));
        Project project;
        project.write("ParGen.xml", ParGen_File(""));
        const Run file = Cli({project.file("ParGen.xml")});
        QCOMPARE(file.exit_code, 1);
        QVERIFY2(file.err.contains("ParGen.xml: project is a file, not a folder"), qPrintable(file.err));
    }
};

QTEST_GUILESS_MAIN(TestBuildImagesCli)
#include "tst_build_images_cli.moc"
