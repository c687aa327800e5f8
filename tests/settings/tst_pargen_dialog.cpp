// The communication settings dialog, offscreen, with scripted message boxes.
#include "CliRunner.h"
#include "ParGenTestSupport.h"
#include "ScriptedDialogs.h"
#include "app/Configurations.h"
#include "app/ProgramState.h"
#include "app/ui/ProgramWindows.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "lang/ProgramTexts.h"
#include "settings/ui/CategoryPanel.h"
#include "settings/ui/UParGen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace qx;
using namespace qx::test;

namespace {

// A configuration folder made active, and the dialog on it.
struct Fixture {
    // The members are built before this body runs, so the dialog exists before Program() points at
    // the temporary folder; the tests reach the file later, through FormShow or Show.
    Fixture()
    {
        Program().Project_Folder = dir.path();
        Program().Files = Project_Files_For(dir.path());
    }
    QString File() const { return Program().Files.ParGen; }
    // The tests find controls by object name, since the control names double as the fault control
    // names that Check_ParGen reports.
    QLineEdit *Edit(const char *name) { return dialog.findChild<QLineEdit *>(name); }
    QCheckBox *Check(const char *name) { return dialog.findChild<QCheckBox *>(name); }
    // Shown and active, so that focus moves as it does for the user.
    void Show()
    {
        dialog.show();
        dialog.activateWindow();
        // QVERIFY can only return from Show itself, so a window that never becomes active fails
        // the check without stopping the calling test.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    QTemporaryDir dir;
    // The tests read boxes.messages, icons and questions as a record of what was shown, and queue
    // answers for the questions in boxes.answers.
    Scripted_Dialogs boxes;
    TFParGen dialog;
};

QString Element(const QString &name, const QString &text)
{
    // An empty text gives the self-closing form of the element, so a saved value can be matched
    // byte for byte.
    return text.isEmpty() ? "<" + name + "/>" : "<" + name + ">" + text + "</" + name + ">";
}

} // namespace

class TestParGenDialog : public QObject {
    Q_OBJECT
private slots:
    void opensWithDefaultsAndTexts()
    {
        Fixture f;
        f.dialog.FormShow();
        QVERIFY(f.boxes.messages.isEmpty());
        QVERIFY(!f.dialog.Is_Change);
        // Each address edit is its prefix followed by 1 to 4; for example, E_Ethernet_IP1..4
        // joined with '.' must read 192.168.0.5.
        const QStringList octets{"E_EthConn_Pri_DNS_IP", "E_EthConn_Sec_DNS_IP", "E_Ethernet_IP", "E_Ethernet_SM",
                                 "E_Ethernet_GAT"};
        const QStringList values{"8.8.8.8", "8.8.8.8", "192.168.0.5", "255.255.255.0", "192.168.0.1"};
        for (int i = 0; i < octets.size(); ++i) {
            QStringList shown;
            for (int n = 1; n <= 4; ++n) shown << f.Edit(qPrintable(octets[i] + QString::number(n)))->text();
            QCOMPARE(shown.join('.'), values[i]);
        }
        QCOMPARE(f.Edit("E_EthConn_Device_Name")->text(), QString());
        QCOMPARE(f.Edit("E_CANopen_IDDevice")->text(), QString("1"));
        QCOMPARE(f.Edit("E_CANopen_NetOpe_Delay")->text(), QString("0"));
        QCOMPARE(f.Edit("E_CANopen_SDO_Timeout")->text(), QString("10000"));
        QCOMPARE(f.dialog.CB_CANopen_Baudrate->currentText(), QString("250K"));
        QCOMPARE(f.dialog.CB_CANopen_Baudrate->count(), 9);
        for (QCheckBox *c : f.dialog.findChildren<QCheckBox *>()) QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        // The WiFi DHCP box is disabled even at the defaults; it appears again in the disabled
        // list of the DHCP test.
        QVERIFY(!f.dialog.CB_EthConn_En_DHCP_WiFi->isEnabled());

        QCOMPARE(f.dialog.windowTitle(), QString("Set Communication"));
        QCOMPARE(f.dialog.findChild<QLabel *>("L_SW_Code")->text(), QString("QX4K90"));
        QCOMPARE(f.dialog.findChild<QLabel *>("L_SW_Desc")->text(), QString("Set Communication Setting"));
        QCOMPARE(f.dialog.CP_Ethernet_Connection->Title(), QString("1. Ethernet Connection"));
        QCOMPARE(f.dialog.CP_CANopen->Title(), QString("2. CANopen"));
        QCOMPARE(f.dialog.CP_Ethernet->Title(), QString("3. Ethernet"));
        QCOMPARE(f.dialog.CB_EthConn_En_DHCP_Cable->text(),
                 QString("Obtain an IP Address Automatically (DHCP for Cable Connection)"));
        QCOMPARE(f.dialog.L_CANopen_SDO_Timeout->text(), QString("SDO Client TimeOut (1/10 millisecons)"));
        QCOMPARE(f.Edit("E_Ethernet_GAT4")->toolTip(), QString("Insert Fourth byte of Default Gateway"));
        QCOMPARE(f.dialog.Btn_OK->toolTip(), QString("Confirm and Save the current configuration"));
        // Every control and label the user sees has its text.
        for (QLabel *l : f.dialog.findChildren<QLabel *>()) QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
        for (QLineEdit *e : f.dialog.findChildren<QLineEdit *>())
            QVERIFY2(!e->toolTip().isEmpty(), qPrintable(e->objectName()));
        for (QCheckBox *c : f.dialog.findChildren<QCheckBox *>())
            QVERIFY2(!c->text().isEmpty() && !c->toolTip().isEmpty(), qPrintable(c->objectName()));

        // Cancel with nothing changed asks no question, rejects the dialog, and writes no file.
        f.dialog.Btn_Cancel->click();
        QVERIFY(f.boxes.questions.isEmpty());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(f.File()));
    }

