/*
 * Tests the EDS export. Each test builds a temporary project folder holding PDO and SDO server XML
 * tables, runs eds::Export_EDS with a fixed clock, and reads the written text back. The output is
 * CRLF text split into bracketed sections. The helpers pick out one section's key=value lines or
 * the section names in order, and Structure_Faults reports any break in the cross-references
 * between sections. Further tests compare whole outputs against fixture files, cover the AM/PM
 * time and date formatting, check that a failed export leaves an existing output file untouched,
 * and drive the same export through the command line.
 */
#include "canopen/UEds.h"
#include "CliRunner.h"

#include <QDir>
#include <QMap>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

// A fixed clock for every export made through Project::Eds, so CreationTime and ModificationTime
// are reproducible; its time of day, 09:05, is what emptyConfiguration expects as "09:05AM".
const QDateTime Noon_Hour(QDate(2025, 7, 4), QTime(9, 5));

// A project folder with the given PDO and SDO server files (empty: none).
struct Project {
    // An empty array skips that file entirely, so the export sees no table at all rather than an
    // empty one; the server table defaults to absent.
    explicit Project(const QByteArray &pdo, const QByteArray &server = {})
    {
        if (!pdo.isEmpty()) Write("PDO_CANopen.xml", pdo);
        if (!server.isEmpty()) Write("SDO_Server_CANopen.xml", server);
    }
    // QVERIFY returns only from this helper on failure, and the test goes on and fails later on
    // the missing content.
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns the exported text, decoded as Latin-1, or "ERROR " followed by the export's message
    // when Export_EDS fails. Failure checks therefore go through the same string as content
    // checks. An output file that cannot be opened gives an empty string.
    QString Eds()
    {
        QString error;
        const QString out = dir.filePath("out.eds");
        // The project folder is also the output folder, so out.eds sits beside the XML tables it
        // was built from.
        if (!eds::Export_EDS(dir.path(), out, Noon_Hour, &error)) return QStringLiteral("ERROR ") + error;
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // A fresh folder per Project, removed with it, so no test sees another's tables or output.
    QTemporaryDir dir;
};

// Rows are raw XML text, so tests can pass attribute values the exporter must tolerate or reject;
// an empty argument still writes the empty section element.
QByteArray Pdo_File(const QByteArray &receiveRows, const QByteArray &transmitRows = {})
{
    return "<PDO_CANopen><Receive_PDO>" + receiveRows + "</Receive_PDO><Transmit_PDO>" + transmitRows
           + "</Transmit_PDO></PDO_CANopen>";
}

// Same shape as Pdo_File for the SDO server table, with its read and write sections.
QByteArray Server_File(const QByteArray &readRows, const QByteArray &writeRows = {})
{
    return "<SDO_Server_CANopen><SDO_Read>" + readRows + "</SDO_Read><SDO_Write>" + writeRows
           + "</SDO_Write></SDO_Server_CANopen>";
}

// Server_Row("0x2000", "1", "2") gives <row Index="0x2000" SubIndex="1" NByte="2"/>; values go in
// unescaped and unchecked.
QByteArray Server_Row(const char *index, const char *sub, const char *bytes)
{
    return QByteArray("<row Index=\"") + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + bytes + "\"/>";
}

// The key=value lines of the first section of that name, in order.
QStringList Section(const QString &eds, const QString &name)
{
    // Matching the header with its CRLF keeps "[1400]" from matching the start of "[1400sub1]".
    const QString header = u'[' + name + QStringLiteral("]\r\n");
    const qsizetype at = eds.indexOf(header);
    // A missing section yields a one-item list naming it, so a failed QCOMPARE shows which section
    // was absent instead of an empty list.
    if (at < 0) return {QStringLiteral("no section ") + name};
    const qsizetype begin = at + header.size();
    // The body runs from after the header to the first blank line (CRLF CRLF), which is how
    // sections are separated in the output.
    return eds.mid(begin, eds.indexOf(QStringLiteral("\r\n\r\n"), begin) - begin).split(QStringLiteral("\r\n"));
}

// Every line starting with '[' counts as a header; the last character is dropped on the assumption
// that it is ']'.
QStringList Section_Names(const QString &eds)
{
    QStringList names;
    for (const QString &line : eds.split(QStringLiteral("\r\n")))
        if (line.startsWith(u'[')) names << line.mid(1, line.size() - 2);
    return names;
}


// What any CiA 306 reader relies on; empty when the file holds to it.
QString Structure_Faults(const QString &eds)
{
    // Section name to its key/value map. QMap keeps names sorted, so the later loops run in name
    // order, not file order.
    QMap<QString, QMap<QString, QString>> sections;
    QString current;
    QStringList faults;
    for (const QString &line : eds.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[')) {
            current = line.mid(1, line.size() - 2);
            // A repeated header is reported; indexing with [] also creates the entry, so a header
            // with no keys still counts as a present section.
            if (sections.contains(current)) faults << "twice: " + current;
            sections[current];
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0) {
            // Only lines with '=' after the first character are taken; a key appearing before any
            // header lands in the section named "".
            sections[current][line.left(eq)] = line.mid(eq + 1);
        }
    }
    // In each object list, SupportedObjects must equal the number of other entries. For example,
    // "SupportedObjects=4" with entries 1..4 gives a map of 5 keys, and 5 - 1 = 4. Each entry
    // value such as "0x1A00" must name an existing section: mid(2) drops "0x" and toUpper matches
    // the uppercase hex section names.
    for (const char *list : {"MandatoryObjects", "OptionalObjects", "ManufacturerObjects"}) {
        // value() returns an empty map for an absent list, so SupportedObjects reads 0 against a
        // size of -1 and the missing list is reported.
        const auto &l = sections.value(list);
        if (l.value("SupportedObjects").toInt() != l.size() - 1) faults << QString("count of ") + list;
        for (auto it = l.begin(); it != l.end(); ++it)
            if (it.key() != "SupportedObjects" && !sections.contains(it.value().mid(2).toUpper()))
                faults << "no section " + it.value();
    }
    // Only these DataType and AccessType spellings appear in the exports under test; any other
    // value is reported.
    static const QStringList types{"0x0005", "0x0006", "0x0007", "0x0009"};
    static const QStringList access{"ro", "wo", "rw", "rwr", "rww", "const"};
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        const QString &name = it.key();
        const auto &keys = it.value();
        // SubNumber must equal the count of sections named object+"sub"+anything. For example,
        // 2000 with 2000sub0, 2000sub1 and 2000sub3 needs SubNumber=3.
        if (keys.contains("SubNumber")) {
            int subs = 0;
            for (const QString &n : sections.keys()) subs += n.startsWith(name + "sub") ? 1 : 0;
            if (keys.value("SubNumber").toInt() != subs) faults << "SubNumber of " + name;
        }
        if (keys.contains("DataType") && !types.contains(keys.value("DataType"))) faults << "DataType in " + name;
        if (keys.contains("AccessType") && !access.contains(keys.value("AccessType"))) faults << "AccessType in " + name;
        if (keys.contains("PDOMapping") && keys.value("PDOMapping") != "0" && keys.value("PDOMapping") != "1")
            faults << "PDOMapping in " + name;
        // Mapping entries are the sub-sections of sections whose names start with 16 or 1A; sub0
        // is skipped because it holds the entry count, not a mapping word.
        const bool mapping = (name.startsWith("16") || name.startsWith("1A")) && name.contains("sub")
                             && !name.endsWith("sub0");
        if (mapping) {
            const QString word = keys.value("DefaultValue"); // 0x IIII SS LL
            // For the word 0x70000208, mid(2, 4) gives "7000" and mid(6, 2) gives "02", parsed as
            // hex 2, so the target is "7000sub2". The sub-index is re-printed as unpadded
            // uppercase hex to match names like "2200subA".
            const QString target = word.mid(2, 4) + "sub" + QString::number(word.mid(6, 2).toInt(nullptr, 16), 16).toUpper();
            // The last two digits must be "08", and the mapped entry must carry DataType 0x0005,
            // the type the exports give to each PDO data byte (as in 7000sub2 below).
            if (word.mid(8) != "08" || sections.value(target).value("DataType") != "0x0005")
                faults << "mapping " + name + " names " + target;
        }
    }
    // An empty string means no fault; tests compare it with an empty QString so a failure prints
    // every fault found.
    return faults.join(", ");
}

