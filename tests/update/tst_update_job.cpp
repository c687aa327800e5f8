/*
 * Checks, byte for byte, the update job XML that Update_Job_Document builds against a copy
 * assembled by hand. Head gives the fixed header with the device address, and Operation fills one
 * operation from six blanks. Firmware, Bank1 and Bank2 are the three operations with their fixed
 * addresses and types, and Document wraps them. Option 0 gives all three operations, option 1 the
 * firmware alone, and option 2 both banks. Write_Update_Job is checked for fully replacing an old
 * file and for naming the file when writing fails.
 */
#include "app/ui/MakerLinks.h"
#include "update/UpdateJob.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;
using namespace qx::update;

namespace {

const QString Program_Folder = QStringLiteral("/opt/QX4K90");
const QString Project_Folder = QStringLiteral("/opt/QX4K90/PROJECTS/Line 1");

// Paths in the document use the platform's separators.
QString Native(const QString &path) { return QDir::toNativeSeparators(path); }

QString Head(const QString &ip)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<Ethernet_Update>
  <Version>1000</Version>
  <Title>www.quorvix.com - QX4K90 Ethernet Update</Title>
  <IP_Address_Dev>%1</IP_Address_Dev>
  <Application_Port>10000</Application_Port>
  <Boot_Port>2008</Boot_Port>
  <Boot_Port_Sec>2007</Boot_Port_Sec>
  <Address_Protection>0x07800</Address_Protection>
  <Protections>
    <Protection>0x47A</Protection>
  </Protections>
)").arg(ip);
}

// One Operation; the blanks are the file name, start address, bank type,
// read back, write CSS and go-to-application-after.
QString Operation(const QString &file, const char *start, char bank, bool readBack, char css, bool goToApp)
{
    // The six-argument arg substitutes all markers in one pass, so a file name holding "%2" would
    // not be filled again.
    return QStringLiteral(R"(    <Operation>
      <Ope_Protection_Enabled/>
      <Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>
      <Ope_GoToApp_Before>0</Ope_GoToApp_Before>
      <Ope_IP_Address/>
      <Ope_Port>2008</Ope_Port>
      <Ope_Port_Sec>2007</Ope_Port_Sec>
      <Ope_Erase_Memory>0</Ope_Erase_Memory>
      <Ope_FileName>%1</Ope_FileName>
      <Ope_Start_Address>%2</Ope_Start_Address>
      <Ope_Memory_Type>0</Ope_Memory_Type>
      <Ope_Bank_Type>%3</Ope_Bank_Type>
      <Ope_Read_Back>%4</Ope_Read_Back>
      <Ope_Write_CSS>%5</Ope_Write_CSS>
      <Ope_Address_CSS>0x07A00</Ope_Address_CSS>
      <Ope_Command_CSS>0x02</Ope_Command_CSS>
      <Ope_Write_Internal_Data>0</Ope_Write_Internal_Data>
      <Ope_WID_Address>0x07810</Ope_WID_Address>
      <Ope_WID_Command>0x02</Ope_WID_Command>
      <Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data>
      <Ope_GoToApp_After>%6</Ope_GoToApp_After>
    </Operation>
)")
        .arg(file, QLatin1String(start), QChar(bank), readBack ? "1" : "0", QChar(css), goToApp ? "1" : "0");
}

// Go-to-application-after is set only when the firmware is the last operation, that is, when
// written alone.
QString Firmware(bool readBack, bool alone)
{
    return Operation(Native(Program_Folder + "/MASTER/Sim4K90.sim"), "0x8000", '1', readBack, '1', alone);
}
QString Bank1(bool readBack)
{
    return Operation(Native(Project_Folder + "/bin/bank1.bin"), "0x07000", '2', readBack, '0', false);
}
QString Bank2(bool readBack)
{
    // Bank 2 is always last when present, so it always returns to the application.
    return Operation(Native(Project_Folder + "/bin/bank2.bin"), "0x80000", '2', readBack, '0', true);
}

QString Document(const QString &ip, const QString &operations)
{
    return Head(ip) + "  <Operations>\n" + operations + "  </Operations>\n</Ethernet_Update>\n";
}

} // namespace

class TestUpdateJob : public QObject {
    Q_OBJECT
private slots:
    void wholeFileByOptionAndReadBack_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("readBack");
        QTest::addColumn<QString>("expected");
        // Each option is built with and without read-back: six rows.
        for (bool rb : {true, false}) {
            const char *tag = rb ? "read back" : "no read back";
            QTest::addRow("0 firmware + configuration, %s", tag)
                << 0 << rb << Document("192.168.2.205", Firmware(rb, false) + Bank1(rb) + Bank2(rb));
            QTest::addRow("1 firmware, %s", tag) << 1 << rb << Document("192.168.2.205", Firmware(rb, true));
            QTest::addRow("2 configuration, %s", tag) << 2 << rb << Document("192.168.2.205", Bank1(rb) + Bank2(rb));
        }
    }
    void wholeFileByOptionAndReadBack()
    {
        QFETCH(int, option);
        QFETCH(bool, readBack);
        QFETCH(QString, expected);
        const TUpdate_Job job{"192.168.2.205", option, readBack, Program_Folder, Project_Folder};
        QCOMPARE(QString::fromUtf8(Update_Job_Document(job)), expected);
    }

    // The address goes in as typed, escaped where XML needs it.
    void addressAsTyped()
    {
        // Blanks and the leading zero stay; only "&" is escaped, as "&amp;".
        const TUpdate_Job job{" 10.0.0.01 & ", 1, true, Program_Folder, Project_Folder};
        QVERIFY(Update_Job_Document(job).contains("<IP_Address_Dev> 10.0.0.01 &amp; </IP_Address_Dev>"));
    }

    // The job title names the same site as the main window's title.
    void titleSiteIsTheMakersSite() { QCOMPARE(QString::fromLatin1(Job_Title_Site), Maker_Site_Name()); }

    void writtenIntoProgramFolderReplacingTheOldOne()
    {
        QTemporaryDir dir;
        QFile old(dir.filePath("Ethernet_Update.xml"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 20000 bytes is larger than any job here, so a match below proves the old file was cut,
        // not just overwritten at its start.
        old.write(QByteArray(20000, 'x'));
        old.close();
        const TUpdate_Job job{"10.0.0.1", 2, false, dir.path(), Project_Folder};
        QString error;
        QVERIFY2(Write_Update_Job(job, &error), qPrintable(error));
        QFile written(Update_Job_Path(dir.path()));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), Update_Job_Document(job));
    }

    void failedWriteNamesTheFile()
    {
        QTemporaryDir dir;
        // A folder that does not exist makes the write fail.
        const QString missing = dir.filePath("no such folder");
        QString error;
        QVERIFY(!Write_Update_Job({"10.0.0.1", 0, true, missing, Project_Folder}, &error));
        QVERIFY2(error.contains("Ethernet_Update.xml"), qPrintable(error));
    }
};

QTEST_MAIN(TestUpdateJob)
#include "tst_update_job.moc"
