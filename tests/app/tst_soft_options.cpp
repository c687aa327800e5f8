/*
 * Drives the options dialog TFSoftOptions together with the main window TFQuorvixFirmWare: how the
 * internet and update boxes enable each other, what OK and Cancel store, write and do to the
 * update timer, the check-update button and its link, the paged language list with its flag
 * pictures, and switching languages. Each test builds a fresh Program_Under_Test over an empty
 * temporary folder and reads or sets the shared Program().Settings directly. Dialog runs go
 * through Run_Options, which queues the test's actions to run inside the dialog's loop; cleanup
 * restores the default texts so a switched language does not reach the next test.
 */
#include "app/SettingsFile.h"
#include "app/SoftOptions.h"
#include "app/ui/MakerLinks.h"
#include "app/ui/ProgramWindows.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "lang/ProgramTexts.h"
#include "ScriptedDialogs.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace qx;

namespace {

// Members are built in declaration order: main from the folder, then windows from main; options is
// a reference into windows, so it must come after windows.
struct Program_Under_Test {
    explicit Program_Under_Test(const QString &folder) : main(folder), windows(main) {}
    TFQuorvixFirmWare main;
    TProgram_Windows windows;
    TFSoftOptions &options = windows.Soft_Options;
};

// True only when the file opened and every byte was written.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A small one-colour flag.
bool Write_Flag(const QString &path, QColor colour)
{
    // A 30 by 20 picture in one colour, saved as BMP so it matches the .bmp files the dialog looks
    // for.
    QImage flag(30, 20, QImage::Format_RGB32);
    flag.fill(colour);
    return flag.save(path, "BMP");
}

// Each test flag has a single colour, so the centre pixel is enough to tell which file the label
// shows.
QColor Centre_Colour(const QLabel *picture)
{
    const QImage image = picture->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Ticks or unticks a box the way a user does: only a click on an enabled box.
void Set_Tick(QCheckBox *box, bool ticked)
{
    // click() toggles the box and emits clicked, so the dialog's enabling logic runs as it would
    // for a user.
    if (box->isChecked() != ticked) box->click();
}

// Runs the options dialog from the main window's button; `act` works the
// dialog once it is up.
void Run_Options(Program_Under_Test &p, std::function<void()> act)
{
    // A zero-delay timer fires only once an event loop runs, here the dialog's own loop started by
    // the button click, so act finds the dialog up; tying it to p.options drops the call if the
    // dialog is destroyed first.
    QTimer::singleShot(0, &p.options, [&p, act = std::move(act)] {
        act();
        if (p.options.isVisible()) p.options.reject(); // a failed check inside act must not hang the test
    });
    // Returns only after the dialog has closed, so callers can check result() and the stored
    // values right away.
    p.main.Btn_Opz->click();
}

// Hidden labels are empty slots on the current page, so only the visible ones count as offered
// languages, in screen order.
QStringList Shown_Names(const TFSoftOptions &o)
{
    QStringList names;
    for (QLabel *l : o.L_L)
        if (!l->isHidden()) names << l->text();
    return names;
}

} // namespace

class TestSoftOptions : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and every data row.
    void cleanup() { Texts().Build_Default_Texts(); }

    void enabling_rule_data()
    {
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("updateEnabled");
        QTest::addColumn<bool>("checkEnabled");
        QTest::newRow("both off") << false << false << false << false;
        QTest::newRow("update alone") << false << true << false << false;
        QTest::newRow("internet alone") << true << false << true << false;
        QTest::newRow("both on") << true << true << true << true;
    }
    void enabling_rule()
    {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        QFETCH(bool, updateEnabled);
        QFETCH(bool, checkEnabled);
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        // On show, from the program's flags.
        Program().Settings.Internet_Enabled = internet;
        Program().Settings.Update_Check_Enabled = update;
        p.options.FormShow();
        // Update box enabled only with internet on; check button enabled only with both on.
        QCOMPARE(p.options.CB_Update->isEnabled(), updateEnabled);
        QCOMPARE(p.options.Btn_Check_Update->isEnabled(), checkEnabled);
        QCOMPARE(p.options.CB_Update->isChecked(), update); // a disabled box keeps its tick
        // After clicks, from the boxes.
        Program().Settings = {};
        p.options.FormShow();
        // Internet is ticked first because the update box is disabled otherwise and Set_Tick would
        // do nothing; it is then set to the row's value, which may leave a ticked update box
        // disabled.
        Set_Tick(p.options.CB_En_Con, true);
        Set_Tick(p.options.CB_Update, update);
        Set_Tick(p.options.CB_En_Con, internet);
        QCOMPARE(p.options.CB_Update->isEnabled(), updateEnabled);
        QCOMPARE(p.options.Btn_Check_Update->isEnabled(), checkEnabled);
        QCOMPARE(p.options.CB_Update->isChecked(), update);
    }