    void loadsStoredFileAndSavesItBack()
    {
        Fixture f;
        const QString name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
        // The file's values probe loading: "1" for WiFi, "true" and "01" for flags, a non-number
        // for the bit rate, a 40-character name, and an octet with a leading blank.
        QVERIFY(Write_Bytes(f.File(), ParGen_With("<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"
                                                  "<Eth_Conn_Enable_DNS>true</Eth_Conn_Enable_DNS>"
                                                  "<Ethernet_EN_GAT>01</Ethernet_EN_GAT>"
                                                  "<CANopen_BAUDRATE>fast</CANopen_BAUDRATE>"
                                                  "<Eth_Conn_Device_Name>" + name40 + "</Eth_Conn_Device_Name>"
                                                  "<Ethernet_IP1> 010</Ethernet_IP1>")));
        f.dialog.FormShow();
        // None of the three flags shows ticked, the bit-rate text falls back to the 250K entry,
        // and the name and " 010" are shown as stored.
        QVERIFY(!f.dialog.CB_EthConn_En_DHCP_WiFi->isChecked());
        QVERIFY(!f.dialog.CB_EthConn_Enable_DNS->isChecked());
        QVERIFY(!f.dialog.CB_Ethernet_En_GAT->isChecked());
        QCOMPARE(f.dialog.CB_CANopen_Baudrate->currentText(), QString("250K"));
        QCOMPARE(f.Edit("E_EthConn_Device_Name")->text(), name40);
        QCOMPARE(f.Edit("E_Ethernet_IP1")->text(), QString(" 010"));
        f.dialog.Btn_OK->click();
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        const TParGen_Load saved = Load_ParGen(f.File());
        TParGen_Settings expected;
        expected.Device_Name = name40;
        expected.IP[0] = " 010";
        // Apart from the name and IP[0], the saved record equals the defaults, so the WiFi flag is
        // written back as 0 and the bit rate as index 5.
        QCOMPARE(Described(saved.settings), Described(expected));
        const QByteArray bytes = Read_Bytes(f.File());
        QVERIFY(bytes.contains("<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>"));
        QVERIFY(bytes.contains("<CANopen_BAUDRATE>5</CANopen_BAUDRATE>"));
    }

