// The EtherCAT master dialog driven offscreen: scripted file dialogs and
// questions, the device choice, the list operations, the check and the save.
#include "FileBytes.h"
#include "ScriptedDialogs.h"
#include "app/Configurations.h"
#include "app/ProgramState.h"
#include "app/ui/ProgramWindows.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "common/ProjectLayout.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "ethercat/master/SlaveGrids.h"
#include "ethercat/ui/UEtherCATMaster.h"
#include "ethercat/ui/UEtherCATMaster_SelectDev.h"
#include "lang/ProgramTexts.h"
#include "platform/ui/AdvGrid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace qx;
// Registers Answer with Qt's meta-type system so deleteAsksFirst can use it as a QTest data column
// and QFETCH it.
Q_DECLARE_METATYPE(qx::Answer)

namespace {

// Built from the QX_FIXTURES macro; the trailing slash lets callers append a bare file name such
// as "simple.xml".
const QString Fixtures = QStringLiteral(QX_FIXTURES "/esi/");
// The external ESI corpus; deviceFilter skips itself when the file it needs is not there.
const QString Corpus = QStringLiteral(QX_ESI_CORPUS);

// Types into a grid cell as the user does, through the model.
void Type(TAdv_Grid *grid, int col, int row, const QString &text)
{
    // The grid helpers take 1-based column and row while the model is 0-based. For example, column
    // 7, row 1 becomes index(0, 6).
    QAbstractItemModel *m = grid->model();
    const QModelIndex at = m->index(row - 1, col - 1);
    // A check-box cell takes a check state: "Y" sets Checked and any other text sets Unchecked,
    // matching the "N" that a clear box reads as. Other cells take the text as edit data.
    if (m->flags(at) & Qt::ItemIsUserCheckable)
        QVERIFY(m->setData(at, text == "Y" ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    else QVERIFY(m->setData(at, text));
}

// A project made active, the dialog on it, and the scripted boxes.
struct Fixture {
    // Members are built in order, so the temporary project exists before the dialog. They are
    // destroyed in reverse, so the dialog goes first, then the scripted boxes, then the directory.
    QTemporaryDir project;
    // Supplies the file names and answers the dialog asks for, and records the messages, icons and
    // questions it shows.
    test::Scripted_Dialogs boxes;
    std::unique_ptr<TFEtherCATMaster> dialog;
    Fixture()
    {
        // Set before the dialog is made and shown, so that FormShow works on the temporary
        // project. Each FormShow starts again from the stored file, as cancelKeepsTheFile checks.
        Program().Project_Folder = project.path();
        dialog = std::make_unique<TFEtherCATMaster>();
        dialog->FormShow();
    }
    // Clears the global project folder so it does not point at the directory that is removed with
    // the fixture.
    ~Fixture() { Program().Project_Folder.clear(); }
    TFEtherCATMaster &d() { return *dialog; }

    // Add through the file dialog; choose runs once the device choice is up.
    void Add(const QString &file, std::function<void(TFEtherCATMaster_SelectDev &)> choose = {})
    {
        // The queued name is what the scripted file dialog returns; an empty name makes it act as
        // cancelled.
        boxes.fileNames.enqueue(file);
        // Queued before the call because Add_EtherCAT_Slave blocks in the modal device choice. The
        // zero timer fires from that choice's event loop, and `choose` reads dialog->SelectDev
        // only then.
        if (choose)
            QTimer::singleShot(0, dialog.get(), [this, choose] { choose(*dialog->SelectDev); });
        dialog->Add_EtherCAT_Slave();
    }
    QStringList Names() const
    {
        QStringList names;
        // Mnemonics in DevList order, so joining them shows the slave order, e.g. "ABC".
        for (const auto &s : dialog->DevList) names << s->Mnemonic;
        return names;
    }
    // Three slaves of simple.xml named A, B, C, the middle one selected.
    void Three_Slaves()
    {
        // Each Add appends the new slave as the last row, so after the n-th add it sits at row n
        // and gets letter 'A' + n - 1. For example, row 2 gets "B".
        for (int row = 1; row <= 3; ++row) {
            Add(Fixtures + "simple.xml");
            Type(dialog->EtherCAT_Devices, slave_col::Mnemonic, row, QString(QChar(u'A' + row - 1)));
        }
        dialog->Select_Row(2);
    }
};

} // namespace

class TestMasterDialog : public QObject {
    Q_OBJECT
private slots:
    void layoutAndTexts()
    {
        Fixture f;
        QCOMPARE(f.d().size(), QSize(1150, 660));
        QCOMPARE(f.d().windowTitle(), Txt(5300));
        QCOMPARE(f.d().PC_Main->currentWidget(), f.d().TS_Process_Data);
        // isVisibleTo checks visibility relative to the dialog itself, which still works
        // offscreen.
        QVERIFY(!f.d().Btn_Delete_Row->isVisibleTo(&f.d()));
        // Header hints on columns 1 and up from each grid's hint list.
        QCOMPARE(f.d().EtherCAT_Devices->Header_Hint(6), Txt(5340));
        QCOMPARE(f.d().ACG_EtherCATM_COE_Object->Header_Hint(16), Txt(5404));
        // No slave: one empty slave row, an empty CoE row with its check boxes clear.
        QCOMPARE(f.d().EtherCAT_Devices->Row_Count(), 2);
        QCOMPARE(f.d().ACG_EtherCATM_COE_Object->Row_Count(), 2);
        QCOMPARE(f.d().ACG_EtherCATM_COE_Object->Model().Cell(coe_col::On_Timer, 1), QString("N"));
        // Tab 0 of the process data tabs stays hidden while there is no slave.
        QVERIFY(!f.d().PC_Process_Data->isTabVisible(0));
        // Stays disabled without a slave that has slots; it is enabled for modular.xml in
        // slotsAndMappingHooks.
        QVERIFY(!f.d().Btn_Slots_Config->isEnabled());
    }

    void addSingleAndMultiDeviceFiles()
    {
        Fixture f;
        // A cancelled file dialog adds no slave and shows no message, as the empty message list at
        // the end checks.
        f.Add(QString()); // file dialog cancelled
        f.Add(Fixtures + "simple.xml");
        QCOMPARE(f.d().DevList.size(), std::size_t(1));
        QCOMPARE(f.d().PC_Process_Data->currentWidget(), f.d().TS_PD_Input);
        // Adding copies the ESI file into the project's ESI folder.
        QVERIFY(QFile::exists(ESI_Files_Path(f.project.path()) + "simple.xml"));
        QCOMPARE(f.d().EtherCAT_Devices->Cell(2, 1), QString("Simple"));
        // The input grid has one row per entry that GetPDInputEntryNum(true) counts, plus the
        // extra row.
        QCOMPARE(f.d().ACG_EtherCATM_PD_Input->Row_Count() - 1, f.d().DevList[0]->GetPDInputEntryNum(true));
        QCOMPARE(f.d().ACG_EtherCATM_COE_Object->Row_Count() - 1, int(f.d().DevList[0]->COE_Objects_List.size()));

        // Two devices: cancelling the choice adds nothing, OK takes the current row.
        f.Add(Fixtures + "modular.xml", [](TFEtherCATMaster_SelectDev &s) {
            // 3 rows means the two devices of modular.xml plus the extra row.
            QCOMPARE(s.ACG_Devices->Row_Count(), 3);
            s.reject();
        });
        QCOMPARE(f.d().DevList.size(), std::size_t(1));
        f.Add(Fixtures + "modular.xml", [](TFEtherCATMaster_SelectDev &s) {
            // Column 1, row 2 is the second device, so the added slave takes DeviceIndex 1, its
            // 0-based place in the file.
            s.ACG_Devices->Set_Current_Cell(1, 2);
            s.accept();
        });
        QCOMPARE(f.d().DevList.size(), std::size_t(2));
        QCOMPARE(f.d().DevList[1]->DeviceIndex, 1);
        // The newly added slave becomes the selected row.
        QCOMPARE(f.d().Selected_Row(), 2);
        QVERIFY(f.boxes.messages.isEmpty());
    }

    // The filter narrows the rows; OK takes the device of the current row by
    // its place in the file.
    void deviceFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("device"); // the name taken; empty: nothing added
        QTest::newRow("name, any case") << "el1008" << "EL1008";
        // The filter also matches the product code text, including its "#x" prefix.
        QTest::newRow("product code") << "#x03f03052" << "EL1008";
        QTest::newRow("no match") << "no such device" << "";
    }
    void deviceFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, device);
        const QString file = Corpus + "/DiamondLightSource_ethercat/Beckhoff EL1xxx.xml";
        if (!QFileInfo::exists(file)) QSKIP("ESI corpus not available");
        Fixture f;
        int shown = 0;
        f.Add(file, [&](TFEtherCATMaster_SelectDev &s) {
            s.E_Filter->setText(filter);
            // Counts the visible device rows while the choice is still open, since accept() closes
            // it.
            for (int r = 0; r < s.ACG_Devices->Row_Count() - 1; ++r) shown += s.ACG_Devices->isRowHidden(r) ? 0 : 1;
            s.accept();
        });
        if (device.isEmpty()) {
            QCOMPARE(shown, 0);
            // With every row filtered out, accept adds no slave.
            QVERIFY(f.d().DevList.empty());
            return;
        }
        QVERIFY(shown >= 1);
        QCOMPARE(f.d().DevList.size(), std::size_t(1));
        QVERIFY(f.d().DevList[0]->Device()->Name.startsWith(device));
    }

    // This test needs no corpus and no scripted choice: simple.xml holds a single device, and the
    // reference is all that changes.
    void missingInfoReferenceShows5420()
    {
        Fixture f;
        QTemporaryDir source;
        QByteArray x = test::File_Bytes(Fixtures + "simple.xml");
        // Puts a reference to a file that does not exist in front of the Vendor element.
        x.replace("<Vendor>", "<InfoReference>gone.xml</InfoReference><Vendor>");
        // Written to its own temporary directory so that no gone.xml sits beside it.
        QFile out(source.filePath("ref.xml"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(x);
        out.close();
        f.Add(out.fileName());
        QVERIFY(f.d().DevList.empty());
        QCOMPARE(f.boxes.messages.size(), 1);
        // The message begins with text 5420 and may carry more after it, so only the start is
        // compared.
        QVERIFY(f.boxes.messages[0].startsWith(Txt(5420)));
        QCOMPARE(f.boxes.icons[0], Msg_Icon::Error);
    }

    void moveUpAndDown_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("selected");
        QTest::newRow("middle up") << 2 << true << "BAC" << 1;
        QTest::newRow("middle down") << 2 << false << "ACB" << 3;
        // At the ends, a move does nothing: the order and the selected row stay as they were.
        QTest::newRow("first up") << 1 << true << "ABC" << 1;
        QTest::newRow("last down") << 3 << false << "ABC" << 3;
    }
    void moveUpAndDown()
    {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(QString, order);
        QFETCH(int, selected);
        Fixture f;
        f.Three_Slaves();
        f.d().Select_Row(row);
        // Worked case "middle up": B at row 2 moves to row 1, the order becomes BAC and row 1 is
        // selected.
        up ? f.d().EtherCAT_Slave_Move_Up() : f.d().EtherCAT_Slave_Move_Down();
        QCOMPARE(f.Names().join(QString()), order);
        QCOMPARE(f.d().Selected_Row(), selected);
        // Column 7 shows the typed mnemonics, so this checks that the grid was refilled in the new
        // order, not only DevList.
        for (int r = 1; r <= 3; ++r) QCOMPARE(f.d().EtherCAT_Devices->Cell(7, r), QString(order[r - 1]));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("left");
        // No and Cancel both leave all three slaves.
        QTest::newRow("No") << Answer::No << "ABC";
        QTest::newRow("Cancel") << Answer::Cancel << "ABC";
        QTest::newRow("Yes") << Answer::Yes << "AC";
    }
    void deleteAsksFirst()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, left);
        Fixture f;
        f.Three_Slaves();
        // The queued answer replies to the one question. Only Yes removes the selected slave B at
        // row 2.
        f.boxes.choices.enqueue(answer);
        f.d().Remove_EtherCAT_Slave();
        QCOMPARE(f.boxes.questions, QStringList{Txt(5421)});
        QCOMPARE(f.Names().join(QString()), left);
        QCOMPARE(f.d().EtherCAT_Devices->Row_Count() - 1, left.size());
        // The ESI copy stays on disk after a delete; A and C were added from the same file.
        QVERIFY(QFile::exists(ESI_Files_Path(f.project.path()) + "simple.xml"));
    }

    // Edits typed into the grids reach the slaves when the user moves on.
    void editsGoBackIntoTheSlaves()
    {
        Fixture f;
        f.Three_Slaves();
        // The lower grids now show slave A.
        f.d().Select_Row(1);
        // The device grid lists every slave, so row 3 edits slave C directly.
        Type(f.d().EtherCAT_Devices, slave_col::Node_Address, 3, "7");
        // PD input row 2 is the second entry, which ends up at Entry_List[1].
        Type(f.d().ACG_EtherCATM_PD_Input, pd_col::Position, 2, "12");
        Type(f.d().ACG_EtherCATM_COE_Object, coe_col::Enable, 1, "Y");
        Type(f.d().ACG_EtherCATM_COE_Object, coe_col::Mnemonic, 1, "m");
        // Changing the selection stores A's grid edits into A and then loads B. B's Position cell
        // is therefore empty and A's edit is not shown on it.
        f.d().Select_Row(2); // the lower grids now show slave 2
        QCOMPARE(f.d().ACG_EtherCATM_PD_Input->Cell(pd_col::Position, 2), QString());
        // Flushes the device grid, which holds C's node address.
        f.d().Save_Grids();
        const TESI_File &first = *f.d().DevList[0];
        QCOMPARE(f.d().DevList[2]->NodeAddress, QString("7"));
        QCOMPARE(first.PD_In_List[0].Entry_List[1].Position, QString("12"));
        QVERIFY(first.COE_Objects_List[0].Enable);
        QCOMPARE(first.COE_Objects_List[0].Mnemonic, QString("m"));
        // B's CoE object keeps its own state; A's edit did not reach it.
        QVERIFY(!f.d().DevList[1]->COE_Objects_List[0].Enable);
    }

    // A disabled slave with empty places passes; enabled, the check stops at
    // its first input; with the places filled OK writes the file.
    void okChecksThenWrites()
    {
        Fixture f;
        f.Add(Fixtures + "simple.xml");
        // A disabled slave passes the check even with empty Positions.
        Type(f.d().EtherCAT_Devices, slave_col::Enable, 1, "N");
        QVERIFY(f.d().Btn_OKClick());
        TDevList stored;
        // Reads the written configuration back from the project.
        QVERIFY(Load_Configuration(f.project.path(), stored));
        QCOMPARE(stored.size(), std::size_t(1));
        QVERIFY(!stored[0]->Enable);

        // Reopens the dialog from the stored file, with the slave still disabled.
        f.d().FormShow();
        Type(f.d().EtherCAT_Devices, slave_col::Enable, 1, "Y");
        Type(f.d().EtherCAT_Devices, slave_col::Node_Address, 1, "1001");
        QVERIFY(!f.d().Btn_OKClick());
        // Once the slave is enabled, the check stops at the first empty input Position and names
        // the grid row, the field and the allowed range 0 to 1999.
        QCOMPARE(f.boxes.messages.last(), QString("EtherCAT Master Devices List Row 1. Process Data Input Row 1. "
                                                  "Position Error!!! Position must be between 0 and 1999"));
        for (TAdv_Grid *g : {f.d().ACG_EtherCATM_PD_Input, f.d().ACG_EtherCATM_PD_Output}) {
            f.d().PC_Process_Data->setCurrentWidget(g->parentWidget());
            for (int r = 1; r < g->Row_Count(); ++r) {
                // Positions 1, 2, ... are each within 0..1999 and distinct within the grid.
                Type(g, pd_col::Position, r, QString::number(r));
                Type(g, pd_col::Start_Bit, r, "8"); // one too many
            }
        }
        QVERIFY(!f.d().Btn_OKClick());
        // With the Positions filled, the check moves on to the Start Bit.
        QVERIFY(f.boxes.messages.last().contains("Start Bit Error"));
        for (TAdv_Grid *g : {f.d().ACG_EtherCATM_PD_Input, f.d().ACG_EtherCATM_PD_Output})
            for (int r = 1; r < g->Row_Count(); ++r) Type(g, pd_col::Start_Bit, r, "0");
        QVERIFY(f.d().Btn_OKClick());
        stored.clear();
        QVERIFY(Load_Configuration(f.project.path(), stored));
        QVERIFY(stored[0]->Enable);
        QCOMPARE(stored[0]->NodeAddress, QString("1001"));
        // The first output entry got Position "1" from r = 1.
        QCOMPARE(stored[0]->PD_Out_List[0].Entry_List[0].Position, QString("1"));
    }

    void cancelKeepsTheFile()
    {
        Fixture f;
        f.Add(Fixtures + "simple.xml");
        // Disabled so that OK writes without any Positions filled.
        Type(f.d().EtherCAT_Devices, slave_col::Enable, 1, "N");
        QVERIFY(f.d().Btn_OKClick());
        // The bytes of the file as saved, for comparison after the cancel.
        const QByteArray saved = test::File_Bytes(EtherCAT_Master_Path(f.project.path()));
        f.d().FormShow();
        f.Add(Fixtures + "simple.xml");
        Type(f.d().EtherCAT_Devices, slave_col::Mnemonic, 1, "changed");
        // Rejecting discards the second slave and the rename without writing.
        f.d().reject();
        QCOMPARE(test::File_Bytes(EtherCAT_Master_Path(f.project.path())), saved);
        f.d().FormShow(); // each opening starts from the file
        QCOMPARE(f.d().DevList.size(), std::size_t(1));
        // Only the saved slave, with its empty mnemonic, is read back.
        QCOMPARE(f.d().DevList[0]->Mnemonic, QString());
    }

    // PDO Map and Slots Config need a slave (and slots); they hand it to the
    // hooks and show the slave anew when a hook changed it.
    void slotsAndMappingHooks()
    {
        Fixture f;
        int calls = 0;
        // One lambda serves both hooks. Clearing the CoE list and returning true lets the test see
        // whether the dialog shows the slave anew.
        f.d().On_PDO_Map = f.d().On_Slots_Config = [&](QWidget *, TESI_File &slave) {
            ++calls;
            slave.COE_Objects_List.clear();
            return true;
        };
        f.d().PDO_Mapping_Config();
        f.d().Slots_Config();
        // Without a slave, both actions show text 5423 and call no hook.
        QCOMPARE(f.boxes.messages, QStringList(2, Txt(5423)));
        f.Add(Fixtures + "simple.xml");
        f.d().Slots_Config();
        // simple.xml has no slots, so Slots Config shows text 5422 and still calls no hook.
        QCOMPARE(f.boxes.messages.last(), Txt(5422));
        QCOMPARE(calls, 0);
        f.d().PDO_Mapping_Config();
        QCOMPARE(calls, 1);
        // The hook cleared the CoE list, and the redisplay leaves only the empty row.
        QCOMPARE(f.d().ACG_EtherCATM_COE_Object->Row_Count(), 2); // the empty row

        f.Add(Fixtures + "modular.xml", [](TFEtherCATMaster_SelectDev &s) { s.accept(); });
        QVERIFY(f.d().Btn_Slots_Config->isEnabled());
        // A double-click on row 2 hands the modular slave to a hook, which is the second call.
        f.d().EtherCAT_Devices->On_Double_Click(2, 2);
        QCOMPARE(calls, 2);
    }

    // An entry whose ESI copy is gone is named when the dialog opens, and the
    // next OK writes the file without it.
    void leftOutEntryIsNamed()
    {
        Fixture f;
        f.Add(Fixtures + "simple.xml");
        f.Add(Fixtures + "modular.xml", [](TFEtherCATMaster_SelectDev &s) { s.accept(); });
        // Both slaves are disabled so OK passes without Positions.
        for (int row : {1, 2}) Type(f.d().EtherCAT_Devices, slave_col::Enable, row, "N");
        QVERIFY(f.d().Btn_OKClick());
        // Removes the ESI copy that the first stored entry refers to.
        QVERIFY(QFile::remove(ESI_Files_Path(f.project.path()) + "simple.xml"));
        f.d().FormShow();
        // Only the modular entry loads, and a warning names slave 1.
        QCOMPARE(f.d().DevList.size(), std::size_t(1));
        QCOMPARE(f.boxes.icons.last(), Msg_Icon::Warning);
        QVERIFY2(f.boxes.messages.last().contains("slave 1 left out"), qPrintable(f.boxes.messages.last()));
        QVERIFY(f.d().Btn_OKClick());
        TDevList stored;
        QVERIFY(Load_Configuration(f.project.path(), stored));
        QCOMPARE(stored.size(), std::size_t(1));
    }

    // Step 3 of the main window opens the dialog on the active configuration.
    void stepThreeOpensTheDialog()
    {
        // Its own directory, since the main window sets up the program's folders from it.
        QTemporaryDir dir;
        test::Scripted_Dialogs boxes;
        TFQuorvixFirmWare main(dir.path());
        TProgram_Windows windows(main);
        // Creates a project named "Line" under the projects folder so that it can be activated.
        QVERIFY(QDir(Program().Projects_Folder).mkpath("Line"));
        Activate_Configuration(Program(), "Line");
        bool shown = false;
        // Fires inside the modal run of the dialog opened by the click. It records whether the
        // dialog is shown, then rejects it so that click() returns.
        QTimer::singleShot(0, &windows.EtherCAT_Master, [&] {
            shown = windows.EtherCAT_Master.isVisible();
            windows.EtherCAT_Master.reject();
        });
        main.Btn_EtherCAT_Set_Access->click();
        QVERIFY(shown);
        // Opening the dialog creates the ESI folder of the active project.
        QVERIFY(QDir(ESI_Files_Path(Program().Project_Folder)).exists());
        QVERIFY(boxes.messages.isEmpty());
        main.close();
        // Resets the global project folder, which Activate_Configuration set to the project under
        // the temporary directory.
        Program().Project_Folder.clear();
    }
};

QTEST_MAIN(TestMasterDialog)
#include "tst_master_dialog.moc"