    // OK stores every tick as it stands, the main window writes the file and
    // runs the timer exactly while both internet options are on.
    void ok_stores_ticks_data()
    {
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("jump");
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<QByteArray>("flags");
        QTest::newRow("update ticked under disabled internet")
            << false << true << false << false
            << QByteArray("<enable_internet>0</enable_internet><enable_update>1</enable_update>"
                          "<enable_jump_field_tables>0</enable_jump_field_tables>"
                          "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>");
        QTest::newRow("both internet options, jump")
            << true << true << true << false
            << QByteArray("<enable_internet>1</enable_internet><enable_update>1</enable_update>"
                          "<enable_jump_field_tables>1</enable_jump_field_tables>"
                          "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>");
        QTest::newRow("no internet option")
            << false << false << true << true
            << QByteArray("<enable_internet>0</enable_internet><enable_update>0</enable_update>"
                          "<enable_jump_field_tables>1</enable_jump_field_tables>"
                          "<Double_Click_Auto_Size>1</Double_Click_Auto_Size>");
        QTest::newRow("internet only, auto size")
            << true << false << false << true
            << QByteArray("<enable_internet>1</enable_internet><enable_update>0</enable_update>"
                          "<enable_jump_field_tables>0</enable_jump_field_tables>"
                          "<Double_Click_Auto_Size>1</Double_Click_Auto_Size>");
    }
    void ok_stores_ticks()
    {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        QFETCH(bool, jump);
        QFETCH(bool, autoSize);
        QFETCH(QByteArray, flags);
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        // A fresh program starts with the update timer idle.
        QVERIFY(!p.main.Timer_Update->isActive());
        Run_Options(p, [&] {
            TFSoftOptions &o = p.options;
            // Same order as in enabling_rule, so the update tick can be set even in rows where
            // internet ends up off.
            Set_Tick(o.CB_En_Con, true);
            Set_Tick(o.CB_Update, update);
            Set_Tick(o.CB_En_Con, internet);
            Set_Tick(o.CB_Soft_Set_Jump_Table, jump);
            Set_Tick(o.CB_DoubleClick_Auto_Size, autoSize);
            o.Btn_OK->click();
        });
        QCOMPARE(p.options.result(), int(QDialog::Accepted));
        const TProgram_Settings &s = Program().Settings;
        QCOMPARE(s.Internet_Enabled, internet);
        QCOMPARE(s.Update_Check_Enabled, update);
        QCOMPARE(s.Jump_Field_Tables, jump);
        QCOMPARE(s.Double_Click_Auto_Size, autoSize);
        QFile file(dir.filePath("Quorvix.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // The flags must appear in this exact order inside lastinternet; the written bytes are
        // printed when the check fails.
        QVERIFY2(written.contains("<lastinternet>" + flags + "</lastinternet>"), written.constData());
        // The timer runs only when both internet options were stored as on.
        QCOMPARE(p.main.Timer_Update->isActive(), internet && update);
        // The interval after OK is 60000 ms (one minute) even when the timer stays stopped.
        QCOMPARE(p.main.Timer_Update->interval(), 60000);
    }

    void cancel_keeps_program_values()
    {
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        Run_Options(p, [&] {
            Set_Tick(p.options.CB_En_Con, true);
            Set_Tick(p.options.CB_Update, true);
            Set_Tick(p.options.CB_Soft_Set_Jump_Table, true);
            p.options.Btn_Cancel->click();
        });
        QCOMPARE(p.options.result(), int(QDialog::Rejected));
        // Cancel leaves the settings at their defaults, writes no file and starts no timer, though
        // three boxes were ticked.
        QCOMPARE(Program().Settings, TProgram_Settings{});
        QVERIFY(!QFile::exists(dir.filePath("Quorvix.xml")));
        QVERIFY(!p.main.Timer_Update->isActive());
        // The next opening shows the program's values again.
        p.options.FormShow();
        QVERIFY(!p.options.CB_En_Con->isChecked());
        QVERIFY(!p.options.CB_Soft_Set_Jump_Table->isChecked());
    }

    void failed_settings_write_is_reported()
    {
        QTemporaryDir dir;
        test::Scripted_Dialogs d;
        Program_Under_Test p(dir.path());
        // A folder at the file's path makes the settings write fail.
        QVERIFY(QDir(dir.path()).mkdir("Quorvix.xml")); // a folder where the file goes
        Run_Options(p, [&] {
            Set_Tick(p.options.CB_En_Con, true);
            Set_Tick(p.options.CB_Update, true);
            p.options.Btn_OK->click();
        });
        // Exactly one message is shown, and it names the file.
        QCOMPARE(d.messages.size(), 1);
        QVERIFY2(d.messages.first().contains("Quorvix.xml"), qPrintable(d.messages.first()));
        // Both options were ticked, so the timer runs even though the file could not be written.
        QVERIFY(p.main.Timer_Update->isActive()); // the running values hold
    }

    void show_resets_page_and_check_result()
    {
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        Program().Settings.Internet_Enabled = Program().Settings.Update_Check_Enabled = true;
        p.options.FormShow();
        // Leave the dialog on another page and show a check result, so the next FormShow has
        // something to reset.
        p.options.PageControl1->setCurrentWidget(p.options.TS_Soft_Settings);
        // The stub stands in for the network check and reports no newer version.
        p.options.Version_Check = [] { return false; };
        p.options.Btn_Check_Update->click();
        QVERIFY(!p.options.LL_Check_Update->isHidden());
        // A second FormShow hides the check result and returns to the language page.
        p.options.FormShow();
        QVERIFY(p.options.LL_Check_Update->isHidden());
        QCOMPARE(p.options.PageControl1->currentWidget(), p.options.TS_Language);
    }

    void check_update_button_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        QTest::newRow("newer version") << true << "New Version Available. Click Here for more Details" << true;
        QTest::newRow("none") << false << "No Update Available" << false;
    }
    void check_update_button()
    {
        QFETCH(bool, newer);
        QFETCH(QString, text);
        QFETCH(bool, link);
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        Program().Settings.Internet_Enabled = Program().Settings.Update_Check_Enabled = true;
        p.options.FormShow();
        QVERIFY(p.options.LL_Check_Update->isHidden());
        int checks = 0;
        // The stub counts its calls so the test can confirm one click runs exactly one check.
        p.options.Version_Check = [&] { ++checks; return newer; };
        p.options.Btn_Check_Update->click();
        QCOMPARE(checks, 1);
        QVERIFY(!p.options.LL_Check_Update->isHidden());
        const QString shown = p.options.LL_Check_Update->text();
        QVERIFY2(shown.contains(text), qPrintable(shown));
        // The link to Download_Url is present only when a newer version was reported.
        QCOMPARE(shown.contains("href=\"" + Download_Url() + "\""), link);
        QVERIFY(Download_Url().endsWith("/Home/download/download.asp#QD4K90"));
    }

    void language_pages_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("page1");
        QTest::addColumn<QStringList>("page2");
        QTest::addColumn<QString>("label1");
        // With no language files the label still reads page 1 of 0.
        QTest::newRow("none") << QStringList{} << QStringList{} << QStringList{} << "Page 1 / 0";
        // Six names fit on a page, sorted without regard to case: cestina, Deutsch, English,
        // italiano, Nederlands, Polski; Zulu is seventh and goes to page 2.
        QTest::newRow("seven")
            << QStringList{"italiano", "Deutsch", "English", "Zulu", "cestina", "Polski", "Nederlands"}
            << QStringList{"cestina", "Deutsch", "English", "italiano", "Nederlands", "Polski"} << QStringList{"Zulu"}
            << "Page 1 / 2";
    }
    void language_pages()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, page1);
        QFETCH(QStringList, page2);
        QFETCH(QString, label1);
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        const QDir lang(Program().Language_Folder);
        // Content does not matter here; only the .lng name decides what is offered.
        for (const QString &f : files) QVERIFY(Write(lang.filePath(f + ".lng"), "STR15 = x\n"));
        // Never offered: a folder, a read-only file, a link, other extensions.
        QVERIFY(lang.mkdir("Folder.lng"));
        QVERIFY(Write(lang.filePath("ReadOnly.lng"), ""));
        QVERIFY(QFile::setPermissions(lang.filePath("ReadOnly.lng"), QFile::ReadOwner | QFile::ReadGroup));
        QVERIFY(Write(dir.filePath("Outside.lng"), ""));
        QVERIFY(QFile::link(dir.filePath("Outside.lng"), lang.filePath("Link.lng")));
        QVERIFY(Write(lang.filePath("notes.txt"), ""));

        TFSoftOptions &o = p.options;
        o.FormShow();
        QCOMPARE(Shown_Names(o), page1);
        QCOMPARE(o.L_Page_Lang->text(), label1);
        QVERIFY(o.Btn_Prev->isHidden());
        QCOMPARE(o.Btn_Next->isHidden(), files.size() > 0 && files.size() <= 6);
        // English is the program's default language, so it is the one shown as selected.
        QCOMPARE(o.L_Sel_Lang->text(), QString("Selected Language : English"));

        // The click handlers are called directly; with a single page Next stays on page 1.
        o.Btn_NextClick();
        const bool twoPages = !page2.isEmpty();
        QCOMPARE(o.Page(), twoPages ? 2 : 1);
        QCOMPARE(Shown_Names(o), twoPages ? page2 : page1);
        if (!twoPages) return;
        QCOMPARE(o.L_Page_Lang->text(), QString("Page 2 / 2"));
        QVERIFY(o.Btn_Next->isHidden());
        QVERIFY(!o.Btn_Prev->isHidden());
        // Page 2 holds one name, so slots 1 to 5 hide both picture and label.
        for (int k = 1; k < 6; ++k) QVERIFY(o.I_L[k]->isHidden() && o.L_L[k]->isHidden());
        // Next on the last page and Prev on the first keep the page in range.
        o.Btn_NextClick();
        QCOMPARE(o.Page(), 2);
        o.Btn_PrevClick();
        QCOMPARE(o.Page(), 1);
        QCOMPARE(Shown_Names(o), page1);
        o.Btn_PrevClick();
        QCOMPARE(o.Page(), 1);
    }

    // The language's own flag, else DefaultFlag.bmp, else no picture; a file
    // that does not load counts as missing.
    void flag_pictures_data()
    {
        QTest::addColumn<QByteArray>("ownFlag"); // "", "good" or "broken"
        QTest::addColumn<bool>("defaultFlag");
        QTest::addColumn<QColor>("shown"); // invalid = hidden
        QTest::newRow("own flag") << QByteArray("good") << true << QColor(Qt::red);
        QTest::newRow("no own flag") << QByteArray() << true << QColor(Qt::blue);
        QTest::newRow("broken own flag") << QByteArray("broken") << true << QColor(Qt::blue);
        QTest::newRow("no flag at all") << QByteArray() << false << QColor();
        QTest::newRow("broken, no default") << QByteArray("broken") << false << QColor();
    }
    void flag_pictures()
    {
        QFETCH(QByteArray, ownFlag);
        QFETCH(bool, defaultFlag);
        QFETCH(QColor, shown);
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        const QDir lang(Program().Language_Folder);
        QVERIFY(Write(lang.filePath("Italiano.lng"), ""));
        if (ownFlag == "good") QVERIFY(Write_Flag(lang.filePath("Italiano.bmp"), Qt::red));
        // A file that starts with BM but holds no image fails to load and counts as missing.
        if (ownFlag == "broken") QVERIFY(Write(lang.filePath("Italiano.bmp"), "BM not really"));
        if (defaultFlag) QVERIFY(Write_Flag(lang.filePath("DefaultFlag.bmp"), Qt::blue));
        p.options.FormShow();
        // The label shows the .lng file name without its extension.
        QCOMPARE(p.options.L_L[0]->text(), QString("Italiano"));
        // The picture is visible exactly when a colour is expected.
        QCOMPARE(!p.options.I_L[0]->isHidden(), shown.isValid());
        if (shown.isValid()) QCOMPARE(Centre_Colour(p.options.I_L[0]), shown);
    }

    // A switch confirmed on the page loads the texts at once everywhere; only
    // OK makes it the program's language.
    void language_switch_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("stored");
        QTest::newRow("then OK") << true << "Italiano";
        QTest::newRow("then Cancel") << false << "English";
    }
    void language_switch()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        test::Scripted_Dialogs d;
        {
            // Inner scope so this program is destroyed before the file is read and a second
            // program is started over the same folder.
            Program_Under_Test p(dir.path());
            const QDir lang(Program().Language_Folder);
            QVERIFY(Write(lang.filePath("Deutsch.lng"), "STR15 = Neue Konfiguration\n"));
            // STR15 gives the New button's text and STR302 the first tab's, which tells whether
            // the Italian texts were loaded.
            QVERIFY(Write(lang.filePath("Italiano.lng"), "STR15 = Nuova Configurazione\nSTR302 = Lingua\n"));
            Run_Options(p, [&] {
                TFSoftOptions &o = p.options;
                // Answers to the two confirmation questions, in order: No, then Yes.
                d.answers << false << true;
                // Index 1 is Italiano, since the names sort as Deutsch, Italiano.
                o.Language_Click(1); // No: nothing changes
                QCOMPARE(p.main.Btn_New->text(), QString("New Configuration"));
                QCOMPARE(o.Language(), QString("English"));
                // A mouse click on the label follows the same path as Language_Click.
                QTest::mouseClick(o.L_L[1], Qt::LeftButton); // Yes
                QCOMPARE(o.Language(), QString("Italiano"));
                QCOMPARE(o.L_Sel_Lang->text(), QString("Selected Language : Italiano"));
                QCOMPARE(o.PageControl1->tabText(0), QString("Lingua"));
                QCOMPARE(p.main.Btn_New->text(), QString("Nuova Configurazione"));
                // The program's stored language stays English until OK.
                QCOMPARE(Program().Settings.Language, QString("English"));
                (confirm ? o.Btn_OK : o.Btn_Cancel)->click();
            });
            // Both questions read the same because the language was still English when the second
            // was asked.
            QCOMPARE(d.questions, QStringList(2, "Do you want to change the Language from English to Italiano?"));
            // Loaded texts stay on screen after Cancel.
            QCOMPARE(p.main.Btn_New->text(), QString("Nuova Configurazione")); // on screen either way
            QCOMPARE(Program().Settings.Language, stored);
            p.main.close();
        }
        // After the scope ends, the settings file holds the stored language in both rows.
        QCOMPARE(Read_Settings(dir.filePath("Quorvix.xml")).Language, stored);
        // A new program on the same folder starts with the texts of the stored language.
        Program_Under_Test next(dir.path());
        QCOMPARE(next.main.Btn_New->text(), confirm ? QString("Nuova Configurazione") : QString("New Configuration"));
    }

    void timer_tick_shows_or_hides_update_link()
    {
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        bool newer = true;
        // The stub replaces the network check; changing newer between ticks flips the result.
        p.main.Version_Check = [&] { return newer; };
        p.main.Timer_UpdateTimer();
        QVERIFY(!p.main.LL_Update->isHidden());
        QVERIFY(p.main.LL_Update->text().contains("href=\"" + Download_Url() + "\""));
        newer = false;
        p.main.Timer_UpdateTimer();
        QVERIFY(p.main.LL_Update->isHidden());
        // After a tick the interval is 7200000 ms (two hours), against 60000 ms after OK.
        QCOMPARE(p.main.Timer_Update->interval(), 7200000);
    }
};

QTEST_MAIN(TestSoftOptions)
#include "tst_soft_options.moc"