    // A stored index without a list entry shows none and is saved back as it was.
    void bitRateOutsideTheListKept()
    {
        Fixture f;
        QVERIFY(Write_Bytes(f.File(), ParGen_With("<CANopen_BAUDRATE>9</CANopen_BAUDRATE>")));
        f.dialog.FormShow();
        // The list has 9 entries, indices 0 to 8, so the stored 9 selects nothing (-1), and OK
        // saves 9 back unchanged; picking 7 then saves 7.
        QCOMPARE(f.dialog.CB_CANopen_Baudrate->currentIndex(), -1);
        f.dialog.Btn_OKClick();
        QCOMPARE(Load_ParGen(f.File()).settings.Baudrate_Index, 9);
        f.dialog.FormShow();
        f.dialog.CB_CANopen_Baudrate->setCurrentIndex(7);
        f.dialog.Btn_OKClick();
        QCOMPARE(Load_ParGen(f.File()).settings.Baudrate_Index, 7);
    }

    void dhcpDisablesAddressingWhileOkStillChecksIt()
    {
        Fixture f;
        f.dialog.FormShow();
        const QStringList governed{"E_Ethernet_IP1", "E_Ethernet_IP2", "E_Ethernet_IP3", "E_Ethernet_IP4",
                                   "E_Ethernet_SM1", "E_Ethernet_SM2", "E_Ethernet_SM3", "E_Ethernet_SM4",
                                   "CB_Ethernet_En_GAT", "E_Ethernet_GAT1", "E_Ethernet_GAT2", "E_Ethernet_GAT3",
                                   "E_Ethernet_GAT4"};
        // The lambda collects the names of all named widgets that are disabled, sorted, so a
        // single compare shows exactly which controls DHCP governs.
        auto disabled = [&f] {
            QStringList names;
            for (QWidget *w : f.dialog.findChildren<QWidget *>())
                if (!w->objectName().isEmpty() && !w->isEnabled()) names << w->objectName();
            names.sort();
            return names;
        };
        QStringList expected = governed + QStringList{"CB_EthConn_En_DHCP_WiFi"};
        expected.sort();
        // Ticking DHCP for the cable disables the 13 address, mask and gateway controls.
        f.dialog.CB_EthConn_En_DHCP_Cable->click();
        QCOMPARE(disabled(), expected);
        // OK still checks the disabled IP octet: 256 brings up the error with an Error icon and
        // writes no file.
        f.Edit("E_Ethernet_IP4")->setText("256");
        f.dialog.Btn_OKClick();
        QCOMPARE(f.boxes.messages, QStringList{"Error Ethernet!! IP Address 4 must be between 0 and 255"});
        QCOMPARE(f.boxes.icons, QList<Msg_Icon>{Msg_Icon::Error});
        QVERIFY(!QFile::exists(f.File()));
        f.dialog.CB_EthConn_En_DHCP_Cable->click();
        QCOMPARE(disabled(), QStringList{"CB_EthConn_En_DHCP_WiFi"});
    }

