// qx4k90-cli validate on the three table files: each failing file's first
// message, exactly as its dialog's OK shows it.
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx::test;

namespace {

// Creates the named file inside dir and writes content to it. A failed open is recorded by
// QVERIFY, which returns only from this helper, so the calling test goes on and fails later at its
// own checks.
void Write(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    QFile f(QDir(dir.path()).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The CLI starts each message with the file's path in native separators, so the expected lines are
// built the same way.
QString Native(const QTemporaryDir &dir, const char *name) { return QDir::toNativeSeparators(QDir(dir.path()).filePath(name)); }

// Splits stderr into messages; SkipEmptyParts keeps a trailing newline from adding an empty extra
// line.
QStringList Lines(const QString &text) { return text.split('\n', Qt::SkipEmptyParts); }

// A PDO table with one Receive_PDO row, which passingAndMissingFiles expects the validator to
// accept.
const QByteArray Good_PDO = R"(<PDO_CANopen><Receive_PDO>
<row COB-ID="0x181" Dimension="2" Address_B1="10" Address_B2="11" Address_B3="5000" TimeOut="0"/>
</Receive_PDO><Transmit_PDO/></PDO_CANopen>)";

} // namespace

class TestValidateTablesCli : public QObject {
    Q_OBJECT
private slots:
    // Only the PDO file exists here and both SDO files are absent. Exit code 0 with empty stderr
    // shows that an absent table is not an error.
    void passingAndMissingFiles()
    {
        QTemporaryDir dir;
        Write(dir, "PDO_CANopen.xml", Good_PDO);
        const Cli_Result r = Run_Cli({"validate", dir.path()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
    }

    void eachFailingFileOnce()
    {
        QTemporaryDir dir;
        Write(dir, "SDO_Server_CANopen.xml", R"(<SDO_Server_CANopen><SDO_Read>
<row Index="0x2000" SubIndex="0" NByte="1" Address_B1="0"/>
</SDO_Read><SDO_Write>
<row Index="0x2000" SubIndex="0" NByte="4" Address_B1="1" Address_B2="2" Address_B3="3"/>
<row Index="0x6000" SubIndex="0" NByte="1" Address_B1="1"/>
</SDO_Write></SDO_Server_CANopen>)");
        // The expected message names Byte2, and this row's Address_B2 is 1500, one above the range
        // that message gives.
        Write(dir, "SDO_Client_CANopen.xml", R"(<SDO_Client_CANopen><SDO_Read>
<row Device_ID="5" Index="0x6041" SubIndex="0" NByte="2" Poll_Time="100" Address_B1="10" Address_B2="1500"/>
</SDO_Read></SDO_Client_CANopen>)");
        // The row tag is never closed, so the file fails as XML before any table check. Only the
        // message's start is compared because the parser's reason follows it.
        Write(dir, "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO><row COB-ID=\"1\"></PDO_CANopen>");
        const Cli_Result r = Run_Cli({"validate", dir.path()});
        // Exit code 1 means at least one file failed.
        QCOMPARE(r.code, 1);
        const QStringList lines = Lines(r.err);
        // One line per failing file, in the order server, client, PDO.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], Native(dir, "SDO_Server_CANopen.xml")
                               + ": Error row 1!! [SDO in Write] Address Byte4 must be between 0 and 1499");
        QCOMPARE(lines[1], Native(dir, "SDO_Client_CANopen.xml")
                               + ": Error row 1!! [SDO Read] Address Byte2 must be between 0 and 1499");
        QVERIFY2(lines[2].startsWith(Native(dir, "PDO_CANopen.xml") + ": not well-formed XML"), qPrintable(lines[2]));
    }

    // The file as its dialog shows it: rows after a blank key, or past the
    // grid's rows, never reach the checks.
    void checksWhatTheDialogShows()
    {
        QTemporaryDir dir;
        QByteArray rows;
        // Thirty rows that pass, then a 31st whose Dimension of 9 the test expects never to be
        // checked.
        for (int i = 0; i < 30; ++i) rows += R"(<row COB-ID="1" Dimension="1" Address_B1="0" TimeOut="0"/>)";
        rows += R"(<row COB-ID="1" Dimension="9"/>)"; // row 31
        // In Transmit_PDO the first row's COB-ID is a single blank, so neither that row nor the
        // one after it is checked.
        Write(dir, "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>" + rows + R"(</Receive_PDO><Transmit_PDO>
<row COB-ID=" " Dimension="0"/><row COB-ID="1" Dimension="0"/></Transmit_PDO></PDO_CANopen>)");
        const Cli_Result r = Run_Cli({"validate", dir.path()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QString());
    }

    void badArguments()
    {
        // With no folder argument the exit code is 2, kept apart from code 1 for a folder that
        // fails.
        QCOMPARE(Run_Cli({"validate"}).code, 2);
        // A folder that does not exist counts as a failure (code 1) with a message, not as a usage
        // error.
        const Cli_Result r = Run_Cli({"validate", "/nonexistent/project"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("project folder not found"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestValidateTablesCli)
#include "tst_validate_tables_cli.moc"
