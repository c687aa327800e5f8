/*
 * Tests the main window over a temporary program folder: first start, creating a configuration and
 * reopening it, a stored configuration whose folder is gone, the open dialog, the step guard, the
 * version timer, language files and language changes, the update step and closing when settings
 * can't be written. Program_Under_Test builds the window and its dialogs as the program does, and
 * Scripted_Dialogs records the messages shown.
 */
#include "app/Configurations.h"
#include "app/SettingsFile.h"
#include "app/ui/ProgramWindows.h"
#include "app/ui/UNew_Project.h"
#include "app/ui/UOpenConf.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "lang/ProgramTexts.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace qx;

namespace {
// The main window with its two configuration dialogs, as the program makes them.
struct Program_Under_Test {
    // windows takes main, so main must be declared first, because members are built in declaration
    // order.
    explicit Program_Under_Test(const QString &folder) : main(folder), windows(main) {}
    TFQuorvixFirmWare main;
    TProgram_Windows windows;
    TFNew_Project &newProject = windows.New_Project;
    TFOpenConf &openConf = windows.Open_Conf;
};

QString Settings_Path(const QTemporaryDir &dir) { return dir.filePath("Quorvix.xml"); }

// Answers the next modal dialog with accept once its loop runs.
void Accept_Next(QDialog &dialog)
{
    // The dialog is the timer's context, so the accept is dropped if the dialog is gone before the
    // timer fires.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void firstStartInEmptyFolder()
    {
        QTemporaryDir dir;
        test::Scripted_Dialogs d;
        {
            // The inner scope ends the window before the settings file is read back.
            Program_Under_Test p(dir.path());
            for (const char *sub : {"MASTER", "PROJECTS", "LANGUAGE"}) QVERIFY(QDir(dir.filePath(sub)).exists());
            QCOMPARE(p.main.L_Name_Conf->text(), QString("None Configuration Opened "));
            QCOMPARE(p.main.L_Name_Conf_L2->text(), QString("Use Step1 to open or create new configuration"));
            QVERIFY(p.main.windowTitle().endsWith(" - Configurator QX4K90 - EtherCAT Master / CANopen "));
            QCOMPARE(p.main.L_SW_Code->text(), QString("QX4K90"));
            QCOMPARE(p.main.Btn_CreateBin->text(), QString("Update Device"));
            QCOMPARE(p.main.Btn_New->toolTip(), QString("Create a new configuration for the device"));
            QVERIFY(!p.main.Timer_Update->isActive());
            // Without an active configuration, each step button shows the same error instead of
            // running.
            for (QPushButton *b : {p.main.Btn_Prm_Gen, p.main.Btn_CANopen_EDS, p.main.Btn_CreateBin}) b->click();
            QCOMPARE(d.messages, QStringList(3, "Error! Project not Valid"));
            QCOMPARE(d.icons.first(), Msg_Icon::Error);
            p.main.close();
        }
        const TProgram_Settings written = Read_Settings(Settings_Path(dir));
        // The settings written on close equal a default-built TProgram_Settings.
        QCOMPARE(written, TProgram_Settings{});
    }

    void newConfigurationThenReopenedAtNextStart()
    {
        QTemporaryDir dir;
        test::Scripted_Dialogs d;
        {
            Program_Under_Test p(dir.path());
            p.newProject.FormShow();
            for (const QString &bad : {QString(), QString("a*b"), QString("../x")}) {
                p.newProject.E_New_Proj->setText(bad);
                p.newProject.Btn_OKClick();
            }
            // An empty name gets its own wording, with capital "N"; a refused name stays in the
            // box.
            QCOMPARE(d.messages, (QStringList{"Error! Name Project is not valid", "Error! Name project is not valid",
                                              "Error! Name project is not valid"}));
            QCOMPARE(p.newProject.E_New_Proj->text(), QString("../x"));
            p.newProject.E_New_Proj->setText("Line A");
            p.newProject.Btn_OKClick();
            QCOMPARE(p.newProject.result(), int(QDialog::Accepted));
            QVERIFY(QDir(dir.filePath("PROJECTS/Line A/bin")).exists());
            QCOMPARE(Program().Files.ParGen, QDir(dir.filePath("PROJECTS/Line A")).filePath("ParGen.xml"));
            // The same name a second time is refused because the folder already exists.
            p.newProject.FormShow();
            p.newProject.E_New_Proj->setText("Line A");
            p.newProject.Btn_OKClick();
            QCOMPARE(d.messages.last(), QString("Error! Name project is not valid because directory already exists"));
            p.main.close();
        }
        // A new window reads the saved settings and reopens "Line A".
        Program_Under_Test again(dir.path());
        QCOMPARE(again.main.L_Name_Conf->text(), QString("Opened Configuration of the Converter : "));
        QCOMPARE(again.main.L_Name_Conf_L2->text(), QString("Line A"));
        QVERIFY(Program().Is_Project_Active());
    }

    void storedConfigurationWithoutFolder()
    {
        QTemporaryDir dir;
        TProgram_Settings s;
        s.Project_Name = "Gone";
        QVERIFY(Write_Settings(Settings_Path(dir), s));
        test::Scripted_Dialogs d;
        {
            Program_Under_Test p(dir.path());
            QCOMPARE(p.main.L_Name_Conf->text(), QString("None Configuration Opened "));
            p.main.Btn_Prm_Gen->click();
            QCOMPARE(d.messages, QStringList{"Error! Project not Valid"});
            p.main.close();
        }
        // The stored name survives the close even though no configuration was opened.
        QCOMPARE(Read_Settings(Settings_Path(dir)).Project_Name, QString("Gone"));
    }

    void openPreselectsActiveAndEmptyListDeactivates()
    {
        QTemporaryDir dir;
        test::Scripted_Dialogs d;
        Program_Under_Test p(dir.path());
        for (const char *n : {"Alpha", "Beta"}) QVERIFY(QDir(dir.filePath("PROJECTS")).mkpath(QString(n) + "/bin"));
        // The stored name is in lower case, yet the dialog preselects the folder "Beta" as it is
        // on disk.
        Activate_Configuration(Program(), "beta"); // stored in other letter case
        p.openConf.FormShow();
        QCOMPARE(p.openConf.ListBox1->count(), 2);
        QCOMPARE(p.openConf.Name_Conf, QString("Beta"));

        // The accept is queued before the click, so it answers the dialog that the click opens.
        Accept_Next(p.openConf);
        p.main.Btn_Open->click();
        QCOMPARE(p.main.L_Name_Conf_L2->text(), QString("Beta"));

        // With both folders gone, accepting the empty list deactivates the configuration.
        QDir(dir.filePath("PROJECTS/Alpha")).removeRecursively();
        QDir(dir.filePath("PROJECTS/Beta")).removeRecursively();
        Accept_Next(p.openConf);
        p.main.Btn_Open->click();
        QVERIFY(!Program().Is_Project_Active());
        QCOMPARE(p.main.L_Name_Conf->text(), QString("None Configuration Opened "));
        p.main.Btn_PDO_CANopen->click();
        QCOMPARE(d.messages, QStringList{"Error! Project not Valid"});
    }

    void stepActionsRunOnlyWithActiveConfiguration()
    {
        QTemporaryDir dir;
        test::Scripted_Dialogs d;
        Program_Under_Test p(dir.path());
        int runs = 0;
        // The step action is replaced by a counter; the guard alone decides whether it runs.
        p.main.Set_Step_Action(p.main.Btn_CreateBin, [&runs] { ++runs; });
        p.main.Btn_CreateBin->click();
        QCOMPARE(runs, 0);
        Activate_Configuration(Program(), "NotOnDisk"); // the guard does not look at the disk
        p.main.Btn_CreateBin->click();
        QCOMPARE(runs, 1);
        // A step without a window says so.
        p.main.Set_Step_Action(p.main.Btn_CANopen_EDS, {});
        p.main.Btn_CANopen_EDS->click();
        QCOMPARE(d.messages.last(), QString("\"EDS File\" is not available in this version yet."));
    }

    void versionTimerFollowsBothOptions()
    {
        QTemporaryDir dir;
        TProgram_Settings s;
        s.Internet_Enabled = s.Update_Check_Enabled = true;
        QVERIFY(Write_Settings(Settings_Path(dir), s));
        Program_Under_Test p(dir.path());
        QVERIFY(p.main.Timer_Update->isActive());
        // With both options on, the timer waits 60000 ms before the first check.
        QCOMPARE(p.main.Timer_Update->interval(), 60000);
        p.main.Version_Check = [] { return true; };
        p.main.Timer_Update->setTimerType(Qt::PreciseTimer); // so its remaining time reads exactly
        p.main.Timer_UpdateTimer();
        // After a check that finds a new version, the interval becomes 7200000 ms and the update
        // link is shown.
        QCOMPARE(p.main.Timer_Update->interval(), 7200000);
        QVERIFY(p.main.Timer_Update->isActive());
        QVERIFY(!p.main.LL_Update->isHidden());
        QVERIFY(p.main.LL_Update->text().contains("New Version Available. Click Here for more Details"));
        QTest::qWait(50);
        p.main.Apply_Timer_Rule(); // options confirmed unchanged: the countdown goes on
        // Applying the rule with unchanged options keeps the running countdown, so after 50 ms the
        // remaining time is below the full interval.
        QVERIFY(p.main.Timer_Update->remainingTime() < 7200000 - 20);
        Program().Settings.Update_Check_Enabled = false;
        p.main.Apply_Timer_Rule();
        QVERIFY(!p.main.Timer_Update->isActive());
    }

    void languageFileAtStartAndChangeLanguage()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("LANGUAGE");
        QFile lng(dir.filePath("LANGUAGE/Italiano.lng"));
        QVERIFY(lng.open(QIODevice::WriteOnly));
        // The bytes around each text are not part of it, but the space inside is kept: STR9 loads
        // as "Nessuna ".
        lng.write("STR15 = \xc2\xb6Nuova Configurazione\xc2\xb6\r\nSTR9 = \xc2\xb6Nessuna \xc2\xb6\r\n");
        lng.close();
        TProgram_Settings s;
        s.Language = "Italiano";
        QVERIFY(Write_Settings(Settings_Path(dir), s));
        Program_Under_Test p(dir.path());
        // Registering the dialog makes Change_Language reach it along with the main window.
        Register_Lang_Window(&p.newProject);
        QCOMPARE(p.main.Btn_New->text(), QString("Nuova Configurazione"));
        QCOMPARE(p.main.L_Name_Conf->text(), QString("Nessuna "));
        QCOMPARE(p.main.Btn_Open->text(), QString("Open Configuration"));

        Texts().Build_Default_Texts();
        // Text 102 becomes Label1 of the new project dialog once languages are changed.
        Texts().Set_Text(102, "Nome");
        Change_Language();
        QCOMPARE(p.main.Btn_New->text(), QString("New Configuration"));
        QCOMPARE(p.newProject.findChild<QLabel *>("Label1")->text(), QString("Nome"));
        Unregister_Lang_Window(&p.newProject);
        Texts().Build_Default_Texts();
    }

