// The table files: their layout as written, the reading rules every reader
// shares, and an unreadable file kept aside.
#include "canopen/CANopenTableNames.h"
#include "canopen/TableDefs.h"
#include "canopen/TableFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;
using namespace qx::canopen;

namespace {

// Rows written "a|b|c" (a cell per data column, missing ones empty).
void Fill(TTable_Model &m, const QStringList &rows)
{
    for (int r = 1; r <= rows.size(); ++r) m.Set_Row(r, rows[r - 1].split('|'));
}

QStringList Joined(const TTable_Rows &rows)
{
    QStringList out;
    for (const QStringList &r : rows) out << r.join('|');
    return out;
}

QStringList Grid_Rows(const TTable_Model &m, int count)
{
    QStringList out;
    for (int r = 1; r <= count; ++r) out << m.Row(r).join('|');
    return out;
}

struct Grids {
    explicit Grids(const TTable_Def &def)
        : a(Column_Defs(def.Sections[0]), def.Rows), b(Column_Defs(def.Sections[1]), def.Rows)
    {
    }
    TTable_Model a, b;
};

QString Write_File(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath("table.xml");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(content);
    return path;
}

QStringList Attribute_Names(const TTable_Section &s)
{
    QStringList names;
    for (const TTable_Column &c : s.Columns) names << QString::fromLatin1(c.Attribute);
    return names;
}

} // namespace

