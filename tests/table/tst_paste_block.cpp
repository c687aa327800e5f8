// A spreadsheet block pasted into a table: split into cells, written from one
// cell on, never past the table's last row or column.
#include "table/PasteBlock.h"

#include <QtTest>

using namespace qx;

namespace {
// Three columns with a check box in the middle; each test builds a 3 by 3 data table, so column 3
// and row 3 are the edges the cut-off cases hit.
QList<TColumn_Def> Columns()
{
    return {{"Key", "", Cell_Editor::Text, {}, false},
            {"On", "", Cell_Editor::Check_Box, {}, false},
            {"Text", "", Cell_Editor::Text, {}, false}};
}
// Reads data rows 1 to Data_Row_Count with cells joined by '|', so an untouched row here reads
// "||".
QStringList Rows(const TTable_Model &m)
{
    QStringList rows;
    for (int r = 1; r <= m.Data_Row_Count(); ++r) rows << m.Row(r).join('|');
    return rows;
}
} // namespace

class TestPasteBlock : public QObject {
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows"); // cells joined by '|'
        QTest::newRow("one cell") << "0x10" << QStringList{"0x10"};
        QTest::newRow("final line break adds no row") << "a\tb\r\n" << QStringList{"a|b"};
        QTest::newRow("CR LF, LF and CR") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
        // Only a final line break is dropped: an empty line in the middle stays an empty row, and
        // a trailing tab gives an empty last cell.
        QTest::newRow("empty cells and lines kept") << "a\t\tc\n\nx\t" << QStringList{"a||c", "", "x|"};
        QTest::newRow("blanks as they are") << " 1 \t 2" << QStringList{" 1 | 2"};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QStringList got;
        for (const QStringList &r : Split_Text_Block(text)) got << r.join('|');
        QCOMPARE(got, rows);
    }

    void paste_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("rowsOut");
        QTest::addColumn<int>("cellsOut");
        QTest::newRow("fits") << 1 << 1 << "1\tY\ta\n2\tN\tb" << QStringList{"1|Y|a", "2|N|b", "||"} << 6 << 0 << 0;
        // From column 2, row 2: block row 1 writes Y,x and loses z,w past column 3; row 2 writes
        // N,y; row 3 would land on row 4 and is left out, giving 4 cells, 1 row out and 2 cells
        // out.
        QTest::newRow("cut at the last row and column")
            << 2 << 2 << "Y\tx\tz\tw\nN\ty\nY" << QStringList{"||", "|Y|x", "|N|y"} << 4 << 1 << 2;
        QTest::newRow("from the last cell") << 3 << 3 << "p\tq\nr" << QStringList{"||", "||", "||p"} << 1 << 1 << 1;
        QTest::newRow("outside the table: nothing") << 4 << 1 << "p" << QStringList{"||", "||", "||"} << 0 << 0 << 0;
    }
    void paste()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        QFETCH(int, cells);
        QFETCH(int, rowsOut);
        QFETCH(int, cellsOut);
        TTable_Model m(Columns(), 3);
        const TPaste_Block_Result r = Paste_Text_Block(m, col, row, Split_Text_Block(text));
        QCOMPARE(Rows(m), after);
        QCOMPARE(m.Data_Row_Count(), 3);
        QCOMPARE(r.Cells, cells);
        QCOMPARE(r.Rows_Left_Out, rowsOut);
        QCOMPARE(r.Cells_Right_Left_Out, cellsOut);
        // Left_Out_Text is empty exactly when nothing was cut off below or to the right.
        QCOMPARE(Left_Out_Text(r, m).isEmpty(), rowsOut == 0 && cellsOut == 0);
    }

    // Only text the block would overwrite counts; ticks and cells outside do not.
    void overwritesText()
    {
        TTable_Model m(Columns(), 3);
        m.Set_Row(1, {"", "Y", " "});
        m.Set_Row(3, {"k", "", ""});
        const auto block = Split_Text_Block("a\tb\tc");
        // At 1,1 the block covers an empty cell, a tick and a cell of one blank, none of which
        // counts as text.
        QVERIFY(!Block_Overwrites_Text(m, 1, 1, block));
        QVERIFY(Block_Overwrites_Text(m, 1, 3, block));
        // From column 2 the block misses the "k" in column 1, and its third cell falls past the
        // table.
        QVERIFY(!Block_Overwrites_Text(m, 2, 3, block));
        QVERIFY(Block_Overwrites_Text(m, 1, 2, Split_Text_Block("a\nb")));
    }
};

QTEST_GUILESS_MAIN(TestPasteBlock)
#include "tst_paste_block.moc"