    void changeLanguageVisitsWindowsInFixedOrder()
    {
        struct Window : QObject, ILang_Window {
            QStringList *visits = nullptr;
            void Set_Lang() override { *visits << objectName(); }
        };
        const QStringList order{"FQuorvixFirmWare", "FNew_Project", "FOpenConf", "FSoftOptions", "FBoot", "FParGen",
                                "FSet_PDO_Access", "FSet_SDO_Client_Access", "FSet_SDO_Server_Access",
                                "FEtherCATMaster", "FEtherCATMaster_SelectDev", "FEtherCATMaster_Slots",
                                "FEtherCATMaster_PDO_Mapping", "FEtherCATMaster_PDO_Map_Insert"};
        QStringList visits;
        std::vector<std::unique_ptr<Window>> windows;
        // Windows are registered in reverse order, yet visited in the fixed order, so the order
        // doesn't follow registration.
        for (qsizetype i = order.size() - 1; i >= 0; --i) {
            windows.push_back(std::make_unique<Window>());
            windows.back()->setObjectName(order[i]);
            windows.back()->visits = &visits;
            Register_Lang_Window(windows.back().get());
        }
        Change_Language();
        for (const auto &w : windows) Unregister_Lang_Window(w.get());
        QCOMPARE(visits, order);
    }

