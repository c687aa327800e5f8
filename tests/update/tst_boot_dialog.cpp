#include "app/ProgramState.h"
#include "update/UpdateJob.h"
#include "update/ui/UBoot.h"
#include "ScriptedDialogs.h"
#include "ScriptedEcho.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

// The dialog over a program folder that holds the updater's stand-in.
struct Boot_Under_Test {
    QTemporaryDir dir;
    // Collects each message text and icon the dialog shows, in order; the failure test reads both
    // lists.
    test::Scripted_Dialogs messages;
    test::Scripted_Clock clock;
    // Declared after clock because it is built with it, so it is destroyed first.
    std::unique_ptr<test::Scripted_Echo> echo;
    TFBoot boot;

    explicit Boot_Under_Test(const QString &script)
    {
        TProgram_State &state = Program();
        // Starts every test from default state, so values stored by an earlier test cannot leak
        // into FormShow.
        state = TProgram_State{};
        state.Program_Folder = dir.path();
        state.Project_Folder = dir.filePath("PROJECTS/Line 1");
        echo = std::make_unique<test::Scripted_Echo>(clock, script);
        boot.Ping = echo.get();
        boot.Clock = &clock;
    }
    bool Install_Updater()
    {
        return QFile::copy(QStringLiteral(QX_FAKE_UPDATER_PATH), update::Updater_Path(dir.path()));
    }
    QString Updater_Record() const
    {
        QFile f(QDir(dir.path()).filePath("updater_ran.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void Type_Address(const QStringList &octets)
    {
        // Expects at least four octets; any text is accepted, including non-digits, to reach the
        // dialog's own checks.
        const QList<QLineEdit *> boxes{boot.E_IP1, boot.E_IP2, boot.E_IP3, boot.E_IP4};
        for (int i = 0; i < 4; ++i) boxes[i]->setText(octets[i]);
    }
    QStringList Boxes() const
    {
        return {boot.E_IP1->text(), boot.E_IP2->text(), boot.E_IP3->text(), boot.E_IP4->text()};
    }
};

} // namespace

class TestBootDialog : public QObject {
    Q_OBJECT
private slots:
    void networkTextsAndTheRememberedChoice()
    {
        Boot_Under_Test t("");
        // Stored choice 2 with read-back off, which differ from the defaults, so the asserts below
        // can only pass if FormShow restored them.
        Program().Update_Option_Index = 2;
        Program().Update_Read_Back = false;
        t.boot.FormShow();
        QCOMPARE(t.boot.windowTitle(), QString("Update Device by Ethernet (UDP)"));
        QCOMPARE(t.boot.findChild<QLabel *>("L_SW_Desc")->text(), QString("Update Device Using the Ethernet Port"));
        QCOMPARE(t.boot.findChild<QLabel *>("L_SW_Code")->text(), QString("QX4K90"));
        QCOMPARE(t.boot.L_IP_Address->text(), QString("Insert the IP Address of Device"));
        QCOMPARE(t.boot.CB_Update_Options->count(), 3);
        QCOMPARE(t.boot.CB_Update_Options->itemText(1), QString("Firmware"));
        QCOMPARE(t.boot.Btn_Update->text(), QString("Execute Update Firmware"));
        QCOMPARE(t.boot.E_IP4->toolTip(), QString("Insert fourth byte of IP Address"));
        // Show restores the choice after the texts, which reset the list.
        QCOMPARE(t.boot.CB_Update_Options->currentIndex(), 2);
        QVERIFY(!t.boot.CB_Update_Option_Read_Back->isChecked());
        // Set_Lang alone leaves the list at index 0, which shows FormShow must restore the choice
        // after setting the texts.
        t.boot.Set_Lang();
        QCOMPARE(t.boot.CB_Update_Options->currentIndex(), 0);
    }

    void boxesFilledOnlyFromAnAddressThatSplits()
    {
        Boot_Under_Test t("");
        // Only three parts, so the boxes keep the "0" they start with.
        Program().Settings.Last_Ip_Address = "192.168.2";
        t.boot.FormShow();
        QCOMPARE(t.Boxes(), QStringList(4, "0"));
        // Blanks around each part are dropped before the parts are checked.
        Program().Settings.Last_Ip_Address = " 10 . 0 . 0 . 1";
        t.boot.FormShow();
        QCOMPARE(t.Boxes(), (QStringList{"10", "0", "0", "1"}));
        t.Type_Address({"172", "16", "x", "9"});
        // 256 is out of range for an octet, so the text typed before stays in the boxes.
        Program().Settings.Last_Ip_Address = "256.1.1.1";
        t.boot.FormShow();
        QCOMPARE(t.Boxes(), (QStringList{"172", "16", "x", "9"}));
    }

    void dotMovesOnAndIsNeverTyped()
    {
        Boot_Under_Test t("");
        t.boot.show();
        QVERIFY(QTest::qWaitForWindowActive(&t.boot));
        // With fresh state, the dialog shows the default address 192.168.2.205.
        QCOMPARE(t.Boxes(), (QStringList{"192", "168", "2", "205"}));
        QTest::keyClick(t.boot.E_IP1, '.');
        QVERIFY(t.boot.E_IP2->hasFocus());
        QTest::keyClicks(t.boot.E_IP2, ".");
        QTest::keyClick(t.boot.E_IP3, '.');
        QVERIFY(t.boot.E_IP4->hasFocus());
        t.boot.E_IP4->end(false);
        // The digit is appended without a length or range check ("205" becomes "2051"); the dot in
        // the last box goes nowhere and is dropped.
        QTest::keyClicks(t.boot.E_IP4, "1.");
        QVERIFY(t.boot.E_IP4->hasFocus());
        QCOMPARE(t.Boxes(), (QStringList{"192", "168", "2", "2051"}));
    }

    // A device that answers: the choice is remembered, the job written, the
    // updater run from the program folder (and waited for); the dialog stays.
    void updateAfterTheDeviceAnswered()
    {
        Boot_Under_Test t("RR");
        QVERIFY(t.Install_Updater());
        t.boot.show();
        t.Type_Address({"10", "1", "2", "3"});
        t.boot.CB_Update_Options->setCurrentIndex(1);
        t.boot.CB_Update_Option_Read_Back->setChecked(false);
        QList<bool> enabledDuringTest;
        // Called each time the scripted clock runs events, that is once per answered attempt; the
        // button must be off for both.
        t.clock.on_pump = [&] { enabledDuringTest << t.boot.Btn_Update->isEnabled(); };
        t.boot.Btn_Update->click();

        QCOMPARE(t.messages.messages, QStringList{});
        QCOMPARE(enabledDuringTest, (QList<bool>{false, false}));
        QVERIFY(t.boot.Btn_Update->isEnabled());
        QVERIFY(t.boot.isVisible());
        const TProgram_State &state = Program();
        QCOMPARE(state.Settings.Last_Ip_Address, QString("10.1.2.3"));
        QCOMPARE(state.Update_Option_Index, 1);
        QCOMPARE(state.Update_Read_Back, false);
        const QByteArray job = update::Update_Job_Document(
            {"10.1.2.3", 1, false, state.Program_Folder, state.Project_Folder});
        QCOMPARE(t.Updater_Record(), "arguments: \njob:\n" + QString::fromUtf8(job));

        // The next showing brings the stored address and choice back.
        t.Type_Address({"1", "1", "1", "1"});
        t.boot.CB_Update_Options->setCurrentIndex(0);
        t.boot.FormShow();
        QCOMPARE(t.Boxes(), (QStringList{"10", "1", "2", "3"}));
        QCOMPARE(t.boot.CB_Update_Options->currentIndex(), 1);
        QVERIFY(!t.boot.CB_Update_Option_Read_Back->isChecked());
    }

    void failureRemembersWritesAndStartsNothing_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // Each row gives the echo script, the expected message and its icon; "E" stands for an
        // address the echo rejects.
        QTest::newRow("no reply") << "" << "Device Not Found!" << int(Msg_Icon::Warning);
        QTest::newRow("first reply only") << "R" << "Device Not Found!" << int(Msg_Icon::Warning);
        QTest::newRow("bad address") << "E" << "Error!!! Check the Ip Address" << int(Msg_Icon::Error);
    }
    void failureRemembersWritesAndStartsNothing()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        QFETCH(int, icon);
        Boot_Under_Test t(script);
        QVERIFY(t.Install_Updater());
        t.boot.FormShow();
        // The typed address is not valid; what is checked is that neither it nor the chosen option
        // is stored, both keep their defaults.
        t.Type_Address({"192", "168", "2", "x"});
        t.boot.CB_Update_Options->setCurrentIndex(2);
        t.boot.Btn_UpdateClick();
        QCOMPARE(t.messages.messages, QStringList{message});
        // Safe to take first() because the line above requires exactly one message.
        QCOMPARE(int(t.messages.icons.first()), icon);
        const TProgram_State &state = Program();
        QCOMPARE(state.Settings.Last_Ip_Address, QString("192.168.2.205"));
        QCOMPARE(state.Update_Option_Index, 0);
        QVERIFY(!QFile::exists(update::Update_Job_Path(state.Program_Folder)));
        QCOMPARE(t.Updater_Record(), QString());
        QCOMPARE(t.boot.CB_Update_Options->currentIndex(), 2); // stays on screen
        QVERIFY(t.boot.Btn_Update->isEnabled());
    }
};

QTEST_MAIN(TestBootDialog)
#include "tst_boot_dialog.moc"
