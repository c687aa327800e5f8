// The language name in Quorvix.xml is user-editable text: whatever it holds,
// only a plain file directly inside LANGUAGE/ is ever read.
#include "app/SettingsFile.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "lang/ProgramTexts.h"
#include "ScriptedDialogs.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace qx;

namespace {
// True only when the file opens and every byte is written.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

class TestLanguageStart : public QObject {
    Q_OBJECT
private slots:
    // Each test may load a language, so the default texts are rebuilt after each one to keep it
    // out of the next.
    void cleanup() { Texts().Build_Default_Texts(); }

    void unsafe_name_starts_in_english_data()
    {
        // Each row names a language that either points outside LANGUAGE or finds a link, folder or
        // pipe there; every row must start in English.
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../Evil";
        QTest::newRow("two levels up") << "../../Evil";
        QTest::newRow("backslash") << "..\\Evil";
        QTest::newRow("sub folder") << "sub/Evil";
        QTest::newRow("absolute") << "<dir>/Evil";
        QTest::newRow("drive") << "C:Evil";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("link out of LANGUAGE") << "Link";
        QTest::newRow("folder") << "Folder";
        QTest::newRow("pipe") << "Pipe";
    }
    void unsafe_name_starts_in_english()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The program folder one level down, so "../../" still lands on a file.
        const QDir root(dir.filePath("prog"));
        // "Folder.lng" is created as a folder, so the "Folder" row finds a directory and not a
        // file.
        QVERIFY(root.mkpath("LANGUAGE/sub") && root.mkpath("LANGUAGE/Folder.lng"));
        const QByteArray evil = "STR15 = EVIL\n";
        QVERIFY(Write(dir.filePath("Evil.lng"), evil));
        // An "EVIL" file is placed where each unsafe name would lead.
        for (const char *f : {"Evil.lng", "LANGUAGE/sub/Evil.lng", "LANGUAGE/C:Evil.lng", "LANGUAGE/...lng"})
            QVERIFY(Write(root.filePath(f), evil));
        QVERIFY(QFile::link(root.filePath("Evil.lng"), root.filePath("LANGUAGE/Link.lng")));
        // A FIFO as the language file: opening it to read would wait for a writer, so it must be
        // refused before any read.
        QCOMPARE(::mkfifo(QFile::encodeName(root.filePath("LANGUAGE/Pipe.lng")).constData(), 0600), 0);
        name.replace("<dir>", root.path());
        TProgram_Settings s;
        s.Language = name;
        QVERIFY(Write_Settings(root.filePath("Quorvix.xml"), s));

        test::Scripted_Dialogs d;
        TFQuorvixFirmWare main(root.path());
        // The default text for STR15 shows EVIL was not loaded; the setting falls back to English
        // without any message.
        QCOMPARE(main.Btn_New->text(), QString("New Configuration"));
        QCOMPARE(Program().Settings.Language, QString("English"));
        QVERIFY(d.messages.isEmpty());
    }

    void plain_name_is_loaded()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("LANGUAGE"));
        // A name that starts with ".." is still a plain file directly inside LANGUAGE, so it is
        // loaded.
        QVERIFY(Write(dir.filePath("LANGUAGE/..Odd name.lng"), "STR15 = Fine\n"));
        TProgram_Settings s;
        s.Language = "..Odd name";
        QVERIFY(Write_Settings(dir.filePath("Quorvix.xml"), s));
        TFQuorvixFirmWare main(dir.path());
        QCOMPARE(main.Btn_New->text(), QString("Fine"));
        QCOMPARE(Program().Settings.Language, QString("..Odd name"));
    }
};

QTEST_MAIN(TestLanguageStart)
#include "tst_language_start.moc"
