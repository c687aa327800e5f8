/*
 * Exercises the grid-level row helpers on a TAdv_Grid: copy and paste through the shared row
 * clipboard, row insertion, the Enter jump, header double-click sizing, key hooks bound to a grid,
 * and cell and hint access. Each test builds the grid with Make_Grid; a Scripted_Dialogs, queued
 * with answers before the call, records what a paste asks or reports. Grid column 0 holds row
 * numbers and row 0 titles, so data starts at 1.
 */
#include "platform/ui/AdvGrid.h"
#include "table/RowClipboard.h"
#include "table/ui/RowOperations.h"
#include "ScriptedDialogs.h"

#include <QHeaderView>
#include <QtTest>

using qx::Cell_Editor;
using qx::TAdv_Grid;

namespace {
// 4 data rows; column 1 a check box, columns 2-3 text, column 4 hidden.
void Make_Grid(TAdv_Grid &g)
{
    // Columns and rows 1 to 4 hold data; column 4 is hidden but is still copied, pasted and read
    // by Row.
    g.Set_Col_Count(5);
    g.Set_Row_Count(5);
    g.Set_Column_Editor(1, Cell_Editor::Check_Box);
    g.Hide_Column(4);
    for (int r = 1; r < 5; ++r) {
        g.Set_Cell(1, r, r % 2 ? "Y" : "N");
        g.Set_Cell(2, r, QString("a%1").arg(r));
        g.Set_Cell(3, r, QString("b%1").arg(r));
        g.Set_Cell(4, r, QString("h%1").arg(r));
    }
}
QStringList Row(const TAdv_Grid &g, int r)
{
    QStringList cells;
    for (int c = 1; c < g.Col_Count(); ++c) cells << g.Cell(c, r);
    return cells;
}
} // namespace