    // One value typed, then OK: the message shown, or the text as saved.
    void okChecksThenSavesAsTyped_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        // An empty message means the value must pass and be saved; element is then the XML element
        // whose text must equal the typed text.
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("element");
        const QString id = "Error CANopen!! ID Device must be between 1 and 127";
        QTest::newRow("node ID 0") << "E_CANopen_IDDevice" << "0" << id << "";
        QTest::newRow("node ID 128") << "E_CANopen_IDDevice" << "128" << id << "";
        QTest::newRow("node ID empty") << "E_CANopen_IDDevice" << "" << id << "";
        // "0x10" passes as 16 but is saved as typed; the blanks in " a.b " are kept too, since the
        // host name is not checked.
        QTest::newRow("node ID 0x10 saved unchanged") << "E_CANopen_IDDevice" << "0x10" << "" << "CANopen_IDDev";
        QTest::newRow("DNS letters while DNS is off") << "E_EthConn_Pri_DNS_IP2" << "ab" << "" << "Eth_Conn_Primary_DNS2";
        QTest::newRow("gateway 999 while unticked") << "E_Ethernet_GAT3" << "999" << "" << "Ethernet_GAT3";
        QTest::newRow("delay 300 without network start") << "E_CANopen_NetOpe_Delay" << "300" << "" << "CANopen_Delay";
        QTest::newRow("host name unchecked") << "E_EthConn_Device_Name" << " a.b " << "" << "Eth_Conn_Device_Name";
        QTest::newRow("mask 1 letters") << "E_Ethernet_SM1" << "x" << "Error Ethernet!! SubNet Mask 1 must be between 0 and 255" << "";
    }
    void okChecksThenSavesAsTyped()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, element);
        Fixture f;
        f.dialog.FormShow();
        f.Edit(qPrintable(control))->setText(typed);
        f.dialog.Btn_OKClick();
        // On a fault, exactly that message is shown, no file is created, and the field keeps what
        // was typed so it can be corrected.
        if (!message.isEmpty()) {
            QCOMPARE(f.boxes.messages, QStringList{message});
            QVERIFY(!QFile::exists(f.File()));
            QCOMPARE(f.Edit(qPrintable(control))->text(), typed);
            return;
        }
        QCOMPARE(f.boxes.messages, QStringList());
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        // The saved file must hold the element with the exact typed text, not a normalized number.
        QVERIFY(Read_Bytes(f.File()).contains(Element(element, typed).toUtf8()));
    }

    void dotKeyMovesAlongTheChains_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Period moves focus along the chains IP → mask → gateway and primary DNS → secondary DNS.
        // It does so even into an unticked gateway, and it stays in place on the last octet of
        // each chain.
        QTest::newRow("IP 4 to mask 1") << "E_Ethernet_IP4" << "E_Ethernet_SM1";
        QTest::newRow("IP 1 to IP 2") << "E_Ethernet_IP1" << "E_Ethernet_IP2";
        QTest::newRow("mask 4 to gateway 1, gateway unticked") << "E_Ethernet_SM4" << "E_Ethernet_GAT1";
        QTest::newRow("primary DNS 4 to secondary 1") << "E_EthConn_Pri_DNS_IP4" << "E_EthConn_Sec_DNS_IP1";
        QTest::newRow("secondary DNS 4 stays") << "E_EthConn_Sec_DNS_IP4" << "E_EthConn_Sec_DNS_IP4";
        QTest::newRow("gateway 4 stays") << "E_Ethernet_GAT4" << "E_Ethernet_GAT4";
    }
    void dotKeyMovesAlongTheChains()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Fixture f;
        // Focus only moves like this in a shown, active window, so Show is required here.
        f.Show();
        QLineEdit *field = f.Edit(qPrintable(from));
        field->setFocus();
        field->setText("12");
        field->end(false);
        QTest::keyClick(field, Qt::Key_Period);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // The period is consumed, not inserted; other keys such as 'a' are typed as usual and left
        // for OK to reject.
        QCOMPARE(field->text(), QString("12"));
        // Any other character reaches the field; the check on OK judges it.
        QTest::keyClick(field, Qt::Key_A);
        QCOMPARE(field->text(), QString("12a"));
    }

    void dotKeyElsewhereIsText()
    {
        Fixture f;
        f.Show();
        // Outside the octet edits, a period is ordinary text.
        QTest::keyClicks(f.Edit("E_EthConn_Device_Name"), "gw.local");
        QCOMPARE(f.Edit("E_EthConn_Device_Name")->text(), QString("gw.local"));
    }

    void hostNameTypingLimit()
    {
        Fixture f;
        f.Show();
        QLineEdit *name = f.Edit("E_EthConn_Device_Name");
        // Typing stops at 31 characters.
        QTest::keyClicks(name, QString(40, 'x'));
        QCOMPARE(name->text(), QString(31, 'x'));

        const QString name40 = QString(40, 'y');
        QVERIFY(Write_Bytes(f.File(), ParGen_With("<Eth_Conn_Device_Name>" + name40 + "</Eth_Conn_Device_Name>")));
        f.dialog.FormShow();
        // A 40-character name from the file is shown whole; at that length a typed character is
        // refused, while Backspace still shortens the name.
        QCOMPARE(name->text(), name40);
        name->end(false);
        QTest::keyClicks(name, "z");
        QCOMPARE(name->text(), name40);
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), QString(39, 'y'));
    }

    void cancelAsksOnlyAfterChanges()
    {
        Fixture f;
        QVERIFY(Write_Bytes(f.File(), ParGen_With("<CANopen_IDDev>3</CANopen_IDDev>")));
        const QByteArray stored = Read_Bytes(f.File());
        f.Show();
        // Is_Change is false right after showing and turns true with the first edit.
        QVERIFY(!f.dialog.Is_Change);
        f.Edit("E_CANopen_IDDevice")->setText("4");
        QVERIFY(f.dialog.Is_Change);
        // The answer false keeps the dialog open with the edit intact; OK then saves "4" and
        // closes.
        f.boxes.answers.enqueue(false);
        f.dialog.Btn_Cancel->click();
        QCOMPARE(f.boxes.questions, QStringList{"Do you want to exit without saving changes?"});
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.Edit("E_CANopen_IDDevice")->text(), QString("4"));
        f.dialog.Btn_OK->click();
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(Load_ParGen(f.File()).settings.ID_Device, QString("4"));

        // A tick taken back is still a change; Yes closes and the file stays.
        QVERIFY(Write_Bytes(f.File(), stored));
        f.Show();
        QVERIFY(!f.dialog.Is_Change);
        f.dialog.CB_CANopen_SetOpe->click();
        // Ticking and unticking leaves the value as it was but still counts as a change, so Cancel
        // asks; answering true rejects without writing.
        f.dialog.CB_CANopen_SetOpe->click();
        f.boxes.answers.enqueue(true);
        f.dialog.Btn_Cancel->click();
        QCOMPARE(f.boxes.questions.size(), 2);
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(Read_Bytes(f.File()), stored);

        // The bit-rate list is a change too; closing the window asks nothing.
        f.Show();
        f.dialog.CB_CANopen_Baudrate->setCurrentIndex(0);
        QVERIFY(f.dialog.Is_Change);
        // A change in the list also sets Is_Change, yet close() asks no second question and
        // rejects with the file untouched.
        QVERIFY(f.dialog.close());
        QCOMPARE(f.boxes.questions.size(), 2);
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(Read_Bytes(f.File()), stored);
    }

    void widthSnapsBackTo460()
    {
        Fixture f;
        // The dialog starts at 460×700; any other width is taken back to 460, while the asked
        // height is kept.
        QCOMPARE(f.dialog.size(), QSize(460, 700));
        f.Show();
        f.dialog.resize(700, 520);
        QCOMPARE(f.dialog.size(), QSize(460, 520));
        f.dialog.resize(300, 640);
        QCOMPARE(f.dialog.size(), QSize(460, 640));
        // Where the width limit is not honoured (X without a window manager
        // resizes as asked), the resize itself takes the width back.
        f.dialog.setMaximumWidth(QWIDGETSIZE_MAX);
        f.dialog.resize(650, 600);
        QCOMPARE(f.dialog.size(), QSize(460, 600));
    }

    // The wheel scrolls the group wherever the pointer is over it, even over
    // the bit-rate list (whose entry stays); elsewhere the group is left alone.
    void wheelScrollsTheGroupOnlyOverIt()
    {
        Fixture f;
        f.Show();
        // A height of 360 gives the scroll area a range, which the maximum > 0 check confirms
        // before wheeling.
        f.dialog.resize(460, 360);
        QScrollBar *bar = f.dialog.CPG->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QComboBox *list = f.dialog.CB_CANopen_Baudrate;
        f.dialog.CPG->ensureWidgetVisible(list);
        const int top = bar->value();
        const int lines = QApplication::wheelScrollLines();
        // The lambda sends a wheel event at the widget's centre; -120 is one notch down, 120 one
        // notch up.
        auto turn = [](QWidget *target, int delta) {
            const QPoint at = target->rect().center();
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        };
        turn(list, -120);
        // One notch scrolls the group by wheelScrollLines × singleStep, capped at the maximum, and
        // the list keeps its entry (index 5, the default 250K).
        QCOMPARE(bar->value(), qMin(bar->maximum(), top + lines * bar->singleStep()));
        QCOMPARE(list->currentIndex(), 5);
        turn(list, 120);
        QCOMPARE(bar->value(), top);

        const int before = bar->value();
        // Over the OK button FormMouseWheel returns false and the scroll position stays.
        QVERIFY(!f.dialog.FormMouseWheel(f.dialog.Btn_OK->mapToGlobal(QPoint(2, 2)), -120));
        QCOMPARE(bar->value(), before);
    }

    void unreadableFileIsNamedThenKeptBesideTheNewOne()
    {
        Fixture f;
        const QByteArray broken = "<Par_Gen>\n<Ethernet_IP1>1</Ethernet_IP1>\n<CANopen_IDDev>\n";
        QVERIFY(Write_Bytes(f.File(), broken));
        f.dialog.FormShow();
        QCOMPARE(f.boxes.messages.size(), 1);
        QCOMPARE(f.boxes.icons.first(), Msg_Icon::Error);
        const QString shown = f.boxes.messages.first();
        // The message names the native path, the XML error with its line, and the
        // ParGen.xml.unreadable file name.
        QVERIFY2(shown.startsWith(QDir::toNativeSeparators(f.File()) + ": not well-formed XML: "), qPrintable(shown));
        QVERIFY2(shown.contains(" at line "), qPrintable(shown));
        QVERIFY2(shown.contains("ParGen.xml.unreadable"), qPrintable(shown));
        // Defaults are shown (192), not the file's 1, and showing the dialog leaves the broken
        // file as it was.
        QCOMPARE(f.Edit("E_Ethernet_IP1")->text(), QString("192"));
        QCOMPARE(Read_Bytes(f.File()), broken); // nothing written by showing

        f.dialog.Btn_OKClick();
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        // After OK, the old bytes sit in the .unreadable file beside it, and ParGen.xml loads
        // cleanly with the defaults.
        QCOMPARE(Read_Bytes(f.File() + ".unreadable"), broken);
        const TParGen_Load saved = Load_ParGen(f.File());
        QVERIFY(saved.ok());
        QCOMPARE(Described(saved.settings), Described(TParGen_Settings{}));
    }

    void failedSaveKeepsTheDialogOpen()
    {
        Fixture f;
        // A folder named ParGen.xml makes both the load on showing and the save on OK fail.
        QVERIFY(QDir(f.dir.path()).mkdir("ParGen.xml"));
        f.Show();
        QCOMPARE(f.boxes.messages.size(), 1); // a folder where the file should be
        f.dialog.Btn_OKClick();
        QCOMPARE(f.boxes.messages.size(), 2);
        // The save failure is a second message that starts with the file's path, and the dialog
        // stays open.
        QVERIFY2(f.boxes.messages.last().startsWith(QDir::toNativeSeparators(f.File())), qPrintable(f.boxes.messages.last()));
        QVERIFY(f.dialog.isVisible());
    }

    void languageSwitchKeepsPanelTitles()
    {
        Fixture f;
        Texts().Set_Text(407, "Nome del dispositivo");
        Texts().Set_Text(406, "Connessione");
        // The label takes the new text 407, but the panel title stays "1. Ethernet Connection"
        // although text 406 changed.
        f.dialog.Set_Lang();
        QCOMPARE(f.dialog.L_EthConn_Device_Name->text(), QString("Nome del dispositivo"));
        QCOMPARE(f.dialog.CP_Ethernet_Connection->Title(), QString("1. Ethernet Connection"));
        // The text table is shared by all tests, so it is rebuilt to its defaults here.
        Texts().Build_Default_Texts();
    }

    void panelsCollapse()
    {
        Fixture f;
        f.Show();
        QVERIFY(f.dialog.E_Ethernet_IP[0]->isVisible());
        // Clicking the header collapses the panel and hides its edits; a second click shows them
        // again.
        f.dialog.CP_Ethernet->Header->click();
        QVERIFY(f.dialog.CP_Ethernet->Is_Collapsed());
        QVERIFY(!f.dialog.E_Ethernet_IP[0]->isVisible());
        f.dialog.CP_Ethernet->Header->click();
        QVERIFY(f.dialog.E_Ethernet_IP[0]->isVisible());
    }

    void mainWindowStep2OpensIt()
    {
        QTemporaryDir programFolder;
        Scripted_Dialogs boxes;
        TFQuorvixFirmWare main(programFolder.path());
        TProgram_Windows windows(main);
        // The new project folder is made the active configuration, so Program().Files.ParGen
        // points into it before the dialog opens.
        QCOMPARE(Create_Project_Folder(Program().Projects_Folder, "Line"), New_Project_Result::Created);
        Activate_Configuration(Program(), "Line");
        bool shown = false;
        // The timer fires inside the event loop that the click enters while the dialog is open. It
        // records that the dialog is visible, types 9 and presses OK, so the click returns only
        // once the dialog has closed.
        QTimer::singleShot(0, &windows.Par_Gen, [&] {
            shown = windows.Par_Gen.isVisible();
            windows.Par_Gen.E_CANopen_IDDevice->setText("9");
            windows.Par_Gen.Btn_OKClick();
        });
        main.Btn_Prm_Gen->click();
        QVERIFY(shown);
        QCOMPARE(boxes.messages, QStringList());
        QCOMPARE(Load_ParGen(Program().Files.ParGen).settings.ID_Device, QString("9"));
        main.close();
    }

    // What the dialog saves builds the same bank 1 as a hand-written file of
    // the same values (in another order, unindented).
    void savedFileBuildsTheBankOfTheSameValues()
    {
        Fixture f;
        f.dialog.FormShow();
        const QList<QPair<const char *, QString>> typed{
            {"E_EthConn_Device_Name", "gateway-7"}, {"E_EthConn_Pri_DNS_IP1", "1"}, {"E_EthConn_Pri_DNS_IP2", "1"},
            {"E_EthConn_Pri_DNS_IP3", "1"},         {"E_EthConn_Pri_DNS_IP4", "1"}, {"E_EthConn_Sec_DNS_IP1", "9"},
            {"E_EthConn_Sec_DNS_IP2", "9"},         {"E_EthConn_Sec_DNS_IP3", "9"}, {"E_EthConn_Sec_DNS_IP4", "0x9"},
            {"E_CANopen_IDDevice", "42"},           {"E_CANopen_NetOpe_Delay", "3"}, {"E_CANopen_SDO_Timeout", "500"},
            {"E_Ethernet_IP1", "10"},               {"E_Ethernet_IP2", "0"},        {"E_Ethernet_IP3", " 1"},
            {"E_Ethernet_IP4", "20"},               {"E_Ethernet_SM3", "0"},        {"E_Ethernet_GAT1", "10"},
            {"E_Ethernet_GAT4", "254"}};
        // Some values differ in text from the hand-written file but not in number: "0x9" against 9
        // and " 1" against 1.
        for (const auto &[control, text] : typed) f.Edit(control)->setText(text);
        for (QCheckBox *c : {f.dialog.CB_EthConn_Enable_DNS, f.dialog.CB_CANopen_SetOpe, f.dialog.CB_CANopen_NetOpe,
                             f.dialog.CB_Ethernet_En_GAT})
            c->click();
        f.dialog.CB_CANopen_Baudrate->setCurrentIndex(7);
        f.dialog.Btn_OKClick();
        QCOMPARE(f.boxes.messages, QStringList());

        QTemporaryDir hand;
        // The hand-written file spells out the defaults that were not typed (mask 255,255,0,0 and
        // gateway octets 2 and 3 as 168 and 0) and lists the elements in another order.
        QVERIFY(Write_Bytes(QDir(hand.path()).filePath("ParGen.xml"),
                            ParGen_With("<Ethernet_EN_GAT>1</Ethernet_EN_GAT><CANopen_BAUDRATE>7</CANopen_BAUDRATE>"
                                        "<Eth_Conn_Device_Name>gateway-7</Eth_Conn_Device_Name>"
                                        "<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>"
                                        "<Eth_Conn_Primary_DNS1>1</Eth_Conn_Primary_DNS1><Eth_Conn_Primary_DNS2>1</Eth_Conn_Primary_DNS2>"
                                        "<Eth_Conn_Primary_DNS3>1</Eth_Conn_Primary_DNS3><Eth_Conn_Primary_DNS4>1</Eth_Conn_Primary_DNS4>"
                                        "<Eth_Conn_Secondary_DNS1>9</Eth_Conn_Secondary_DNS1><Eth_Conn_Secondary_DNS2>9</Eth_Conn_Secondary_DNS2>"
                                        "<Eth_Conn_Secondary_DNS3>9</Eth_Conn_Secondary_DNS3><Eth_Conn_Secondary_DNS4>9</Eth_Conn_Secondary_DNS4>"
                                        "<CANopen_IDDev>42</CANopen_IDDev><CANopen_Set_Operational>1</CANopen_Set_Operational>"
                                        "<CANopen_Network_Start>1</CANopen_Network_Start><CANopen_Delay>3</CANopen_Delay>"
                                        "<CANopen_SDO_TimeOut>500</CANopen_SDO_TimeOut>"
                                        "<Ethernet_IP1>10</Ethernet_IP1><Ethernet_IP2>0</Ethernet_IP2><Ethernet_IP3>1</Ethernet_IP3>"
                                        "<Ethernet_IP4>20</Ethernet_IP4><Ethernet_SM1>255</Ethernet_SM1><Ethernet_SM2>255</Ethernet_SM2>"
                                        "<Ethernet_SM3>0</Ethernet_SM3><Ethernet_SM4>0</Ethernet_SM4><Ethernet_GAT1>10</Ethernet_GAT1>"
                                        "<Ethernet_GAT2>168</Ethernet_GAT2><Ethernet_GAT3>0</Ethernet_GAT3><Ethernet_GAT4>254</Ethernet_GAT4>")));
        QByteArray banks[2];
        const QString folders[2] = {f.dir.path(), hand.path()};
        for (int i = 0; i < 2; ++i) {
            // Each folder is built with the command-line build-images, which must exit with 0; its
            // bin/bank1.bin is then read.
            const Cli_Result r = Run_Cli({"build-images", folders[i]});
            QVERIFY2(r.code == 0, qPrintable(r.err));
            banks[i] = Read_Bytes(QDir(folders[i]).filePath("bin/bank1.bin"));
        }
        QCOMPARE(banks[0].size(), 2048);
        // Bank 1 is 2048 bytes and identical for both files, compared as spaced hex so that a
        // difference shows its byte.
        QCOMPARE(banks[0].toHex(' '), banks[1].toHex(' '));
        // The name typed in the dialog appears at byte 1300, followed by a zero byte.
        QCOMPARE(banks[0].mid(1300, 10), QByteArray("gateway-7\0", 10)); // the typed values did reach it
    }
};

// QTEST_MAIN is used because the dialog and main window are widgets.
QTEST_MAIN(TestParGenDialog)
#include "tst_pargen_dialog.moc"
