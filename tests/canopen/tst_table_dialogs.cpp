// The three CANopen table dialogs, driven as a user would: show, edit the
// grids, use the row buttons, OK or Cancel, and read what reached the file.
#include "app/Configurations.h"
#include "app/ProgramState.h"
#include "app/ui/ProgramWindows.h"
#include "app/ui/UQuorvixFirmWare.h"
#include "canopen/TableFile.h"
#include "canopen/ui/USet_PDO_Access.h"
#include "canopen/ui/USet_SDO_Client_Access.h"
#include "canopen/ui/USet_SDO_Server_Access.h"
#include "image/USaveBincc.h"
#include "lang/ProgramTexts.h"
#include "table/RowClipboard.h"
#include "ScriptedDialogs.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace qx;

namespace {

// Selects the dialog in data-driven tests; passed through test columns as int.
enum Kind { PDO, SDO_Client, SDO_Server };

// The default branch gives the SDO server dialog for SDO_Server and for any other value.
std::unique_ptr<TTable_Dialog> Make_Dialog(int kind)
{
    switch (kind) {
    case PDO: return std::make_unique<TFSet_PDO_Access>();
    case SDO_Client: return std::make_unique<TFSet_SDO_Client_Access>();
    default: return std::make_unique<TFSet_SDO_Server_Access>();
    }
}

// A configuration folder made active for the dialogs, and the scripted boxes.
struct Fixture {
    // Points the global Program() state at the temporary folder so the dialogs read and write
    // their table files there. It also resets the settings and empties the shared row clipboard,
    // so a copy from an earlier test cannot reach this one.
    Fixture()
    {
        Program().Project_Folder = dir.path();
        Program().Files = Project_Files_For(dir.path());
        Program().Settings = TProgram_Settings{};
        Row_Clipboard().clear();
    }
    // Clears the folder and file paths so no later test finds Program() pointing into the removed
    // temporary folder.
    ~Fixture()
    {
        Program().Project_Folder.clear();
        Program().Files = TProject_Files{};
    }
    // The file name comes from the dialog's table definition and is joined to the temporary
    // folder.
    QString Path(const TTable_Dialog &d) const { return QDir(dir.path()).filePath(d.Def().File); }
    QByteArray Read(const TTable_Dialog &d) const
    {
        QFile f(Path(d));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Lets a test place a file before the dialog is shown, to exercise loading.
    void Write(const TTable_Dialog &d, const QByteArray &content) const
    {
        QFile f(Path(d));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The saved rows of both sections, each "a|b|c".
    std::array<QStringList, 2> Saved(const TTable_Dialog &d) const
    {
        canopen::TTable_File_Content content;
        QString error;
        if (!canopen::Read_Table_File(d.Def(), Path(d), content, &error)) qWarning() << error;
        std::array<QStringList, 2> out;
        for (int s = 0; s < 2; ++s)
            for (const QStringList &r : content.Sections[s]) out[s] << r.join('|');
        return out;
    }

    QTemporaryDir dir;
    test::Scripted_Dialogs boxes;
};

// Page 0 holds sga and page 1 holds sgb; the tests use the same numbers for pages and sections.
TAdv_Grid &Grid(TTable_Dialog &d, int section) { return section == 0 ? *d.sga : *d.sgb; }

// Rows written "a|b|c", from row 1 (or from first).
void Put_Rows(TAdv_Grid &g, const QStringList &rows, int first = 1)
{
    // Row 0 is the header row, so data rows start at 1; each '|' field fills the next data cell of
    // the row.
    for (int i = 0; i < rows.size(); ++i) g.Model().Set_Row(first + i, rows[i].split('|'));
}

QStringList Rows(const TAdv_Grid &g, int from, int to)
{
    QStringList out;
    // Both bounds are inclusive; Rows(g, 2, 3) gives two rows.
    for (int r = from; r <= to; ++r) out << g.Model().Row(r).join('|');
    return out;
}

// Switching the tab changes which grid the row buttons act on, as the copy-flag tests show.
void Select_Page(TTable_Dialog &d, int page) { d.PageControl1->setCurrentIndex(page); }

// A full table: keys 1..n in column 1, the row number again in column 2.
void Fill_Keys(TAdv_Grid &g)
{
    // Row_Count includes the header row, so a 30-row PDO grid of 31 rows gets keys 1..30 with
    // "v1".."v30" in column 2.
    for (int r = 1; r < g.Row_Count(); ++r) g.Model().Set_Row(r, {QString::number(r), QString("v%1").arg(r)});
}

// A row that passes every check of its section, with its key.
QString Valid_Row(int kind, int section, const QString &key)
{
    switch (kind) {
    case PDO: return section == 0 ? key + "|1|0||||||||0|" : key + "|1|0||||||||0||";
    case SDO_Client: return section == 0 ? key + "|0x1000|0|1|1|0||||" : key + "|0x1000|0|1|0||0||||";
    default: return key + "|0|1|0||||";
    }
}
// Server indexes must lie in 0x2000..0x5FFF, while the other dialogs accept "1" as their first
// field.
QString First_Key(int kind) { return kind == SDO_Server ? "0x2000" : "1"; }

} // namespace

class TestTableDialogs : public QObject {
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("lastTitle"); // of sgb
        QTest::addColumn<QString>("hint");      // sgb column 4
        QTest::newRow("PDO") << int(PDO) << "Set PDO Access" << QStringList{"Receive PDO", "Transmit PDO"}
                             << "Mnemonic" << "Insert the position of array where place in byte 2 of CANopen PDO frame";
        QTest::newRow("SDO client") << int(SDO_Client) << "Set SDO Client Access" << QStringList{"SDO Read", "SDO Write"}
                                    << "Mnemonic" << "Insert the Number of Bytes of SDO Request, 1 or 2 or 4 bytes";
        QTest::newRow("SDO server") << int(SDO_Server) << "Set SDO Server Access"
                                    << QStringList{"SDO in Read", "SDO in Write"} << "Mnemonic"
                                    << "Insert the position of array where write the byte 1 of CANopen SDO Request";
    }
    void texts()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QStringList, pages);
        QFETCH(QString, lastTitle);
        QFETCH(QString, hint);
        Fixture f;
        auto d = Make_Dialog(kind);
        // The window title and the description label both show the dialog's caption.
        QCOMPARE(d->windowTitle(), caption);
        QCOMPARE(d->findChild<QLabel *>("L_SW_Desc")->text(), caption);
        QCOMPARE(d->findChild<QLabel *>("L_SW_Code")->text(), QString("QX4K90"));
        QCOMPARE((QStringList{d->PageControl1->tabText(0), d->PageControl1->tabText(1)}), pages);
        QStringList captions, hints;
        // Each of the six buttons must carry some tooltip; only the captions are compared exactly.
        for (QPushButton *b : {d->Btn_OK, d->Btn_Cancel, d->Btn_DelRow, d->Btn_InsRow, d->Btn_CopyRow, d->Btn_PasteRow}) {
            captions << b->text();
            QVERIFY(!b->toolTip().isEmpty());
        }
        QCOMPARE(captions, (QStringList{"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"}));
        // Cell takes column then row, so (0, 0) is the top-left header cell.
        QCOMPARE(d->sga->Cell(0, 0), QString("N"));
        QCOMPARE(d->sgb->Cell(d->sgb->Col_Count() - 1, 0), lastTitle);
        // The header shows the hint of the grid under the mouse; row numbers and data cells show none.
        QCOMPARE(d->sgb->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), hint);
        QVERIFY(!d->sgb->model()->headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
        QVERIFY(!d->sgb->model()->index(0, 3).data(Qt::ToolTipRole).isValid());
        QCOMPARE(d->sgb->Header_Hint(4), hint);
    }

    void namedHintListsAndCopyFlags()
    {
        Fixture f;
        TFSet_SDO_Server_Access server;
        // The hint lists are filled from numbered program texts; the test checks list sizes and a
        // few entries against Txt.
        QCOMPARE(server.Hint_SDO_Client_Write.size(), 8);
        QCOMPARE(server.Hint_SDO_Client_Write[3], Txt(2845));
        QCOMPARE(server.Hint_SDO_Client_Read[0], Txt(2834));
        QCOMPARE(server.TS_SDO_Write->objectName(), QString("TS_SDO_Write"));
        TFSet_PDO_Access pdo;
        QCOMPARE(pdo.Hint_PDO_Transmit.size(), 13);
        QCOMPARE(pdo.Hint_PDO_Receive.last(), Txt(2654));
        // FormShow runs before the copy so the grids are prepared, without showing the window.
        pdo.FormShow();
        pdo.sga->Set_Current_Cell(1, 1);
        pdo.Btn_CopyRowClick();
        // Copying on the first page sets the receive flag and clears the transmit flag; copying on
        // the second page does the reverse.
        QVERIFY(pdo.Do_Copy_Receive_PDO && !pdo.Do_Copy_Transmit_PDO);
        Select_Page(pdo, 1);
        pdo.Btn_CopyRowClick();
        QVERIFY(!pdo.Do_Copy_Receive_PDO && pdo.Do_Copy_Transmit_PDO);
    }

    // Each dialog's checks in their order, the first failure only, with its exact text.
    void checks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("sga");
        QTest::addColumn<QStringList>("sgb");
        QTest::addColumn<QString>("message"); // empty: OK saves
        const QStringList none;
        // PDO receive: COB-ID|Dimension|B1..B8|TimeOut|Mnemonic
        QTest::newRow("receive: all at their limits") << int(PDO) << QStringList{"0x7FF|8|0|1|2|3|4|5|6|7|65535|m"}
                                                      << none << "";
        QTest::newRow("receive: TimeOut 65536")
            << int(PDO) << QStringList{"0x7FF|8|0|1|2|3|4|5|6|7|65536|"} << none
            << "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535";
        QTest::newRow("receive: COB-ID 0x800 in row 2")
            << int(PDO) << QStringList{"0|1|0||||||||0", "0x800|1|0||||||||0"} << none
            << "Error row 2!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF";
        // With Dimension 2 only Address B1 and B2 are checked, so 5000 and "x" in B3 and B4 pass.
        QTest::newRow("receive: addresses past the Dimension are not checked")
            << int(PDO) << QStringList{"1|2|10|11|5000|x|||||0"} << none << "";
        QTest::newRow("receive: Add B1 1500")
            << int(PDO) << QStringList{"1|1|1500||||||||0"} << none
            << "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 1499";
        // Dimension 3 brings B3 into the check, and -1 is below its range.
        QTest::newRow("receive: Add B3 of Dimension 3")
            << int(PDO) << QStringList{"1|3|0|1|-1|||||||0"} << none
            << "Error row 1!! [Receive PDO] Address Byte3 must be between 0 and 1499";
        // An empty TimeOut fails with the same range message as an out-of-range number.
        QTest::newRow("receive: empty TimeOut") << int(PDO) << QStringList{"1|1|0||||||||"} << none
                                                << "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535";
        // Every field of this row is bad, and the COB-ID check comes first: 2048 is 0x800.
        QTest::newRow("receive: within a row the first check wins")
            << int(PDO) << QStringList{"2048|9|1500||||||||x"} << none
            << "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF";
        // "7FFh" does not read as a number, so it fails the Dimension range.
        QTest::newRow("receive: Dimension 7FFh is no number") << int(PDO) << QStringList{"1|7FFh|0||||||||0"} << none
                                                              << "Error row 1!! [Receive PDO] Dimension must be between 1 and 8";
        // Both rows are bad, and the error reported is row 1's, not row 2's COB-ID.
        QTest::newRow("receive: the lower row wins") << int(PDO) << QStringList{"1|0|0||||||||0", "2048|1|0||||||||0"}
                                                     << none << "Error row 1!! [Receive PDO] Dimension must be between 1 and 8";
        // A key made only of blanks ends the table, so the junk rows after it are never checked.
        QTest::newRow("receive: a blank key ends the table")
            << int(PDO) << QStringList{"1|1|0||||||||0", " \t|junk", "2048|x"} << none << "";
        // PDO transmit: COB-ID|Dimension|B1..B8|Send Time|On Change|Mnemonic
        QTest::newRow("transmit: passes") << int(PDO) << none << QStringList{"$7ff|1|1499||||||||100000000|Y|"} << "";
        QTest::newRow("transmit: empty Send Time")
            << int(PDO) << none << QStringList{"1|1|0||||||||||"}
            << "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000";
        QTest::newRow("transmit: Add B2")
            << int(PDO) << none << QStringList{"1|2|0|1500|||||||0||"}
            << "Error row 1!! [Transmit PDO] Address Byte2 must be between 0 and 1499";
        // The second grid's row is also bad, but the first grid is checked entirely before it.
        QTest::newRow("transmit: the first grid first")
            << int(PDO) << QStringList{"1|1|0||||||||0", "1|9|0||||||||0"} << QStringList{"2048|1|0||||||||0||"}
            << "Error row 2!! [Receive PDO] Dimension must be between 1 and 8";
        // SDO client read: ID|Index|SubIndex|NByte|Poll|B1..B4|Mnemonic
        QTest::newRow("read: passes") << int(SDO_Client) << QStringList{"5|0x6041|0|2|100|10|11|||"} << none << "";
        QTest::newRow("read: N Byte 3") << int(SDO_Client) << QStringList{"5|0x6041|0|3|100|10|11|||"} << none
                                        << "Error row 1!! [SDO Read] N Byte must be 1 or 2 or 4";
        // A read's Poll Time starts at 1, while a write accepts 0, as the next section shows.
        QTest::newRow("read: Poll Time 0") << int(SDO_Client) << QStringList{"5|0x6041|0|2|0|10|11|||"} << none
                                           << "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000";
        QTest::newRow("read: ID 0") << int(SDO_Client) << QStringList{"0|0x6041|0|1|1|0||||"} << none
                                    << "Error row 1!! [SDO Read] Device ID must be between 1 and 127";
        QTest::newRow("read: ID 128") << int(SDO_Client) << QStringList{"127|0x6041|0|1|1|0||||", "128|0x6041|0|1|1|0||||"}
                                      << none << "Error row 2!! [SDO Read] Device ID must be between 1 and 127";
        QTest::newRow("read: Index 0x0FFF") << int(SDO_Client) << QStringList{"1|0x0FFF|0|1|1|0||||"} << none
                                            << "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF";
        // Index 0xFFFF is still accepted; the error comes from SubIndex 256.
        QTest::newRow("read: Index 0xFFFF, SubIndex 256")
            << int(SDO_Client) << QStringList{"1|0xFFFF|256|1|1|0||||"} << none
            << "Error row 1!! [SDO Read] SubIndex must be between 0x00 and 0xFF";
        QTest::newRow("read: N Byte 1 leaves Add Byte2 unchecked")
            << int(SDO_Client) << QStringList{"1|0x1000|0|1|1|0||||"} << none << "";
        // N Byte 2 brings Address Byte2 into the check, and it is empty in row 2.
        QTest::newRow("read: Add Byte2 of 2 bytes in row 2")
            << int(SDO_Client) << QStringList{"1|0x1000|0|1|1|0||||", "1|0x1000|0|2|1|0||||"} << none
            << "Error row 2!! [SDO Read] Address Byte2 must be between 0 and 1499";
        // SDO client write: ID|Index|SubIndex|NByte|Poll|On Change|B1..B4|Mnemonic
        QTest::newRow("write: Poll Time 0 passes") << int(SDO_Client) << none
                                                   << QStringList{"5|0x6041|0|2|0||10|11|||"} << "";
        QTest::newRow("write: Add Byte4 of 4 bytes")
            << int(SDO_Client) << none << QStringList{"5|0x6041|0|4|0|Y|1|2|3||"}
            << "Error row 1!! [SDO Write] Address Byte4 must be between 0 and 1499";
        QTest::newRow("write: Poll Time past the limit")
            << int(SDO_Client) << none << QStringList{"5|0x6041|0|4|100000001|Y|1|2|3|4|"}
            << "Error row 1!! [SDO Write] Poll Time must be between 0 and 100000000";
        // SDO server: Index|SubIndex|NByte|B1..B4|Mnemonic
        QTest::newRow("server: limits pass")
            << int(SDO_Server) << QStringList{"0x2000|0|1|0||||", "0x5FFF|255|4|1|2|3|1499|"}
            << QStringList{"0x2000|0|2|0|1|||"} << "";
        QTest::newRow("server read: 0x1FFF") << int(SDO_Server) << QStringList{"0x1FFF|0|1|0||||"} << none
                                             << "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF";
        QTest::newRow("server write: 0x6000") << int(SDO_Server) << none << QStringList{"0x6000|0|1|0||||"}
                                              << "Error row 1!! [SDO in Write] Index must be between 0x2000 and 0x5FFF";
        QTest::newRow("server write: Add Byte4 empty")
            << int(SDO_Server) << none << QStringList{"0x2000|0|4|1|2|3||"}
            << "Error row 1!! [SDO in Write] Address Byte4 must be between 0 and 1499";
        QTest::newRow("server read: N Byte 0") << int(SDO_Server) << QStringList{"0x2000|0|0|0||||"} << none
                                               << "Error row 1!! [SDO in Read] N Byte must be 1 or 2 or 4";
    }
    // The dialog is left on page 1 with the cell at column 2, row 3 of sgb current. After a failed
    // check the test can then show that nothing moved. An empty message means OK must save without
    // any box.
    void checks()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, sga);
        QFETCH(QStringList, sgb);
        QFETCH(QString, message);
        Fixture f;
        auto d = Make_Dialog(kind);
        d->show();
        Select_Page(*d, 1);
        d->sgb->Set_Current_Cell(2, 3);
        Put_Rows(*d->sga, sga);
        Put_Rows(*d->sgb, sgb);
        d->Btn_OKClick();
        if (message.isEmpty()) {
            QCOMPARE(f.boxes.messages, QStringList{});
            // A successful OK hides the dialog and writes the table file.
            QVERIFY(!d->isVisible());
            QVERIFY(QFile::exists(f.Path(*d)));
            return;
        }
        QCOMPARE(f.boxes.messages, QStringList{message});
        // A failure shows exactly one box, with the error icon, keeps the dialog open and writes
        // no file.
        QCOMPARE(f.boxes.icons, QList<Msg_Icon>{Msg_Icon::Error});
        QVERIFY(d->isVisible());
        QVERIFY(!QFile::exists(f.Path(*d)));
        // Where the user was stays as it was.
        QCOMPARE(d->PageControl1->currentIndex(), 1);
        QCOMPARE(d->sgb->Current_Row(), 3);
        // startsWith is used because the grid row has more cells than the given text, so its
        // joined form carries extra trailing separators.
        for (int r = 1; r <= sga.size(); ++r) QVERIFY(Rows(*d->sga, r, r)[0].startsWith(sga[r - 1]));
    }

    // Rows below a blank key cell are neither checked nor saved, and gone at the next show.
    void tableEndsAtBlankKey()
    {
        Fixture f;
        TFSet_PDO_Access d;
        d.show();
        // The keys are spelled four ways: "0x181", "0x10", "$7FF" and decimal "385"; Address B1 of
        // row 3 has a leading space.
        const QStringList top{"0x181|2|10|11|||||||1000|a", "0x10|1|0x10||||||||0|", "$7FF|1| 5||||||||0|",
                              "385|1|0||||||||0|"};
        Put_Rows(*d.sga, top);
        // Row 5's key is only spaces, which ends the table. Row 6 holds COB-ID 2048, which would
        // fail the check, yet no message appears because it lies below the end.
        Put_Rows(*d.sga, {"   |1|0||||||||0|", "2048|1|0||||||||0|", "7|1|0||||||||0|", "8|1|0||||||||0|"}, 5);
        d.Btn_OKClick();
        QCOMPARE(f.boxes.messages, QStringList{});
        // Only the four rows above the blank key are saved, exactly as entered.
        QCOMPARE(f.Saved(d)[0], top);
        // As typed: no number is rewritten.
        QVERIFY(f.Read(d).contains(R"(<row COB-ID="0x10" Dimension="1" Address_B1="0x10")"));
        QVERIFY(f.Read(d).contains(R"(Address_B1=" 5")"));
        // FormShow reloads from the file, so rows 5..8 come back with twelve empty cells each.
        d.FormShow();
        QCOMPARE(Rows(*d.sga, 1, 4), top);
        QCOMPARE(Rows(*d.sga, 5, 8), QStringList(4, QString(11, '|')));
    }

    void showStartsFromTheFile()
    {
        Fixture f;
        // This setting is expected to turn on Enter_Jumps in the grid options checked below.
        Program().Settings.Jump_Field_Tables = true;
        TFSet_SDO_Server_Access d;
        d.show();
        Put_Rows(*d.sga, {"0x2000|0|1|0||||"});
        Select_Page(d, 1);
        // Before the Cancel, the test changes the page, a byte-count field and a copy flag, so the
        // reopen can show each is reset.
        d.PROFINET_NByte_IN = 10;
        d.Btn_CopyRowClick();
        d.reject(); // Cancel: nothing written
        QVERIFY(!QFile::exists(f.Path(d)));
        // The file is written while the dialog is hidden; its only row lacks NByte and every
        // address.
        f.Write(d, "<SDO_Server_CANopen><SDO_Write><row Index=\"0x3000\" SubIndex=\"1\"/></SDO_Write>"
                   "</SDO_Server_CANopen>");
        d.show();
        QCOMPARE(d.PageControl1->currentIndex(), 0);
        // Showing again resets both byte counts to 1500 and clears the copy flags. The first grid
        // drops the row that was put in before the Cancel, and the missing attributes load as
        // empty cells.
        QCOMPARE(d.PROFINET_NByte_IN, 1500);
        QCOMPARE(d.PROFINET_NByte_OUT, 1500);
        QVERIFY(!d.Do_Copy_SDO_Read && !d.Do_Copy_SDO_Write);
        QCOMPARE(d.sga->Cell(1, 1), QString());
        QCOMPARE(Rows(*d.sgb, 1, 2), (QStringList{"0x3000|1||||||", "|||||||"}));
        QVERIFY(d.sga->Options().Enter_Jumps);
        QVERIFY(!d.sga->Options().Double_Click_Auto_Size);
        // Enter moves to the next field, as the options say.
        d.sga->setFocus();
        d.sga->Set_Current_Cell(2, 1);
        // Return on column 2 moves the current cell to column 3 in the same row.
        QTest::keyClick(d.sga, Qt::Key_Return);
        QCOMPARE(d.sga->Current_Col(), 3);
    }

    // Copying in one grid clears the other's flag; a copy does not outlive a show.
    void pasteNeedsACopyInThisGridSinceTheShow_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("copy in the first grid, paste in the second") << false;
        QTest::newRow("copy, cancel, reopen, paste") << true;
    }
    void pasteNeedsACopyInThisGridSinceTheShow()
    {
        QFETCH(bool, reopen);
        Fixture f;
        TFSet_SDO_Client_Access d;
        d.show();
        Put_Rows(*d.sga, {"5|0x6041|0|2|100|10|11|||"});
        Put_Rows(*d.sgb, {"6|0x6040|0|2|0|Y|1|2|||"});
        Select_Page(d, 1);
        d.sgb->Set_Current_Cell(1, 1);
        // The copy on page 1 sets the second grid's flag. The copy on page 0 that follows clears
        // it, which is what the case without a reopen relies on.
        d.Btn_CopyRowClick(); // the second grid's flag
        Select_Page(d, 0);
        d.sga->Set_Current_Cell(1, 1);
        d.Btn_CopyRowClick();
        // Reopening resets both flags, so even the grid holding the last copy cannot paste.
        if (reopen) {
            d.reject();
            d.show();
        } else {
            Select_Page(d, 1);
        }
        // Active_Grid is the grid of the current page: sgb without the reopen, sga after it.
        d.Active_Grid().Set_Current_Cell(1, 2);
        d.Btn_PasteRowClick();
        QCOMPARE(f.boxes.messages, QStringList{"Error!!! Copy a valid row before Paste it"});
        // The rejected paste leaves the target cell empty even though the shared row clipboard
        // still holds a row.
        QCOMPARE(d.Active_Grid().Cell(1, 2), QString());
    }

    void copyPasteInOneGrid()
    {
        Fixture f;
        TFSet_PDO_Access d;
        d.show();
        Select_Page(d, 1);
        // Row 2 holds nothing but the "Y" tick of On Change, while row 3 holds a full entry.
        Put_Rows(*d.sgb, {"0x201|1|5||||||||100|Y|first", "|||||||||||Y|", "0x202|1|6||||||||100|N|"});
        // Column 4 is used here only to make row 1 the current row for the copy.
        d.sgb->Set_Current_Cell(4, 1);
        d.Btn_CopyRowClick();
        // A row holding only a tick counts as free: no question.
        d.sgb->Set_Current_Cell(1, 2);
        d.Btn_PasteRowClick();
        QCOMPARE(f.boxes.questions, QStringList{});
        QCOMPARE(Rows(*d.sgb, 2, 2), QStringList{"0x201|1|5||||||||100|Y|first"});
        // A used row asks first; No leaves it.
        d.sgb->Set_Current_Cell(1, 3);
        d.Btn_PasteRowClick();
        QCOMPARE(f.boxes.questions, QStringList{"Row Already used. Do you want to overwrite the values?"});
        QCOMPARE(Rows(*d.sgb, 3, 3), QStringList{"0x202|1|6||||||||100|N|"});
        QCOMPARE(f.boxes.messages, QStringList{});
    }

    void insertOnRow1OfAFullTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        // Grid sizes in data rows: 30 for PDO, 256 for the SDO client and 500 for the SDO server;
        // both grids of a dialog share the size.
        QTest::newRow("PDO") << int(PDO) << 30;
        QTest::newRow("SDO client") << int(SDO_Client) << 256;
        QTest::newRow("SDO server") << int(SDO_Server) << 500;
    }
    void insertOnRow1OfAFullTable()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        Fixture f;
        auto d = Make_Dialog(kind);
        d->show();
        for (int page : {0, 1}) {
            TAdv_Grid &g = Grid(*d, page);
            QCOMPARE(g.Row_Count(), rows + 1);
            Fill_Keys(g);
        }
        Select_Page(*d, 1);
        d->sgb->Set_Current_Cell(1, 1);
        // Inserting at row 1 of a full table empties row 1 and shifts every row down by one. The
        // former last row is dropped, so row 30 of the PDO grid then holds "v29". No question is
        // asked, and the row count stays the same.
        d->Btn_InsRowClick();
        QCOMPARE(d->sgb->Model().Row(1).join('|').remove('|'), QString());
        QCOMPARE(d->sgb->Cell(1, 2), QString("1"));
        QCOMPARE(d->sgb->Cell(2, rows), QString("v%1").arg(rows - 1));
        QCOMPARE(d->sgb->Row_Count(), rows + 1);
        QCOMPARE(d->sga->Cell(1, 1), QString("1")); // the other page is untouched
        QVERIFY(f.boxes.questions.isEmpty());
    }

    void deleteRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("yes");
        // Rows 1..256 hold keys 1..256 before the delete; the question quotes the row number.
        QTest::newRow("last row: only emptied") << 256 << true;
        QTest::newRow("row 2: rows move up") << 2 << true;
        QTest::newRow("No: nothing") << 2 << false;
    }
    void deleteRow()
    {
        QFETCH(int, row);
        QFETCH(bool, yes);
        Fixture f;
        TFSet_SDO_Client_Access d;
        d.show();
        Fill_Keys(*d.sga);
        d.sga->Set_Current_Cell(3, row);
        f.boxes.answers << yes;
        d.Btn_DelRowClick();
        QCOMPARE(f.boxes.questions, QStringList{QString("Are you sure to delete the Row number %1").arg(row)});
        // After a confirmed delete the last row is always empty. Deleting row 2 pulls every later
        // row up, so row 255 holds "256" and row 2 holds "3". Deleting row 256 only empties it. A
        // No leaves every key in place.
        QCOMPARE(d.sga->Cell(1, 256), yes ? QString() : QString("256"));
        QCOMPARE(d.sga->Cell(1, 255), QString(yes && row < 256 ? "256" : "255"));
        QCOMPARE(d.sga->Cell(1, row), yes && row < 256 ? QString::number(row + 1) : yes ? QString() : QString::number(row));
    }

    // Each grid has its rows and no more: a longer file fills them, OK saves them.
    void rowLimit_data() { insertOnRow1OfAFullTable_data(); }
    void rowLimit()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        Fixture f;
        auto d = Make_Dialog(kind);
        const canopen::TTable_Def &def = d->Def();
        // Builds the file from the dialog's own table definition, so the root, section and
        // attribute names match what it reads. Every row repeats the same key, and missing cells
        // are written as empty attributes.
        QByteArray file = QByteArray("<") + def.Root + "><" + def.Sections[0].Name + ">";
        // Three rows more than the grid holds: for PDO, 33 rows in the file against 30 grid rows.
        for (int i = 0; i < rows + 3; ++i) {
            const QStringList cells = Valid_Row(kind, 0, First_Key(kind)).split('|');
            file += "<row";
            for (int c = 0; c < def.Sections[0].Col_Count(); ++c)
                file += QByteArray(" ") + def.Sections[0].Columns[c].Attribute + "=\"" + cells.value(c).toUtf8() + "\"";
            file += "/>";
        }
        file += QByteArray("</") + def.Sections[0].Name + "></" + def.Root + ">";
        f.Write(*d, file);
        d->show();
        // Loading stops at the grid's size, and OK then saves exactly that many rows.
        QCOMPARE(d->sga->Model().Content_Row_Count(), rows);
        d->Btn_OKClick();
        QCOMPARE(f.boxes.messages, QStringList{});
        QCOMPARE(f.Saved(*d)[0].size(), rows);
    }

    void rowNumberClickSelectsTheRow()
    {
        Fixture f;
        TFSet_PDO_Access d;
        // The window is enlarged so row 6 of the second grid is on screen. The test then waits for
        // exposure and runs pending events so the header's section positions are valid before
        // clicking.
        d.resize(1000, 800);
        d.show();
        Select_Page(d, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        QHeaderView *numbers = d.sgb->verticalHeader();
        // The click lands in the middle of vertical header section 6, in header coordinates.
        const QPoint at(numbers->width() / 2, numbers->sectionViewportPosition(6) + numbers->sectionSize(6) / 2);
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(d.sgb->selectionModel()->isRowSelected(6, {}));
        // Clicking a row number selects that row in the clicked grid only, not in the other page's
        // grid.
        QVERIFY(!d.sga->selectionModel()->isRowSelected(6, {}));
        // A click in column 0, the row-number column, at row 3 is expected to select model row 2.
        d.Grid_Click_Cell(*d.sga, 0, 3);
        QVERIFY(d.sga->selectionModel()->isRowSelected(2, {}));
        d.Grid_Click_Cell(*d.sga, 2, 5); // another column only moves the cell
        QVERIFY(d.sga->selectionModel()->isRowSelected(2, {}));
    }

    // A spreadsheet block pastes cell by cell from the current cell and never past the table.
    void pasteBlock()
    {
        Fixture f;
        TFSet_PDO_Access d;
        d.show();
        // Column 11, row 28 is two rows above the end of the 30-row table and one column before
        // its last data column.
        d.sga->Set_Current_Cell(11, 28);
        // Lines split on CRLF or LF, cells on tabs. "extra" falls right of the last column and
        // "400" below row 30, so the report counts one of each. The rest is pasted, with "200" and
        // "second" on row 29 and "300" on row 30.
        QVERIFY(d.Paste_Text("100\tfirst\textra\r\n200\tsecond\n300\n400\n"));
        QCOMPARE(d.sga->Cell(11, 28) + d.sga->Cell(12, 28), QString("100first"));
        QCOMPARE(d.sga->Cell(11, 30), QString("300"));
        QCOMPARE(f.boxes.messages, QStringList{"The pasted text did not fit the table; left out: 1 line(s) below "
                                               "row 30, 1 cell(s) right of the last column."});
        // Over cells with text it asks first.
        d.sga->Set_Current_Cell(11, 29);
        // The target cell already holds "200"; Paste_Text returns false after the question and the
        // cell keeps its text.
        QVERIFY(!d.Paste_Text("1"));
        QCOMPARE(f.boxes.questions.size(), 1);
        QCOMPARE(d.sga->Cell(11, 29), QString("200"));
        // Through the keyboard, on the grid.
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.sga->setFocus();
        d.sga->Set_Current_Cell(1, 1);
        QGuiApplication::clipboard()->setText("0x181\t2");
        QTest::keySequence(d.sga, QKeySequence::Paste);
        QCOMPARE(d.sga->Cell(1, 1) + "|" + d.sga->Cell(2, 1), QString("0x181|2"));
        // Into a cell being edited: the edit is dropped, the block goes cell by cell.
        d.sga->Set_Current_Cell(1, 2);
        // An open editor with typed text: a multi-line block replaces the edit and fills rows 2
        // and 3 from column 1.
        d.sga->edit(d.sga->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText("typed");
        QGuiApplication::clipboard()->setText("0x182\t3\n0x183\t4\n");
        QTest::keySequence(editor, QKeySequence::Paste);
        QCoreApplication::processEvents(); // the paste waits for the editor to go
        QCOMPARE(Rows(*d.sga, 2, 3), (QStringList{"0x182|3||||||||||", "0x183|4||||||||||"}));
        // A single value still goes into the editor as usual.
        d.sga->Set_Current_Cell(12, 1);
        d.sga->edit(d.sga->currentIndex());
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QGuiApplication::clipboard()->setText("Rx 1");
        QTest::keySequence(editor, QKeySequence::Paste);
        // A single value without tabs or line breaks is pasted into the editor's text rather than
        // into the grid cells.
        QCOMPARE(editor->text(), QString("Rx 1"));
    }

    void unreadableFileKeptBesideTheNew()
    {
        Fixture f;
        TFSet_SDO_Client_Access d;
        // The row element is never closed, so the XML is not well-formed.
        const QByteArray broken("<SDO_Client_CANopen><SDO_Read><row Device_ID=\"1\"></SDO_Client_CANopen>");
        f.Write(d, broken);
        d.show();
        // Showing reports the parse failure once, with the native path and the name of the file
        // that keeps the broken text, and starts with an empty grid.
        QCOMPARE(f.boxes.messages.size(), 1);
        const QString shown = f.boxes.messages[0];
        QVERIFY2(shown.startsWith(QDir::toNativeSeparators(f.Path(d)) + ": not well-formed XML"), qPrintable(shown));
        QVERIFY(shown.contains("SDO_Client_CANopen.xml.unreadable"));
        QCOMPARE(d.sga->Model().Content_Row_Count(), 0);
        Put_Rows(*d.sga, {"5|0x6041|0|2|100|10|11|||"});
        d.Btn_OKClick();
        // OK adds no further box: the new table is saved, and the broken content stays byte for
        // byte in the .unreadable file beside it.
        QCOMPARE(f.boxes.messages.size(), 1);
        QVERIFY(!d.isVisible());
        QCOMPARE(f.Saved(d)[0], QStringList{"5|0x6041|0|2|100|10|11|||"});
        QFile kept(f.Path(d) + ".unreadable");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), broken);
    }

    void unwritableFileKeepsTheDialogOpen()
    {
        Fixture f;
        TFSet_PDO_Access d;
        // The table path points into a subfolder that is never created.
        Program().Files.PDO = QDir(f.dir.path()).filePath("gone/PDO_CANopen.xml");
        d.show();
        Put_Rows(*d.sga, {"1|1|0||||||||0|"});
        d.Btn_OKClick();
        // OK reports the failure with the native path as prefix, keeps the dialog open and leaves
        // the grid as entered.
        QCOMPARE(f.boxes.messages.size(), 1);
        QVERIFY2(f.boxes.messages[0].startsWith(QDir::toNativeSeparators(Program().Files.PDO) + ": "),
                 qPrintable(f.boxes.messages[0]));
        QVERIFY(d.isVisible());
        QCOMPARE(d.sga->Cell(1, 1), QString("1"));
    }

    // What a dialog saves builds the same bank 2 as a hand-written file of the same values.
    void savedTablesBuildAsHandWritten()
    {
        Fixture f;
        TFSet_PDO_Access pdo;
        TFSet_SDO_Client_Access client;
        TFSet_SDO_Server_Access server;
        for (TTable_Dialog *d : std::initializer_list<TTable_Dialog *>{&pdo, &client, &server}) d->show();
        // The dialog rows spell numbers as "0x", "$" and with a leading space, and add mnemonics
        // and an address past the Dimension. The hand-written files below give the same values in
        // decimal and leave those extras out: 0x181 is 385, $7FF is 2047, 0x6041 is 24641 and
        // 0x2001 is 8193. Equal banks therefore mean the spelling and the extras make no
        // difference to bank 2.
        Put_Rows(*pdo.sga, {"0x181|2|10|11|9999|||||| 1000|Rx", "$7FF|8|0|1|2|3|4|5|6|1499|0|"});
        Put_Rows(*pdo.sgb, {"0x201|1|3||||||||100|Y|Tx", "0x202|1|4||||||||0||", "0x203|1|4||||||||0|N|"});
        Put_Rows(*client.sga, {"5|0x6041|0|2|100000|10|11|||Status"});
        Put_Rows(*client.sgb, {"127|0x1017|0|1|0|Y|7||||", "3|0x6040|1|4|50||1|2|3|4|"});
        Put_Rows(*server.sga, {"0x2001|0|4|1|2|3|4|a", "0x5FFF|255|1|1499||||"});
        Put_Rows(*server.sgb, {"0x2000|1|2|5|6|||x"});
        for (TTable_Dialog *d : std::initializer_list<TTable_Dialog *>{&pdo, &client, &server}) d->Btn_OKClick();
        QCOMPARE(f.boxes.messages, QStringList{});

        QTemporaryDir hand;
        auto write = [&](const char *name, const QByteArray &text) {
            QFile out(QDir(hand.path()).filePath(name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text);
        };
        write("PDO_CANopen.xml",
              R"(<?xml version="1.0"?><PDO_CANopen><Receive_PDO>
<row COB-ID="385" Dimension="2" Address_B1="10" Address_B2="11" TimeOut="1000"/>
<row COB-ID="2047" Dimension="8" Address_B1="0" Address_B2="1" Address_B3="2" Address_B4="3" Address_B5="4" Address_B6="5" Address_B7="6" Address_B8="1499" TimeOut="0"/>
</Receive_PDO><Transmit_PDO>
<row COB-ID="513" Dimension="1" Address_B1="3" Send_Time="100" On_Change="Y"/>
<row COB-ID="514" Dimension="1" Address_B1="4" Send_Time="0"/>
<row COB-ID="515" Dimension="1" Address_B1="4" Send_Time="0" On_Change="N"/>
</Transmit_PDO></PDO_CANopen>)");
        write("SDO_Client_CANopen.xml",
              R"(<SDO_Client_CANopen><SDO_Read>
<row Device_ID="5" Index="24641" SubIndex="0" NByte="2" Poll_Time="100000" Address_B1="10" Address_B2="11"/>
</SDO_Read><SDO_Write>
<row Device_ID="127" Index="4119" SubIndex="0" NByte="1" Poll_Time="0" On_Change="Y" Address_B1="7"/>
<row Device_ID="3" Index="24640" SubIndex="1" NByte="4" Poll_Time="50" Address_B1="1" Address_B2="2" Address_B3="3" Address_B4="4"/>
</SDO_Write></SDO_Client_CANopen>)");
        write("SDO_Server_CANopen.xml",
              R"(<SDO_Server_CANopen><SDO_Read>
<row Index="8193" SubIndex="0" NByte="4" Address_B1="1" Address_B2="2" Address_B3="3" Address_B4="4"/>
<row Index="24575" SubIndex="255" NByte="1" Address_B1="1499"/>
</SDO_Read><SDO_Write>
<row Index="8192" SubIndex="1" NByte="2" Address_B1="5" Address_B2="6"/>
</SDO_Write></SDO_Server_CANopen>)");

        // Builds the images from both folders; each build must succeed before its banks are
        // compared.
        const auto saved = image::Build_Images(f.dir.path());
        const auto written = image::Build_Images(hand.path());
        QVERIFY2(saved.ok(), qPrintable(saved.error.message));
        QVERIFY2(written.ok(), qPrintable(written.error.message));
        QCOMPARE(saved.banks.bank2.size(), written.banks.bank2.size());
        QVERIFY(saved.banks.bank2 == written.banks.bank2);
        QCOMPARE(saved.banks.bank1.mid(172, 24), written.banks.bank1.mid(172, 24)); // the row counts
        QCOMPARE(saved.banks.bank1.mid(172, 4), QByteArray("\x02\x00\x00\x00", 4));
    }

    // Steps 4, 5 and 6 of the main window open the three dialogs.
    void mainWindowStepsOpenTheDialogs()
    {
        QTemporaryDir programDir;
        test::Scripted_Dialogs boxes;
        // A separate program folder for the main window. PROJECTS/Line/bin is created so
        // Activate_Configuration can select "Line".
        TFQuorvixFirmWare main(programDir.path());
        TProgram_Windows windows(main);
        QVERIFY(QDir(programDir.filePath("PROJECTS")).mkpath("Line/bin"));
        Activate_Configuration(Program(), "Line");
        const QList<std::pair<QPushButton *, TTable_Dialog *>> steps{
            {main.Btn_SDO_Server_CANopen, &windows.Set_SDO_Server_Access},
            {main.Btn_SDO_Client_CANopen, &windows.Set_SDO_Client_Access},
            {main.Btn_PDO_CANopen, &windows.Set_PDO_Access}};
        for (const auto &step : steps) {
            QPushButton *button = step.first;
            TTable_Dialog *dialog = step.second;
            QString opened;
            // Clicking a step opens its dialog modally and does not return until the dialog
            // closes. The zero-delay timer queued beforehand fires in the dialog's event loop,
            // records the name of the active modal widget and rejects the dialog, which ends the
            // click.
            QTimer::singleShot(0, dialog, [&opened, dialog] {
                if (QApplication::activeModalWidget()) opened = QApplication::activeModalWidget()->objectName();
                dialog->reject();
            });
            button->click();
            QCOMPARE(opened, dialog->objectName());
        }
        QCOMPARE(boxes.messages, QStringList{});
        // Activating an empty name clears the configuration before the main window closes.
        Activate_Configuration(Program(), QString());
        main.close();
    }
};

// Builds a full QApplication, which the widgets, the clipboard and the modal-window checks need.
QTEST_MAIN(TestTableDialogs)
#include "tst_table_dialogs.moc"
