// The translator's template: loading it back gives the same table, and an
// entry a .lng line cannot carry is refused instead of written wrong.
#include "lang/LngExport.h"
#include "lang/TextTable.h"

#include <QProcess>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using qx::TText_Table;

namespace {

// Fills every entry with the same text, so that an entry a load fails to set still reads "junk"
// and Compare_Tables catches it.
TText_Table Filled_With(const QString &text)
{
    TText_Table t;
    for (int i = 0; i < TText_Table::Size; ++i) t.Set_Text(i, text);
    return t;
}

// Compares all Size entries one by one; a failure names the index and both texts.
void Compare_Tables(const TText_Table &expected, const TText_Table &actual)
{
    for (int i = 0; i < TText_Table::Size; ++i)
        QVERIFY2(actual.Text(i) == expected.Text(i), qPrintable(QStringLiteral("entry %1: '%2' != '%3'")
                                                                    .arg(i).arg(actual.Text(i), expected.Text(i))));
}

} // namespace

class TestExportLng : public QObject {
    Q_OBJECT
private slots:
    // The defaults are exported, then loaded into a junk-filled table; every entry must come back
    // as it was.
    void defaults_round_trip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("English.lng"));
        TText_Table defaults;
        defaults.Build_Default_Texts();
        QString error;
        QVERIFY2(qx::Export_Language_Template(defaults, path, &error), qPrintable(error));
        TText_Table back = Filled_With(QStringLiteral("junk"));
        QVERIFY(back.Load_Language_File(path));
        Compare_Tables(defaults, back);
    }

    void awkward_texts_round_trip()
    {
        TText_Table t;
        t.Build_Default_Texts();
        // Entries 1 to 7 hold texts an exporter could easily spoil: blanks at both ends, an empty
        // text, "=" inside, a tab, characters outside Latin-1, a text that looks like a whole .lng
        // line, and "/#", one slash short of the comment mark. Each must load back unchanged.
        t.Set_Text(1, QStringLiteral("  both ends  "));
        t.Set_Text(2, QString());
        t.Set_Text(3, QStringLiteral("a = b == c"));
        t.Set_Text(4, QStringLiteral("tab\tinside"));
        t.Set_Text(5, QStringLiteral("\u00DCbersicht \u20AC \u65E5\u672C"));
        t.Set_Text(6, QStringLiteral("STR7 = not a line"));
        t.Set_Text(7, QStringLiteral("/#"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.lng"));
        QString error;
        QVERIFY2(qx::Export_Language_Template(t, path, &error), qPrintable(error));
        TText_Table back = Filled_With(QStringLiteral("junk"));
        QVERIFY(back.Load_Language_File(path));
        Compare_Tables(t, back);
    }

    // These texts cannot be carried on one .lng line: a line break would split it, "/#/" would
    // start a comment, and a pilcrow would end the value early.
    void unwritable_text_is_refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("line feed") << "a\nb";
        QTest::newRow("carriage return") << "a\rb";
        QTest::newRow("comment mark") << "a /#/ b";
        QTest::newRow("pilcrow") << "a\u00B6b";
    }
    void unwritable_text_is_refused()
    {
        QFETCH(QString, text);
        TText_Table t;
        // Only entry 1234 holds the bad text, and the error must name both that index and the
        // file.
        t.Set_Text(1234, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.lng"));
        QString error;
        QVERIFY(!qx::Export_Language_Template(t, path, &error));
        QVERIFY2(error.contains(QStringLiteral("1234")) && error.contains(QStringLiteral("x.lng")), qPrintable(error));
        // A refused export leaves no file behind.
        QVERIFY(!QFile::exists(path));
    }

    // A target that is not a plain file is refused, and stays what it was.
    void failed_write_is_reported_data()
    {
        // reason is a piece of text the error must contain.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "no/such/folder/x.lng" << "x.lng";
        QTest::newRow("a folder") << "folder.lng" << "folder.lng: is a folder";
#ifdef Q_OS_UNIX
        QTest::newRow("a pipe") << "pipe.lng" << "pipe.lng: not a regular file";
#endif
    }
    void failed_write_is_reported()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The folder and, on Unix, the pipe are created for every row, so each row also checks
        // that neither is changed by a write aimed elsewhere.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.lng")));
#ifdef Q_OS_UNIX
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.lng"))).constData(), 0600) == 0);
#endif
        QString error;
        QVERIFY(!qx::Export_Language_Template(TText_Table(), dir.filePath(target), &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // The folder must still be a folder and the pipe must not become a regular file.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.lng"))).isDir());
#ifdef Q_OS_UNIX
        QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("pipe.lng"))).isFile());
#endif
    }

    // Runs the command-line tool's export-lng command and checks its file: a UTF-8 byte-order
    // mark, CR LF line ends, and each value between pilcrows (C2 B6 in UTF-8), so trailing blanks
    // such as entry 9's survive.
    void cli_writes_utf8_template_of_all_entries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("template.lng"));
        QProcess cli;
        cli.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("export-lng"), path});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Exactly 5900 occurrences of CR LF followed by STR means every entry line, STR0 included,
        // comes after a line end.
        QCOMPARE(bytes.count("\r\nSTR"), qsizetype(TText_Table::Size));
        QVERIFY(bytes.contains("\r\nSTR9 = \xC2\xB6None Configuration Opened \xC2\xB6\r\n"));
        QVERIFY(bytes.contains("\r\nSTR5899 = \xC2\xB6 \xC2\xB6\r\n"));
    }

    // An option given by mistake is not taken for the file name.
    void cli_refuses_an_option_as_file_name()
    {
        QTemporaryDir dir;
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        // "--help" stands where the file name goes; exit code 2 and an empty working folder show
        // it was refused and no file of that name was made.
        cli.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("export-lng"), QStringLiteral("--help")});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 2);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Its parent folder does not exist, so the write fails with a non-zero exit, and standard
    // error names the file.
    void cli_reports_failed_write()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/template.lng"));
        QProcess cli;
        cli.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("export-lng"), path});
        QVERIFY(cli.waitForFinished(30000));
        QVERIFY(cli.exitCode() != 0);
        QVERIFY(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("template.lng")));
    }
};

QTEST_GUILESS_MAIN(TestExportLng)
#include "tst_export_lng.moc"
