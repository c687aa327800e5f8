// Reading .lng files: the line rules, the encodings and line ends, and the
// language choice with its fallback to English.
#include "lang/TextTable.h"

#include <QTemporaryDir>
#include <QtTest>

using qx::TText_Table;

namespace {

// A table holding the built-in English texts, the baseline every comparison here starts from.
TText_Table Defaults()
{
    TText_Table t;
    t.Build_Default_Texts();
    return t;
}

// True only when the file opens and all bytes are written.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Indices where two tables differ.
QList<int> Differences(const TText_Table &a, const TText_Table &b)
{
    QList<int> d;
    // Compares all Size entries, so a change anywhere in the table shows up.
    for (int i = 0; i < TText_Table::Size; ++i)
        if (a.Text(i) != b.Text(i)) d.append(i);
    return d;
}

} // namespace

class TestLanguageFile : public QObject {
    Q_OBJECT
private slots:
    // Each row applies one line to the defaults; index -1 means the table must stay unchanged.
    void line_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index"); // -1: the line sets nothing
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "STR12 = Hello" << 12 << "Hello";
        // The index is read from the text between STR and "=" with its last character dropped,
        // which is normally the blank; here "12" loses its "2" and entry 1 is set.
        QTest::newRow("no blank before = drops the last digit") << "STR12=Hello" << 1 << "Hello";
        // The dropped character is "x", so "12" remains and entry 12 is set.
        QTest::newRow("character before = dropped whatever it is") << "STR12x= a" << 12 << "a";
        // After the blank is dropped, "12a" is not a number and the line is ignored.
        QTest::newRow("letter in the index field") << "STR12a = a" << -1 << "";
        QTest::newRow("plus sign in the index field") << "STR+12 = a" << 12 << "a";
        // Blanks inside the index field are ignored: " 12 " reads as 12.
        QTest::newRow("blank inside the index field") << "STR 12 = Hello" << 12 << "Hello";
        // A "$" prefix reads the index as hexadecimal: "$C" is 12.
        QTest::newRow("hex index") << "STR$C = Hello" << 12 << "Hello";
        QTest::newRow("last index") << "STR5899 = Last" << 5899 << "Last";
        // 5900 is one past the last index, so the line is ignored rather than growing the table.
        QTest::newRow("index 5900") << "STR5900 = x" << -1 << "";
        QTest::newRow("index 6000") << "STR6000 = x" << -1 << "";
        QTest::newRow("negative index") << "STR-1 = x" << -1 << "";
        QTest::newRow("index not a number") << "STRab = x" << -1 << "";
        QTest::newRow("no index") << "STR = x" << -1 << "";
        QTest::newRow("lower case str") << "str12 = x" << -1 << "";
        QTest::newRow("STR not at the start") << "XSTR12 = x" << -1 << "";
        QTest::newRow("no =") << "STR12 Hello" << -1 << "";
        // A value of blanks only sets nothing, so the entry keeps its default.
        QTest::newRow("empty value") << "STR12 =   " << -1 << "";
        QTest::newRow("line blanks and tabs trimmed") << "\t  STR12 = Hello \t" << 12 << "Hello";
        QTest::newRow("= inside the value") << "STR12 = a=b" << 12 << "a=b";
        // A value that is only a comment sets nothing; in the next row, the blanks before "/#/"
        // are trimmed, leaving "Hi".
        QTest::newRow("comment only") << "STR10 = /#/ note" << -1 << "";
        QTest::newRow("comment after text") << "STR10 = Hi  /#/ note" << 10 << "Hi";
        // Pilcrows mark the ends of the value, so the blanks between them are kept.
        QTest::newRow("pilcrows keep blanks") << "STR9 = \u00B6None \u00B6" << 9 << "None ";
        QTest::newRow("two pilcrows give empty") << "STR9 = \u00B6\u00B6" << 9 << "";
        QTest::newRow("one pilcrow gives empty") << "STR9 = \u00B6" << 9 << "";
        QTest::newRow("pilcrows and comment") << "STR9 = \u00B6 a \u00B6 /#/ c" << 9 << " a ";
        // Without a closing pilcrow, the rest of the line is the text, blanks included.
        QTest::newRow("no closing pilcrow") << "STR9 = \u00B6  a" << 9 << "  a";
        QTest::newRow("text after closing pilcrow cut") << "STR9 = \u00B6a\u00B6b" << 9 << "a";
        // A pilcrow ends the text wherever it stands, so only "a" remains.
        QTest::newRow("pilcrow inside cuts") << "STR9 = a\u00B6b" << 9 << "a";
        // U+00A0 is not trimmed as a blank; it stays part of the text.
        QTest::newRow("non-breaking space is text") << "STR9 = \u00A0a\u00A0" << 9 << "\u00A0a\u00A0";
    }
    // When index is set, at most one entry may change; the bound is "at most" because the new text
    // could equal the default.
    void line()
    {
        QFETCH(QString, line);
        QFETCH(int, index);
        QFETCH(QString, text);
        const TText_Table defaults = Defaults();
        TText_Table t = defaults;
        t.Apply_Language_Text(line);
        const QList<int> changed = Differences(defaults, t);
        if (index < 0) {
            QCOMPARE(changed, QList<int>());
        } else {
            QCOMPARE(t.Text(index), text);
            QVERIFY(changed.size() <= 1);
        }
    }

    // Lines are applied in order, so the second line for entry 20 overwrites the first.
    void later_line_for_same_index_wins()
    {
        TText_Table t = Defaults();
        t.Apply_Language_Text(QStringLiteral("STR20 = first\nSTR20 = second\n"));
        QCOMPARE(t.Text(20), QStringLiteral("second"));
    }

    // A bracketed header, empty lines, a comment line and a line of blanks set nothing; only entry
    // 12 changes.
    void header_and_blank_lines_are_skipped()
    {
        TText_Table t = Defaults();
        t.Apply_Language_Text(QStringLiteral("[Italiano]\n\n/#/ comment\nSTR12 = Informazioni\n   \n"));
        QCOMPARE(Differences(Defaults(), t), QList<int>{12});
        QCOMPARE(t.Text(12), QStringLiteral("Informazioni"));
    }

    // The same line is stored in six encodings, and each must give the same text for entry 12.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString text = QStringLiteral("Gr\u00F6\u00DFe 5 \u20AC");
        const QString line = QStringLiteral("STR12 = \u00B6 ") + text + QStringLiteral(" \u00B6\r\n");
        const QString expected = QLatin1Char(' ') + text + QLatin1Char(' ');
        QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
        for (QChar c : line) {
            // Every character here is one UTF-16 unit; LE files put its low byte first, BE files
            // its high byte first.
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("UTF-8 with mark") << (QByteArray("\xEF\xBB\xBF") + line.toUtf8()) << expected;
        QTest::newRow("UTF-16 LE with mark") << le << expected;
        QTest::newRow("UTF-16 BE with mark") << be << expected;
        QTest::newRow("UTF-8 without mark") << line.toUtf8() << expected;
        // Without a byte-order mark, both UTF-8 and Windows-1252 bytes are accepted and give the
        // same text.
        QTest::newRow("Windows-1252") << QByteArray("STR12 = \xB6 Gr\xF6\xDF" "e 5 \x80 \xB6\r\n") << expected;
        // The expected string shows these single bytes come out as typographic quotes and an en
        // dash.
        QTest::newRow("Windows-1252 quotes and dash")
            << QByteArray("STR12 = \x93Hi\x94 \x96 ok") << QStringLiteral("\u201CHi\u201D \u2013 ok");
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.lng"));
        QVERIFY(Write(path, bytes));
        TText_Table t = Defaults();
        QVERIFY(t.Load_Language_File(path));
        QCOMPARE(t.Text(12), text);
    }

    void line_ends_data()
    {
        QTest::addColumn<QByteArray>("eol");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    void line_ends()
    {
        QFETCH(QByteArray, eol);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.lng"));
        // The same three lines are written with each kind of line end, and the last line has none
        // but must still be read.
        QVERIFY(Write(path, "STR12 = a" + eol + "STR13 = \xC2\xB6 b \xC2\xB6" + eol + "STR14 = c"));
        TText_Table t = Defaults();
        QVERIFY(t.Load_Language_File(path));
        QCOMPARE(t.Text(12), QStringLiteral("a"));
        QCOMPARE(t.Text(13), QStringLiteral(" b "));
        QCOMPARE(t.Text(14), QStringLiteral("c"));
    }

    // Both a missing file and a folder path fail; the first error names the file, and neither
    // attempt changes the table.
    void unreadable_file_keeps_the_table()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing.lng"));
        TText_Table t = Defaults();
        QString error;
        QVERIFY(!t.Load_Language_File(missing, &error));
        QVERIFY2(error.contains(QStringLiteral("missing.lng")), qPrintable(error));
        QVERIFY(!t.Load_Language_File(dir.path(), &error));
        QCOMPARE(Differences(Defaults(), t), QList<int>());
    }

    // The file is 64 MiB (resize pads it with zero bytes) and its first line is a valid entry;
    // entry 12 keeps its default, so nothing of a refused file is applied.
    void oversized_file_is_refused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("huge.lng"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("STR12 = x\n") > 0);
        QVERIFY(f.resize(64LL * 1024 * 1024));
        f.close();
        TText_Table t = Defaults();
        QString error;
        QVERIFY(!t.Load_Language_File(path, &error));
        QVERIFY2(error.contains(QStringLiteral("huge.lng")), qPrintable(error));
        QCOMPARE(t.Text(12), Defaults().Text(12));
    }

    // Each file sets entry 20 to its own name, so text20 shows which file was loaded; name is
    // passed by reference and must end as the language actually used.
    void load_language_data()
    {
        QTest::addColumn<QStringList>("files"); // written as "<name>.lng" setting entry 20 to <name>
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<QString>("text20"); // empty: the English default
        QTest::newRow("chosen file") << QStringList{"Italiano", "English"} << "Italiano" << "Italiano" << "Italiano";
        QTest::newRow("missing falls back to English.lng") << QStringList{"English"} << "Klingon" << "English" << "English";
        // With neither file present, name still becomes English and the table holds the built-in
        // defaults.
        QTest::newRow("missing and no English.lng") << QStringList{} << "Klingon" << "English" << "";
        QTest::newRow("empty name") << QStringList{"English"} << "" << "English" << "English";
        QTest::newRow("folder does not exist") << QStringList{} << "Italiano" << "English" << "";
    }
    void load_language()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        QFETCH(QString, nameAfter);
        QFETCH(QString, text20);
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("LANGUAGE"));
        if (!files.isEmpty()) QVERIFY(QDir().mkpath(folder));
        for (const QString &f : files)
            QVERIFY(Write(folder + QLatin1Char('/') + f + QStringLiteral(".lng"), "STR20 = " + f.toUtf8() + "\n"));
        // Entry 21 is changed before loading and must read its default afterwards, so
        // Load_Language rebuilds the defaults before applying a file.
        TText_Table t;
        t.Set_Text(21, QStringLiteral("left over"));
        qx::Load_Language(t, folder, name);
        QCOMPARE(name, nameAfter);
        QCOMPARE(t.Text(20), text20.isEmpty() ? Defaults().Text(20) : text20);
        QCOMPARE(t.Text(21), Defaults().Text(21));
    }

    // After Italiano, loading Deutsch sets entry 20 back to its English default, because
    // Deutsch.lng does not set it, while entry 300 comes from Deutsch.lng.
    void switching_language_restores_defaults()
    {
        QTemporaryDir dir;
        QVERIFY(Write(dir.filePath(QStringLiteral("Italiano.lng")), "STR20 = Imposta Comunicazione\nSTR300 = Opzioni\n"));
        QVERIFY(Write(dir.filePath(QStringLiteral("Deutsch.lng")), "STR300 = Optionen\n"));
        TText_Table t;
        QString name = QStringLiteral("Italiano");
        qx::Load_Language(t, dir.path(), name);
        QCOMPARE(t.Text(20), QStringLiteral("Imposta Comunicazione"));
        name = QStringLiteral("Deutsch");
        qx::Load_Language(t, dir.path(), name);
        QCOMPARE(t.Text(20), QStringLiteral("Set Communication"));
        QCOMPARE(t.Text(300), QStringLiteral("Optionen"));
    }
};

QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_language_file.moc"