// Reads from the eds folder under the QX_FIXTURES path; an unreadable fixture gives an empty
// array, which Project treats as no table.
QByteArray Fixture(const QString &name)
{
    QFile f(QStringLiteral(QX_FIXTURES "/eds/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestEds : public QObject {
    Q_OBJECT
private slots:
    // With no table files at all, the export still writes the fixed objects; this test pins
    // several of them line by line.
    void emptyConfiguration()
    {
        Project p({});
        const QString eds = p.Eds();
        // The file ends with the last entry's line followed by two empty lines.
        QVERIFY(eds.endsWith(QStringLiteral("PDOMapping=0\r\n\r\n\r\n")));
        // Every LF must be preceded by CR; any bare line feed fails this.
        QVERIFY(!eds.contains(QRegularExpression("[^\r]\n")));
        QCOMPARE(Section_Names(eds).first(), QString("FileInfo"));
        // Without PDOs the last section is 1280sub3; PDO and manufacturer sections would follow
        // it.
        QCOMPARE(Section_Names(eds).last(), QString("1280sub3"));
        QCOMPARE(Section(eds, "FileInfo"),
                 (QStringList{"FileName=EtherCAT_Master_CANopen.eds", "FileVersion=1", "FileRevision=0",
                              "EDSVersion=4.0", "Description=EtherCAT Master / CANopen - Converter",
                              "CreationTime=09:05AM", "CreationDate=07-04-2025", "CreatedBy=www.quorvix.com",
                              "ModificationTime=09:05AM", "ModificationDate=07-04-2025",
                              "ModifiedBy=www.quorvix.com"}));
        const QStringList device = Section(eds, "DeviceInfo");
        // Entries 6 to 13 of DeviceInfo are the baud-rate flags, where only BaudRate_800 is 0.
        QCOMPARE(device.mid(6, 8).join(u' '), QString("BaudRate_10=1 BaudRate_20=1 BaudRate_50=1 BaudRate_125=1 "
                                                      "BaudRate_250=1 BaudRate_500=1 BaudRate_800=0 BaudRate_1000=1"));
        QCOMPARE(device.mid(device.size() - 2), (QStringList{"NrOfRXPDO=0", "NrOfTXPDO=0"}));
        QCOMPARE(Section(eds, "DummyUsage").size(), 7);
        // Eight optional objects exist with no tables; onePdoEachWay adds six to reach 14.
        QCOMPARE(Section(eds, "OptionalObjects").first(), QString("SupportedObjects=8"));
        QCOMPARE(Section(eds, "ManufacturerObjects"), QStringList{"SupportedObjects=0"});
        QCOMPARE(Section(eds, "1018sub1"), (QStringList{"ParameterName=Vendor Id", "ObjectType=0x07",
                                                        "DataType=0x0007", "AccessType=ro", "PDOMapping=0"}));
        // The EMCY COB-ID default is an expression on $NODEID rather than a number.
        QCOMPARE(Section(eds, "1014"),
                 (QStringList{"ParameterName=COB-ID EMCY", "ObjectType=0x07", "DataType=0x0007", "AccessType=ro",
                              "DefaultValue=$NODEID+0x80", "PDOMapping=0"}));
    }

    // One receive row (COB-ID 0x201, Dimension 2) and one transmit row written in decimal (COB-ID
    // 385, Dimension 1).
    void onePdoEachWay()
    {
        Project p(Pdo_File("<row COB-ID=\"0x201\" Dimension=\"2\"/>", "<row COB-ID=\"385\" Dimension=\"1\"/>"));
        const QString eds = p.Eds();
        // One PDO each way adds entries 9 to 14: communication 1400/1800, mapping 1600/1A00 and
        // the data arrays 7000/7050.
        QCOMPARE(Section(eds, "OptionalObjects").mid(9),
                 (QStringList{"9=0x1400", "10=0x1600", "11=0x1800", "12=0x1A00", "13=0x7000", "14=0x7050"}));
        QCOMPARE(Section(eds, "OptionalObjects").first(), QString("SupportedObjects=14"));
        // COB-IDs are written as eight hex digits.
        QVERIFY(Section(eds, "1400sub1").contains("DefaultValue=0x00000201"));
        QCOMPARE(Section(eds, "1400").mid(0, 2),
                 (QStringList{"SubNumber=4", "ParameterName=Receive PDO Communication Parameter 1"}));
        QCOMPARE(Section(eds, "1600").mid(0, 3),
                 (QStringList{"SubNumber=3", "ParameterName=Receive PDO Mapping Parameter", "ObjectType=0x09"}));
        // The mapping count in sub0 equals the row's Dimension, 2 here.
        QVERIFY(Section(eds, "1600sub0").contains("DefaultValue=0x02"));
        // The second mapping word names object 7000, sub-index 02, with the length field 08.
        QVERIFY(Section(eds, "1600sub2").contains("DefaultValue=0x70000208"));
        QCOMPARE(Section(eds, "1A00").at(1), QString("ParameterName=Transmit PDO Mapping Parameter 1"));
        QVERIFY(Section(eds, "1A00sub1").contains("DefaultValue=0x70500108"));
        // The decimal 385 comes out as 0x181, so decimal and hex COB-IDs both read as numbers.
        QVERIFY(Section(eds, "1800sub1").contains("DefaultValue=0x00000181"));
        // SubNumber 3 is sub0 plus one entry per data byte of Dimension 2.
        QCOMPARE(Section(eds, "7000").mid(0, 2), (QStringList{"SubNumber=3", "ParameterName=RPDO1"}));
        // Receive data bytes are named b<n>, with AccessType rww and PDOMapping 1.
        QCOMPARE(Section(eds, "7000sub2"), (QStringList{"ParameterName=b2", "ObjectType=0x07", "DataType=0x0005",
                                                        "AccessType=rww", "DefaultValue=0x00", "PDOMapping=1"}));
        QVERIFY(Section(eds, "7000sub0").contains("AccessType=ro"));
        QCOMPARE(Section(eds, "7050").at(1), QString("ParameterName=TPDO1"));
        // The array's sub0 is ro for receive and rw for transmit, while transmit bytes are named
        // l<n> with AccessType rwr.
        QVERIFY(Section(eds, "7050sub0").contains("AccessType=rw"));
        QVERIFY(Section(eds, "7050sub1").contains("ParameterName=l1"));
        QVERIFY(Section(eds, "7050sub1").contains("AccessType=rwr"));
        // Sections in their order: communication, mapping, data arrays.
        const QStringList names = Section_Names(eds);
        QVERIFY(names.indexOf("1280sub3") < names.indexOf("1400") && names.indexOf("1600") < names.indexOf("1800")
                && names.indexOf("1A00sub1") < names.indexOf("7000") && names.indexOf("7000sub2") < names.indexOf("7050"));
    }

    // Rows a hand-edited file may hold: unreadable values take their
    // defaults, and only the grid's 30 rows count.
    void pdoRowsAsRead()
    {
        // Row 1 has COB-ID "x" and Dimension "zwei"; row 2 has 0xFFFFFFFF and Dimension 300. Forty
        // more rows bring the table to 42.
        QByteArray rows = "<row COB-ID=\"x\" Dimension=\"zwei\"/><row COB-ID=\"0xFFFFFFFF\" Dimension=\"300\"/>";
        for (int i = 0; i < 40; ++i) rows += "<row COB-ID=\"1\" Dimension=\"1\"/>";
        Project p(Pdo_File(rows));
        const QString eds = p.Eds();
        // Only 30 of the 42 rows count as receive PDOs.
        QVERIFY(Section(eds, "DeviceInfo").contains("NrOfRXPDO=30"));
        // The unreadable COB-ID "x" becomes 0 and the unreadable Dimension becomes 8.
        QVERIFY(Section(eds, "1400sub1").contains("DefaultValue=0x00000000"));
        QVERIFY(Section(eds, "1600sub0").contains("DefaultValue=0x08"));
        // The 32-bit COB-ID passes through unchanged, while Dimension 300 is also written as 8.
        QVERIFY(Section(eds, "1401sub1").contains("DefaultValue=0xFFFFFFFF"));
        QVERIFY(Section(eds, "1601sub0").contains("DefaultValue=0x08"));
        // The 30th receive array is 0x7000 + 29 = 0x701D.
        QCOMPARE(Section(eds, "701D").at(1), QString("ParameterName=RPDO30"));
        QVERIFY(Section(eds, "701Dsub1").contains("ParameterName=av1"));
        // A 31st communication object would be 0x1400 + 30 = 0x141E; its absence shows the rows
        // past 30 are dropped.
        QVERIFY(!eds.contains("[141E]"));
    }

    void manufacturerObjects()
    {
        // The read rows hold 2000/1 (2 bytes), 2100/0 (1), 2200/255 (4), 2200/10 (3) and 2300/1
        // (2). The write rows hold 2000/3 (4) and 2300/1 (1).
        Project p({}, Server_File(Server_Row("0x2000", "1", "2") + Server_Row("0x2100", "0", "1")
                                      + Server_Row("0x2200", "255", "4") + Server_Row("0x2200", "10", "3")
                                      + Server_Row("0x2300", "1", "2"),
                                  Server_Row("0x2000", "3", "4") + Server_Row("0x2300", "1", "1")));
        const QString eds = p.Eds();
        // Each distinct index is listed once, in ascending order, however many rows share it.
        QCOMPARE(Section(eds, "ManufacturerObjects"),
                 (QStringList{"SupportedObjects=4", "1=0x2000", "2=0x2100", "3=0x2200", "4=0x2300"}));
        // SubNumber 3 counts the generated sub0 plus sub1 from the read grid and sub3 from the
        // write grid.
        QCOMPARE(Section(eds, "2000"), (QStringList{"SubNumber=3", "ParameterName=App Vars", "ObjectType=0x9"}));
        // The generated sub0 holds the largest sub-index of the object, 3 here.
        QCOMPARE(Section(eds, "2000sub0"),
                 (QStringList{"ParameterName=Largest Sub-Index supported", "ObjectType=0x7", "DataType=0x0005",
                              "AccessType=ro", "DefaultValue=0x03", "PDOMapping=0"}));
        // A 2-byte row gets DataType 0x0006 with limits 0x0000..0xFFFF; a row from the read grid
        // is ro.
        QCOMPARE(Section(eds, "2000sub1"),
                 (QStringList{"ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0006",
                              "LowLimit=0x0000", "HighLimit=0xFFFF", "DefaultValue=0x0000", "AccessType=ro",
                              "PDOMapping=0"}));
        // A 4-byte row from the write grid gets DataType 0x0007 and AccessType rw.
        QVERIFY(Section(eds, "2000sub3").contains("DataType=0x0007"));
        QVERIFY(Section(eds, "2000sub3").contains("AccessType=rw"));
        // A row at sub-index 0 takes the place of the generated sub0, so 2100 has one sub-section,
        // described as an application variable with the 1-byte type.
        QCOMPARE(Section(eds, "2100").first(), QString("SubNumber=1"));
        QVERIFY(Section(eds, "2100sub0").contains("ParameterName=Application Variable"));
        QVERIFY(Section(eds, "2100sub0").contains("DataType=0x0005"));
        // With sub-indexes 10 and 255, sub0's default is 0xFF, the largest one.
        QVERIFY(Section(eds, "2200sub0").contains("DefaultValue=0xFF"));
        QVERIFY(Section(eds, "2200subA").contains("HighLimit=0xFFFFFFFF")); // 3 bytes: any other size
        const QStringList names = Section_Names(eds);
        // Sub-sections follow numerically, with names in uppercase hex: 0, A (10), then FF (255).
        QCOMPARE(names.mid(names.indexOf("2200"), 4), (QStringList{"2200", "2200sub0", "2200subA", "2200subFF"}));
        // The same index and sub-index in both grids: one section, the first row's size, writable.
        QCOMPARE(names.mid(names.indexOf("2300")), (QStringList{"2300", "2300sub0", "2300sub1"}));
        QCOMPARE(Section(eds, "2300").first(), QString("SubNumber=2"));
        QVERIFY(Section(eds, "2300sub1").contains("DataType=0x0006"));
        QVERIFY(Section(eds, "2300sub1").contains("AccessType=rw"));
    }

    // Whole files, fixed clock: the empty configuration and a small one.
    void wholeFiles_data()
    {
        QTest::addColumn<bool>("tables");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        // The empty configuration at 09:05 and the small one at 18:30, so a PM time is also
        // covered.
        QTest::newRow("empty") << false << QDateTime(QDate(2025, 7, 4), QTime(9, 5)) << "empty.eds";
        QTest::newRow("small") << true << QDateTime(QDate(2025, 7, 4), QTime(18, 30)) << "small.eds";
    }
    // The written bytes must equal the fixture exactly, and must also pass the structural checker,
    // so a fixture cannot pin a broken file.
    void wholeFiles()
    {
        QFETCH(bool, tables);
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        Project p(tables ? Fixture("PDO_CANopen.xml") : QByteArray(),
                  tables ? Fixture("SDO_Server_CANopen.xml") : QByteArray());
        QString error;
        const QString out = p.dir.filePath("out.eds");
        QVERIFY2(eds::Export_EDS(p.dir.path(), out, now, &error), qPrintable(error));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        QCOMPARE(written, Fixture(expected));
        QCOMPARE(Structure_Faults(QString::fromLatin1(written)), QString());
    }

    // Full tables, repeated server entries: still one section per object.
    void fullTablesKeepTheStructure()
    {
        QByteArray rx, tx, read, write;
        for (int i = 0; i < 30; ++i) {
            // Thirty rows in each direction, with consecutive COB-IDs; receive Dimensions cycle
            // 1..8 and transmit Dimensions cycle 8..1.
            rx += QStringLiteral("<row COB-ID=\"0x%1\" Dimension=\"%2\"/>").arg(0x201 + i, 0, 16).arg(i % 8 + 1).toLatin1();
            tx += QStringLiteral("<row COB-ID=\"0x%1\" Dimension=\"%2\"/>").arg(0x181 + i, 0, 16).arg(8 - i % 8).toLatin1();
        }
        // 500 read rows fall on 25 indexes (i / 20 gives 0x2000..0x2018) with sub-indexes 1..20.
        // The write rows use the same indexes with sub-index i % 25. Many index/sub-index pairs
        // therefore repeat within the write grid and across both grids, yet each must give one
        // section.
        for (int i = 0; i < 500; ++i) {
            const QByteArray index = QByteArray::number(0x2000 + i / 20, 16), sub = QByteArray::number(i % 20 + 1);
            read += Server_Row(("0x" + index).constData(), sub.constData(), "2");
            write += Server_Row(("0x" + index).constData(), QByteArray::number(i % 25).constData(), "4");
        }
        Project p(Pdo_File(rx, tx), Server_File(read, write));
        const QString eds = p.Eds();
        QVERIFY(Section(eds, "DeviceInfo").contains("NrOfTXPDO=30"));
        QCOMPARE(Structure_Faults(eds), QString());
    }

    void clock_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        // Hours are printed on a two-digit 12-hour clock. Hour 0 stays "00" with AM, 12 prints as
        // 12 with PM, and 13 becomes 01 with PM.
        QTest::newRow("morning") << QTime(9, 5) << "09:05AM";
        QTest::newRow("midnight hour") << QTime(0, 15) << "00:15AM";
        QTest::newRow("noon") << QTime(12, 0) << "12:00PM";
        QTest::newRow("noon hour") << QTime(12, 30) << "12:30PM";
        QTest::newRow("afternoon") << QTime(13, 0) << "01:00PM";
        QTest::newRow("evening") << QTime(18, 30) << "06:30PM";
        QTest::newRow("last minute") << QTime(23, 59) << "11:59PM";
    }
    void clock()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        // Dates print as month-day-year with two-digit month and day.
        QCOMPARE(eds::Eds_Time(time), text);
        QCOMPARE(eds::Eds_Date(QDate(2025, 7, 4)), QString("07-04-2025"));
    }

    // Nothing is written when a table cannot be read: an older file stays.
    void badTablesWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("message");
        // Row numbers in the message count within the named section: the bad row is the first of
        // SDO_Write.
        QTest::newRow("letters") << Server_File(Server_Row("0x2000", "1", "2"), Server_Row("0x2000", "1h", "2"))
                                 << "section SDO_Write, row 1: attribute \"SubIndex\" is not a number: \"1h\"";
        // An NByte attribute that is absent is reported as missing or empty.
        QTest::newRow("missing") << Server_File("<row Index=\"0x2000\" SubIndex=\"1\"/>")
                                 << "section SDO_Read, row 1: attribute \"NByte\" is missing or empty";
        // The document is cut off after its opening tags.
        QTest::newRow("not xml") << QByteArray("<SDO_Server_CANopen><SDO_Read>") << "not well-formed XML";
        // Beyond 16 bits the index wrapped onto 0x1000, a fixed object's section.
        QTest::newRow("index beyond 16 bits") << Server_File(Server_Row("0x21000", "1", "2"))
                                              << "section SDO_Read, row 1: attribute \"Index\" is outside 0x2000..0x5FFF: \"0x21000\"";
        // Only the start of the message is compared, so the tail listing the allowed range is not
        // pinned here.
        QTest::newRow("fixed object's index") << Server_File({}, Server_Row("0x1018", "1", "2"))
                                              << "section SDO_Write, row 1: attribute \"Index\" is outside";
        QTest::newRow("sub-index beyond 8 bits") << Server_File(Server_Row("0x2000", "257", "1"))
                                                 << "attribute \"SubIndex\" is outside 0..255: \"257\"";
    }
    void badTablesWriteNothing()
    {
        QFETCH(QByteArray, server);
        QFETCH(QString, message);
        Project p({}, server);
        // An older out.eds is placed first; a failed export must neither overwrite nor remove it.
        p.Write("out.eds", "older");
        const QString result = p.Eds();
        // The error must name the server table file as well as the specific message.
        QVERIFY2(result.startsWith("ERROR ") && result.contains("SDO_Server_CANopen.xml") && result.contains(message),
                 qPrintable(result));
        QFile old(p.dir.filePath("out.eds"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("older"));
    }

    void commandLine()
    {
        // A single receive PDO, enough to make the output differ from the empty configuration.
        Project p(Pdo_File("<row COB-ID=\"0x201\" Dimension=\"2\"/>"));
        const QString out = p.dir.filePath("gateway.eds");
        // The --time value gives the same minute as Noon_Hour, so the command-line output must
        // match the library export below byte for byte.
        const test::Cli_Result r = test::Run_Cli({"export-eds", p.dir.path(), out, "--time", "2025-07-04 09:05"});
        QCOMPARE(r.code, 0);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // p.Eds() exports to out.eds, a different file from gateway.eds, with the fixed Noon_Hour
        // clock.
        QCOMPARE(QString::fromLatin1(f.readAll()), p.Eds());
        // A time that cannot be parsed ends the command with exit code 2.
        QCOMPARE(test::Run_Cli({"export-eds", p.dir.path(), out, "--time", "4 July"}).code, 2);
        // ".eds" is appended to a path without an extension, and a path that already has another
        // extension is kept as given.
        QCOMPARE(eds::With_Eds_Extension("a/gateway"), QString("a/gateway.eds"));
        QCOMPARE(eds::With_Eds_Extension("a/gateway.txt"), QString("a/gateway.txt"));
    }
};

// Runs without a GUI application, since only file export and string formatting are exercised.
QTEST_GUILESS_MAIN(TestEds)
#include "tst_eds.moc"