    void missingLanguageFallsBackToEnglish()
    {
        QTemporaryDir dir;
        TProgram_Settings s;
        s.Language = "Klingon";
        QVERIFY(Write_Settings(Settings_Path(dir), s));
        {
            Program_Under_Test p(dir.path());
            QCOMPARE(p.main.Btn_New->text(), QString("New Configuration"));
            p.main.close();
        }
        // The English fallback is written back to the settings on close.
        QCOMPARE(Read_Settings(Settings_Path(dir)).Language, QString("English"));
    }

    void updateDeviceBuildsAndWritesImages()
    {
        QTemporaryDir dir;
        test::Scripted_Dialogs d;
        Program_Under_Test p(dir.path());
        QCOMPARE(Create_Project_Folder(Program().Projects_Folder, "Cell 1"), New_Project_Result::Created);
        Activate_Configuration(Program(), "Cell 1");
        const QString bin = dir.filePath("PROJECTS/Cell 1/bin/");

        QFile bad(Program().Files.ParGen);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // A cut-off ParGen.xml stops the build with one message naming the file, before bank1.bin
        // is written.
        bad.write("<ParGen><Eth_Conn");
        bad.close();
        p.main.Btn_CreateBin->click();
        QCOMPARE(d.messages.size(), 1);
        QVERIFY(d.messages.first().contains("ParGen.xml"));
        QVERIFY(!QFile::exists(bin + "bank1.bin"));

        QVERIFY(QFile::remove(Program().Files.ParGen));
        QString shown; // the update dialog follows, in network mode
        // Once the update dialog's modal loop runs, the timer records which dialog is modal and
        // closes it.
        QTimer::singleShot(0, [&shown] {
            QWidget *modal = QApplication::activeModalWidget();
            shown = modal ? modal->objectName() : QString();
            if (modal) modal->close();
        });
        // The step sets network mode itself before showing the dialog, so a 0 here is expected to
        // read back as 1.
        p.windows.Boot.Form_Type = 0;
        p.main.Btn_CreateBin->click();
        QCOMPARE(shown, QString("FBoot"));
        QCOMPARE(p.windows.Boot.Form_Type, 1);
        QCOMPARE(d.messages.size(), 1);
        // Without ParGen.xml both images are still built: bank1.bin is 2048 bytes and bank2.bin
        // 57484.
        QCOMPARE(QFileInfo(bin + "bank1.bin").size(), 2048);
        QCOMPARE(QFileInfo(bin + "bank2.bin").size(), 57484);
    }

    void closeSurvivesUnwritableSettings()
    {
        QTemporaryDir dir;
        Program_Under_Test p(dir.path());
        // A folder named Quorvix.xml makes writing the settings fail; closing still succeeds while
        // Save_Setting returns false.
        QDir(dir.path()).mkdir("Quorvix.xml"); // a folder where the file should go
        p.main.show();
        QVERIFY(p.main.close());
        QVERIFY(!p.main.Save_Setting());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
