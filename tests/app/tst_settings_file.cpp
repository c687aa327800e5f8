/*
 * Tests the settings file code: the exact XML bytes Settings_Document builds from a
 * TProgram_Settings, that Write_Settings followed by Read_Settings gives back an equal value and
 * rewrites identical bytes, how Read_Settings falls back to defaults on missing, malformed or
 * partial input, and that a failed write returns false with the path in its error text. Each
 * reading case writes its bytes into its own QTemporaryDir, so no two cases share a file.
 */
#include "app/SettingsFile.h"

#include <QTemporaryDir>
#include <QtTest>

using qx::TProgram_Settings;

namespace {
// Puts a case's bytes under the file name the program uses, inside the temporary folder, and
// returns the full path for Read_Settings.
QString Write_Temp(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath("Quorvix.xml");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
    return path;
}
} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void writesExactDocument()
    {
        TProgram_Settings s;
        // The é must come out as its two UTF-8 bytes \xc3\xa9 in the expected document.
        s.Project_Name = QStringLiteral("Linea Nord é");
        s.Update_Check_Enabled = true;
        s.Double_Click_Auto_Size = true;
        // Fields left unset keep their defaults, so the expected bytes show the default address
        // and language and 0 for the internet and jump flags; every element is written even when
        // it holds a default.
        QCOMPARE(qx::Settings_Document(s),
                 QByteArray("<Conf_Settings><lastproj><projectname>Linea Nord \xc3\xa9</projectname></lastproj>"
                            "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
                            "<lastlang><language>English</language></lastlang>"
                            "<lastinternet><enable_internet>0</enable_internet><enable_update>1</enable_update>"
                            "<enable_jump_field_tables>0</enable_jump_field_tables>"
                            "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));
    }

    void roundTripAndStableBytes()
    {
        QTemporaryDir dir;
        TProgram_Settings s;
        s.Project_Name = QStringLiteral("Plant 3");
        s.Last_Ip_Address = QStringLiteral("10.0.0.7");
        s.Language = QStringLiteral("Italiano");
        // The chained assignment sets both flags true, so every boolean in the file differs from
        // its default.
        s.Internet_Enabled = s.Jump_Field_Tables = true;
        const QString path = dir.filePath("Quorvix.xml");
        QVERIFY(qx::Write_Settings(path, s));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray first = f.readAll();
        f.close();
        // QCOMPARE needs operator== on TProgram_Settings; every field must survive the trip.
        QCOMPARE(qx::Read_Settings(path), s);
        // Writing what was just read must reproduce the first file byte for byte.
        QVERIFY(qx::Write_Settings(path, qx::Read_Settings(path)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), first);
    }

    void readsWithDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        const QString defIp = "192.168.2.205";
        // A null QByteArray marks the case where no file is written at all, unlike an empty file.
        QTest::newRow("no file") << QByteArray() << "" << defIp << "English" << false << false;
        // Truncated XML makes every field fall back to its default.
        QTest::newRow("not xml") << QByteArray("<Conf_Settings><lastproj>") << "" << defIp << "English" << false
                                 << false;
        // Only the text 1 counts as true, so true reads as false while the sibling update flag
        // still reads as 1.
        QTest::newRow("flag text true is false")
            << QByteArray("<Conf_Settings><lastinternet><enable_internet>true</enable_internet>"
                          "<enable_update>1</enable_update></lastinternet></Conf_Settings>")
            << "" << defIp << "English" << false << true;
        // An element that is present but empty gives an empty string, not the default address.
        QTest::newRow("empty ip stays empty")
            << QByteArray("<Conf_Settings><lastipadd><ipaddress></ipaddress></lastipadd></Conf_Settings>") << ""
            << "" << "English" << false << false;
        // A UTF-8 byte order mark and an XML declaration are accepted, and groups may come in any
        // order.
        QTest::newRow("siblings in any order, declaration and BOM")
            << QByteArray("\xef\xbb\xbf<?xml version=\"1.0\"?><Conf_Settings><lastlang><language>Deutsch</language>"
                          "</lastlang><lastproj><projectname>A</projectname></lastproj></Conf_Settings>")
            << "A" << defIp << "Deutsch" << false << false;
        // Whitespace is not trimmed: two blanks and one blank come back as they were.
        QTest::newRow("blanks-only texts kept")
            << QByteArray("<Conf_Settings><lastproj><projectname>  </projectname></lastproj>"
                          "<lastipadd><ipaddress> </ipaddress></lastipadd></Conf_Settings>")
            << "  " << " " << "English" << false << false;
        // Text pieces around a comment and a CDATA section are joined, giving abcd and 10.0.0.7.
        QTest::newRow("texts split by a comment or CDATA come back whole")
            << QByteArray("<Conf_Settings><lastproj><projectname>ab<!--c-->cd</projectname></lastproj>"
                          "<lastipadd><ipaddress>10.0.<![CDATA[0]]>.7</ipaddress></lastipadd></Conf_Settings>")
            << "abcd" << "10.0.0.7" << "English" << false << false;
        // Anything after the root element makes the whole document invalid, so even the project
        // name read before it is dropped.
        QTest::newRow("second root element")
            << QByteArray("<Conf_Settings><lastproj><projectname>A</projectname></lastproj></Conf_Settings>"
                          "<Conf_Settings/>")
            << "" << defIp << "English" << false << false;
        QTest::newRow("missing group gives defaults")
            << QByteArray("<Conf_Settings><lastproj/><lastinternet/></Conf_Settings>") << "" << defIp
            << "English" << false << false;
    }
    void readsWithDefaults()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // Null content points at a file that is never created.
        const QString path = content.isNull() ? dir.filePath("missing.xml") : Write_Temp(dir, content);
        const TProgram_Settings s = qx::Read_Settings(path);
        QTEST(s.Project_Name, "project");
        QTEST(s.Last_Ip_Address, "ip");
        QTEST(s.Language, "language");
        QTEST(s.Internet_Enabled, "internet");
        QTEST(s.Update_Check_Enabled, "update");
    }

    void writeFailureIsReported()
    {
        QTemporaryDir dir;
        QString error;
        // The folder chain does not exist, so the write cannot open the file; the optional third
        // argument receives the message.
        QVERIFY(!qx::Write_Settings(dir.filePath("no/such/folder/Quorvix.xml"), TProgram_Settings{}, &error));
        QVERIFY(error.contains("Quorvix.xml"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
