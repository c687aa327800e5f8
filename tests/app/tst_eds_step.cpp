/*
 * Drives step 7 from the main window against a fresh configuration, with file names answered by
 * scripted dialogs. It checks that a bare name gets ".eds" added, that the file matches the
 * command line's export of the same project, that a malformed SDO server table gives one message
 * and no file, and that a cancelled dialog does nothing.
 */
#include "app/Configurations.h"
#include "app/ui/ProgramWindows.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "CliRunner.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

class TestEdsStep : public QObject {
    Q_OBJECT
private slots:
    // Step 7 asks for a name, adds the extension to a bare one, and reports a
    // table it cannot read instead of writing half a file.
    void exportFromTheMainWindow()
    {
        QTemporaryDir dir;
        test::Scripted_Dialogs d;
        TFQuorvixFirmWare main(dir.path());
        TProgram_Windows windows(main);
        QCOMPARE(Create_Project_Folder(Program().Projects_Folder, "Line 1"), New_Project_Result::Created);
        Activate_Configuration(Program(), "Line 1");

        // One queued file name without extension answers the next save dialog.
        d.fileNames << dir.filePath("gateway");
        main.Btn_CANopen_EDS->click();
        QVERIFY(d.messages.isEmpty());
        QFile eds(dir.filePath("gateway.eds"));
        QVERIFY(eds.open(QIODevice::ReadOnly));
        const QByteArray fromStep = eds.readAll();
        // The file starts with its FileInfo section and uses CRLF line ends.
        QVERIFY(fromStep.startsWith("[FileInfo]\r\nFileName=EtherCAT_Master_CANopen.eds\r\n"));
        // The command line writes the same file at the same minute (once more
        // when the minute turned in between).
        QByteArray fromCli;
        // The loop stops once the bytes match. A second pass exports from the step again, so both
        // files carry the same minute; if they still differ, the final compare fails.
        for (int attempt = 0; attempt < 2 && fromCli != fromStep; ++attempt) {
            if (attempt) {
                d.fileNames << dir.filePath("gateway");
                main.Btn_CANopen_EDS->click();
            }
            QCOMPARE(test::Run_Cli({"export-eds", Program().Project_Folder, dir.filePath("cli.eds")}).code, 0);
            QFile cli(dir.filePath("cli.eds"));
            QVERIFY(cli.open(QIODevice::ReadOnly));
            fromCli = cli.readAll();
        }
        // The step may have rewritten gateway.eds on the second pass, so the file is reopened
        // before comparing.
        eds.close();
        QVERIFY(eds.open(QIODevice::ReadOnly));
        QCOMPARE(fromCli, eds.readAll());

        QFile server(Program().Files.SDO_Server);
        QVERIFY(server.open(QIODevice::WriteOnly));
        // The row's Index holds text, not a number, so reading the table fails.
        server.write("<SDO_Server_CANopen><SDO_Read><row Index=\"idx\" SubIndex=\"0\" NByte=\"1\"/></SDO_Read>"
                     "</SDO_Server_CANopen>");
        server.close();
        d.fileNames << dir.filePath("second.eds");
        main.Btn_CANopen_EDS->click();
        QCOMPARE(d.messages.size(), 1);
        QVERIFY2(d.messages.first().contains("\"Index\" is not a number"), qPrintable(d.messages.first()));
        // On that failure the step writes no file at all.
        QVERIFY(!QFile::exists(dir.filePath("second.eds")));

        main.Btn_CANopen_EDS->click(); // cancelled: nothing happens
        QCOMPARE(d.messages.size(), 1);
    }
};

QTEST_MAIN(TestEdsStep)
#include "tst_eds_step.moc"