class TestRowOperations : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: the clipboard is not owned by any grid, so an earlier copy would
    // otherwise feed the next paste.
    void init() { qx::Row_Clipboard().clear(); }

    void copyAndPasteIncludeHiddenAndCheckBoxColumns()
    {
        TAdv_Grid g;
        Make_Grid(g);
        qx::test::Scripted_Dialogs d;
        g.Model().Copy_Row(1);
        QCOMPARE(qx::Row_Clipboard(), (QStringList{"Y", "a1", "b1", "h1"}));
        d.answers << true;
        // Row 2 holds text, so the paste asks first and the queued Yes lets it overwrite.
        g.Model().Paste_Row(2, true);
        QCOMPARE(d.questions, QStringList{"Row Already used. Do you want to overwrite the values?"});
        QCOMPARE(Row(g, 2), (QStringList{"Y", "a1", "b1", "h1"}));
    }

    void pasteRefusals()
    {
        TAdv_Grid g;
        Make_Grid(g);
        qx::test::Scripted_Dialogs d;
        g.Model().Copy_Row(1);
        g.Model().Paste_Row(2, false);
        qx::Row_Clipboard() << "extra";
        // Five values for four data columns brings the second message.
        g.Model().Paste_Row(2, true);
        QCOMPARE(d.messages, (QStringList{"Error!!! Copy a valid row before Paste it",
                                          "Error in the Copy values!!! Copy a valid row before Paste it"}));
        d.answers << false; // No to the overwrite question
        qx::Row_Clipboard().removeLast();
        // With four values again, row 2 stays as it was.
        g.Model().Paste_Row(2, true);
        QCOMPARE(Row(g, 2), (QStringList{"N", "a2", "b2", "h2"}));
    }

    void pasteOntoRowWithOnlyCheckBoxesDoesNotAsk()
    {
        TAdv_Grid g;
        Make_Grid(g);
        qx::test::Scripted_Dialogs d;
        // Only blanks beside a tick count as an unused row, so nothing is asked.
        for (int c = 2; c < 5; ++c) g.Set_Cell(c, 3, "  ");
        g.Model().Copy_Row(1);
        g.Model().Paste_Row(3, true);
        QVERIFY(d.questions.isEmpty());
        QCOMPARE(Row(g, 3), (QStringList{"Y", "a1", "b1", "h1"}));
    }

    void insertRowShiftsDownAndLosesLast()
    {
        TAdv_Grid g;
        Make_Grid(g);
        // Rows 2 and 3 shift down, old row 4 is lost, and the new row gets only the tick.
        g.Model().Insert_Row(2, true);
        QCOMPARE(Row(g, 1), (QStringList{"Y", "a1", "b1", "h1"}));
        QCOMPARE(Row(g, 2), (QStringList{"Y", "", "", ""}));
        QCOMPARE(Row(g, 3), (QStringList{"N", "a2", "b2", "h2"}));
        QCOMPARE(Row(g, 4), (QStringList{"Y", "a3", "b3", "h3"}));
        // At the last row nothing shifts; the row is only cleared, its check column reading N.
        g.Model().Insert_Row(4, false);
        QCOMPARE(Row(g, 4), (QStringList{"N", "", "", ""}));
    }

    void enterJump_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("keyAfter");
        QTest::addColumn<bool>("hideColumn2");
        // Key 13 is acted on and set to 0 when handled; other keys and a switched-off option leave
        // both key and cell as they were.
        QTest::newRow("next column") << true << 1 << 2 << 13 << 2 << 2 << 0 << false;
        QTest::newRow("hidden column passed over") << true << 1 << 2 << 13 << 3 << 2 << 0 << true;
        // Column 4 is hidden, so from column 3 the jump goes to column 1 of the next row.
        QTest::newRow("last visible column wraps") << true << 3 << 2 << 13 << 1 << 3 << 0 << false;
        QTest::newRow("last row wraps to first") << true << 3 << 4 << 13 << 1 << 1 << 0 << false;
        QTest::newRow("option off") << false << 1 << 2 << 13 << 1 << 2 << 13 << false;
        QTest::newRow("other key passes") << true << 1 << 2 << 9 << 1 << 2 << 9 << false;
    }
    void enterJump()
    {
        QFETCH(bool, option);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, key);
        TAdv_Grid g;
        Make_Grid(g);
        g.Hide_Column(2, QTest::currentDataTag() == QByteArray("hidden column passed over"));
        g.Set_Current_Cell(col, row);
        qx::Table_Key_Press(g, key, option);
        QTEST(g.Current_Col(), "toCol");
        QTEST(g.Current_Row(), "toRow");
        // key is a local that the call changes, so Table_Key_Press takes it by reference.
        QTEST(key, "keyAfter");
    }

    void doubleClickSizesHeaderColumnOnly()
    {
        TAdv_Grid g;
        Make_Grid(g);
        g.Set_Cell(2, 0, "A much longer column title than the cells");
        g.setColumnWidth(1, 40);
        // Data row 1 never sizes; title row 0 sizes only with the last argument true. View section
        // 1 is grid column 2.
        qx::Table_Double_Click(g, 2, 1, true);
        QCOMPARE(g.columnWidth(1), 40);
        qx::Table_Double_Click(g, 2, 0, false);
        QCOMPARE(g.columnWidth(1), 40);
        qx::Table_Double_Click(g, 2, 0, true);
        QVERIFY(g.columnWidth(1) > 100);

        // A double-click on a title's edge goes the same way, not to the view's own fitting.
        QList<int> clicked;
        // A handle double-click reaches the hook as column 2, row 0, and the view's own fitting
        // does not run.
        g.On_Double_Click = [&clicked](int col, int row) { clicked << col << row; };
        g.setColumnWidth(1, 40);
        emit g.horizontalHeader()->sectionHandleDoubleClicked(1);
        QCOMPARE(g.columnWidth(1), 40);
        QCOMPARE(clicked, (QList<int>{2, 0}));
    }

    // The bound hooks read the options the grid holds at the time of the event.
    void boundKeysFollowGridOptions()
    {
        TAdv_Grid g;
        Make_Grid(g);
        // The hooks are bound while the options are off; the same events only act after
        // Set_Options turns them on.
        qx::Bind_Row_Keys(g);
        g.Set_Cell(2, 0, "A much longer column title than the cells");
        g.setColumnWidth(1, 40);
        g.Set_Current_Cell(1, 2);
        QTest::keyClick(&g, Qt::Key_Return);
        emit g.horizontalHeader()->sectionDoubleClicked(1);
        QCOMPARE(g.Current_Col(), 1);
        QCOMPARE(g.columnWidth(1), 40);

        g.Set_Options({.Enter_Jumps = true, .Double_Click_Auto_Size = true});
        QTest::keyClick(&g, Qt::Key_Return);
        emit g.horizontalHeader()->sectionDoubleClicked(1);
        QCOMPARE(g.Current_Col(), 2);
        QCOMPARE(g.Current_Row(), 2);
        QVERIFY(g.columnWidth(1) > 100);
    }

    void gridCellsAndHints()
    {
        TAdv_Grid g;
        Make_Grid(g);
        g.Set_Cell(0, 0, "#");
        g.Set_Cell(2, 0, "Name");
        g.Set_Header_Hint(2, "The name");
        g.Set_Column_Editor(3, Cell_Editor::Drop_Down, {"A", "B"});
        QCOMPARE(g.Cell(0, 0), QString("#"));
        QCOMPARE(g.Cell(2, 0), QString("Name"));
        QCOMPARE(g.Cell(0, 3), QString("3"));
        QCOMPARE(g.Header_Hint(2), QString("The name"));
        QCOMPARE(g.Column_Items(3), (QStringList{"A", "B"}));
        QCOMPARE(g.Last_Visible_Column(), 3);
        g.Set_Cell(1, 1, "maybe");
        // "maybe" reads back as N in the check column, and a cell outside the grid as an empty
        // string.
        QCOMPARE(g.Cell(1, 1), QString("N"));
        QCOMPARE(g.Cell(9, 9), QString());
    }
};

QTEST_MAIN(TestRowOperations)
#include "tst_row_operations.moc"