class TestTableFile : public QObject {
    Q_OBJECT
private slots:
    // The descriptions carry the files' names and attribute orders.
    void descriptions_data()
    {
        QTest::addColumn<const TTable_Def *>("def");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("sections");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("rows");
        const QString pdo = "COB-ID Dimension Address_B1 Address_B2 Address_B3 Address_B4 Address_B5 Address_B6 "
                            "Address_B7 Address_B8 ";
        const QString sdo = "Index SubIndex NByte ";
        const QString b14 = "Address_B1 Address_B2 Address_B3 Address_B4 Mnemonic";
        QTest::newRow("PDO") << &PDO_Table() << "PDO_CANopen" << "Receive_PDO Transmit_PDO"
                             << pdo + "TimeOut Mnemonic" << pdo + "Send_Time On_Change Mnemonic" << 30;
        QTest::newRow("SDO client") << &SDO_Client_Table() << "SDO_Client_CANopen" << "SDO_Read SDO_Write"
                                    << "Device_ID " + sdo + "Poll_Time " + b14
                                    << "Device_ID " + sdo + "Poll_Time On_Change " + b14 << 256;
        QTest::newRow("SDO server") << &SDO_Server_Table() << "SDO_Server_CANopen" << "SDO_Read SDO_Write"
                                    << sdo + b14 << sdo + b14 << 500;
    }
    void descriptions()
    {
        QFETCH(const TTable_Def *, def);
        QFETCH(QString, root);
        QFETCH(QString, sections);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, rows);
        QCOMPARE(QString(def->Root), root);
        QCOMPARE(QString(def->Sections[0].Name) + ' ' + def->Sections[1].Name, sections);
        QCOMPARE(Attribute_Names(def->Sections[0]).join(' '), first);
        QCOMPARE(Attribute_Names(def->Sections[1]).join(' '), second);
        QCOMPARE(def->Rows, rows);
        for (const TTable_Section &s : def->Sections) {
            for (int c = 1; c <= s.Col_Count(); ++c) {
                const bool box = QByteArray(s.Columns[c - 1].Attribute) == canopen_xml::On_Change;
                QCOMPARE(s.Columns[c - 1].Editor == Cell_Editor::Check_Box, box);
                QCOMPARE(Column_Of(s, s.Columns[c - 1].Attribute), c);
            }
            QCOMPARE(Column_Of(s, "Nothing"), 0);
        }
    }

    // The whole file: values as typed and escaped so they read back, the
    // content up to the first blank key, an empty section, the comment.
    void writesWholeLayout()
    {
        Grids g(PDO_Table());
        Fill(g.a, {"0x10|1| 5|||||||| 7|Ölpumpe \"A\" & <B>\tx",
                   "$181|8|0|1|2|3|4|5|6|7|65535|",
                   " \t|1|0||||||||0|below the end",
                   "0x300|1|0||||||||0|not saved"});
        const QByteArray expected =
            "<PDO_CANopen>\n"
            "  <Receive_PDO>\n"
            "    <row COB-ID=\"0x10\" Dimension=\"1\" Address_B1=\" 5\" Address_B2=\"\" Address_B3=\"\" "
            "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\" 7\" "
            "Mnemonic=\"\xC3\x96lpumpe &quot;A&quot; &amp; &lt;B&gt;&#9;x\"/>\n"
            "    <row COB-ID=\"$181\" Dimension=\"8\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" "
            "Address_B4=\"3\" Address_B5=\"4\" Address_B6=\"5\" Address_B7=\"6\" Address_B8=\"7\" "
            "TimeOut=\"65535\" Mnemonic=\"\"/>\n"
            "  </Receive_PDO>\n"
            "  <Transmit_PDO/>\n"
            "</PDO_CANopen>\n"
            "<!--SW_VERSION = 1.001-->\n";
        QCOMPARE(Table_File_Bytes(PDO_Table(), g.a, g.b), expected);
    }

    void readsBackWhatItWrote()
    {
        QTemporaryDir dir;
        Grids g(SDO_Client_Table());
        const QStringList read{"5|0x6041|0|2|100|10|11|||Status\tword <1>", "127|$1017| 0|1|1|7||||"};
        const QStringList write{"1|0x6040|0|2|0|Y|1|2||| ", "2|0x6040|0|2|0||1|2|||", "3|0x6040|0|2|0|N|1|2|||"};
        Fill(g.a, read);
        Fill(g.b, write);
        const QString path = dir.filePath("SDO_Client_CANopen.xml");
        QString error;
        QVERIFY2(Save_Table_File(SDO_Client_Table(), path, g.a, g.b, &error), qPrintable(error));
        TTable_File_Content content;
        QVERIFY(Read_Table_File(SDO_Client_Table(), path, content, &error));
        QVERIFY(content.Exists);
        QCOMPARE(Joined(content.Sections[0]), read);
        QCOMPARE(Joined(content.Sections[1]), write);
    }

    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("declaration, any root name, comments between rows")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Other><SDO_Read><!--x-->"
                          "<row Index=\"0x2000\" NByte=\"1\"/>text<entry Index=\"0x2001\"/></SDO_Read></Other>")
            << QStringList{"0x2000||1|||||", "0x2001|||||||"} << QStringList{};
        QTest::newRow("attributes in another order, unknown ones ignored, the first of a repeated one")
            << QByteArray("<R><SDO_Write><row Mnemonic=\"m\" x=\"1\" SubIndex=\"2\" Index=\"0x2000\" "
                          "Index=\"0x3000\"/></SDO_Write></R>")
            << QStringList{} << QStringList{"0x2000|2||||||m"};
        QTest::newRow("missing sections") << QByteArray("<R/>") << QStringList{} << QStringList{};
        QTest::newRow("references and blanks as they stand")
            << QByteArray("<R><SDO_Read><row Index=\"&#36;2000 \" Mnemonic=\"a&#10;b\"/></SDO_Read></R>")
            << QStringList{"$2000 |||||||a\nb"} << QStringList{};
    }
    void readingRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QTemporaryDir dir;
        TTable_File_Content content;
        QString error;
        QVERIFY2(Read_Table_File(SDO_Server_Table(), Write_File(dir, file), content, &error), qPrintable(error));
        QCOMPARE(Joined(content.Sections[0]), first);
        QCOMPARE(Joined(content.Sections[1]), second);
    }

    // More rows than the grid holds fill the rows there are; a fill empties first.
    void fillsOnlyTheGridsRows()
    {
        TTable_File_Content content;
        for (int i = 0; i < 35; ++i) content.Sections[0].push_back({QString::number(i)});
        Grids g(PDO_Table());
        Fill(g.b, {"old"});
        Fill_Grids(content, g.a, g.b);
        QCOMPARE(g.a.Cell(1, 30), QString("29"));
        QCOMPARE(g.a.Data_Row_Count(), 30);
        QCOMPARE(g.b.Cell(1, 1), QString());
    }

    void missingFileIsEmpty()
    {
        QTemporaryDir dir;
        TTable_File_Content content;
        QVERIFY(Read_Table_File(PDO_Table(), dir.filePath("none.xml"), content));
        QVERIFY(!content.Exists);
        QVERIFY(content.Sections[0].empty() && content.Sections[1].empty());
    }

    void unreadableFileNamedAndKept()
    {
        QTemporaryDir dir;
        const QByteArray broken("<PDO_CANopen><Receive_PDO><row COB-ID=\"1\"></PDO_CANopen>");
        const QString path = Write_File(dir, broken);
        TTable_File_Content content;
        QString error;
        QVERIFY(!Read_Table_File(PDO_Table(), path, content, &error));
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(path) + ": not well-formed XML"), qPrintable(error));
        QVERIFY(content.Sections[0].empty());
        QVERIFY(Unreadable_Table_Message(path, error).contains("table.xml.unreadable"));

        QString kept;
        QVERIFY(Keep_Unreadable_File(path, &kept, &error));
        QCOMPARE(kept, path + ".unreadable");
        QVERIFY(Keep_Unreadable_File(path, &kept, &error));
        QCOMPARE(kept, path + ".unreadable.2");
        QFile copy(kept);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), broken);
    }
};

QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_table_file.moc"
