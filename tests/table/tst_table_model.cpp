/*
 * Tests TTable_Model on its own: fixed-size row insert and delete with the dataChanged range they
 * report, copy and paste through the shared row clipboard with Scripted_Dialogs answering, setData
 * and data per role, check-box presentation, header titles and hints, resizing, and
 * Content_Row_Count. Cell, Row and Set_Row count rows and columns from 1, while Qt's index and
 * header sections count from 0, so Cell(c, r) is index(r-1, c-1). Most tests start from Start_Rows
 * written by Fill.
 */
#include "table/RowClipboard.h"
#include "table/TableModel.h"
#include "ScriptedDialogs.h"

#include <QSignalSpy>
#include <QtTest>

using qx::Cell_Editor;
using qx::TColumn_Def;
using qx::TTable_Model;

namespace {
// Title, hint, editor, drop-down items and a flag; only the Mode column sets the flag, and it is
// the column the copy test treats as hidden.
QList<TColumn_Def> Columns()
{
    return {{"Enable", "Ticked rows count", Cell_Editor::Check_Box, {}, false},
            {"Index", "Object index", Cell_Editor::Text, {}, false},
            {"Mode", "", Cell_Editor::Drop_Down, {"x", "y"}, true}};
}

// Rows written "check|text|drop-down"; row 3 empty, row 4 only a tick and blanks.
const QStringList Start_Rows{"Y|a1|x", "N|a2|y", "||", "Y| |"};

void Fill(TTable_Model &m, const QStringList &rows)
{
    // Row r takes the r-th text split on '|', so "||" writes three empty cells and rows past the
    // list are left alone.
    for (int r = 1; r <= rows.size(); ++r) m.Set_Row(r, rows[r - 1].split('|'));
}
QStringList Rows(const TTable_Model &m)
{
    QStringList rows;
    for (int r = 1; r <= m.Data_Row_Count(); ++r) rows << m.Row(r).join('|');
    return rows;
}
} // namespace

class TestTableModel : public QObject {
    Q_OBJECT
private slots:
    void init() { qx::Row_Clipboard().clear(); }

    void insertAndDelete_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("after");
        // The row count stays 4: inserting at row 1 shifts rows 1 to 3 down and row 4 ("Y| |") is
        // lost; "insert Y" only pre-ticks the new row.
        QTest::newRow("insert first pushes last out") << "insert" << 1 << QStringList{"||", "Y|a1|x", "N|a2|y", "||"};
        QTest::newRow("insert first with Y") << "insert Y" << 1 << QStringList{"Y||", "Y|a1|x", "N|a2|y", "||"};
        QTest::newRow("insert middle") << "insert" << 2 << QStringList{"Y|a1|x", "||", "N|a2|y", "||"};
        QTest::newRow("insert last only clears it") << "insert Y" << 4 << QStringList{"Y|a1|x", "N|a2|y", "||", "Y||"};
        // Deleting moves later rows up and leaves an empty last row, keeping 4 rows.
        QTest::newRow("delete first") << "delete" << 1 << QStringList{"N|a2|y", "||", "Y| |", "||"};
        QTest::newRow("delete middle") << "delete" << 2 << QStringList{"Y|a1|x", "||", "Y| |", "||"};
        QTest::newRow("delete last only empties it") << "delete" << 4 << QStringList{"Y|a1|x", "N|a2|y", "||", "||"};
        // Rows outside 1 to 4 change nothing and, below, send no signal.
        QTest::newRow("insert at row 0 ignored") << "insert Y" << 0 << Start_Rows;
        QTest::newRow("insert below last ignored") << "insert" << 5 << Start_Rows;
        QTest::newRow("delete below last ignored") << "delete" << 5 << Start_Rows;
    }
    void insertAndDelete()
    {
        QFETCH(QString, op);
        QFETCH(int, row);
        TTable_Model m(Columns(), 4);
        Fill(m, Start_Rows);
        QSignalSpy changed(&m, &TTable_Model::dataChanged);
        if (op == "delete") m.Delete_Row(row);
        else m.Insert_Row(row, op == "insert Y");
        QTEST(Rows(m), "after");
        QCOMPARE(m.Data_Row_Count(), 4);
        // A view repaints what changed: from the target row down, whole rows.
        QCOMPARE(changed.size(), row >= 1 && row <= 4 ? 1 : 0);
        if (!changed.isEmpty()) {
            // One signal spans from the target row's first cell to row 4's last cell; for row 2
            // that is index(1,0) to index(3,2).
            QCOMPARE(changed[0][0].toModelIndex(), m.index(row - 1, 0));
            QCOMPARE(changed[0][1].toModelIndex(), m.index(3, 2));
        }
    }

    void paste_data()
    {
        QTest::addColumn<QString>("source"); // who copied last: this, other (same width), wider, nobody
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("rowAfter");
        const QString notCopied = "Error!!! Copy a valid row before Paste it";
        const QString otherWidth = "Error in the Copy values!!! Copy a valid row before Paste it";
        // Copied is false, so the paste refuses with the first message even though another table
        // has just copied a row.
        QTest::newRow("no copy since shown") << "other" << false << 3 << true << false << QStringList{notCopied}
                                             << false << "||";
        // The clipboard was cleared by init, and an empty copy is refused like a width mismatch,
        // with the second message.
        QTest::newRow("nothing ever copied") << "nobody" << true << 3 << true << false << QStringList{otherWidth}
                                             << false << "||";
        QTest::newRow("copied from a wider table") << "wider" << true << 3 << true << false
                                                   << QStringList{otherWidth} << false << "||";
        QTest::newRow("onto an empty row") << "this" << true << 3 << false << true << QStringList{} << false
                                           << "Y|a1|x";
        // A tick with blanks counts as an unused row, so row 4 takes the copy without asking.
        QTest::newRow("onto a row of a tick and blanks") << "this" << true << 4 << false << true << QStringList{}
                                                         << false << "Y|a1|x";
        // No to the question keeps row 2 and makes Paste_Row return false.
        QTest::newRow("onto a used row, No") << "this" << true << 2 << false << false << QStringList{} << true
                                             << "N|a2|y";
        QTest::newRow("onto a used row, Yes") << "this" << true << 2 << true << true << QStringList{} << true
                                              << "Y|a1|x";
        // The clipboard is shared by every model, so a copy from other, of equal width, pastes
        // here.
        QTest::newRow("one clipboard for all tables") << "other" << true << 3 << false << true << QStringList{}
                                                      << false << "N|b|z";
        // Row 5 is past the table: refused without a message or question, and Row(5) joins to an
        // empty text.
        QTest::newRow("below the last row") << "this" << true << 5 << true << false << QStringList{} << false << "";
    }
    void paste()
    {
        QFETCH(QString, source);
        QFETCH(bool, copied);
        QFETCH(int, row);
        QFETCH(bool, answer);
        TTable_Model m(Columns(), 4);
        Fill(m, Start_Rows);
        TTable_Model other(Columns(), 2);
        Fill(other, {"N|b|z"});
        // One column more than this table, for the width mismatch.
        TTable_Model wider(Columns() << TColumn_Def{}, 1);
        if (source == "this") QVERIFY(m.Copy_Row(1));
        if (source == "other") QVERIFY(other.Copy_Row(1));
        if (source == "wider") QVERIFY(wider.Copy_Row(1));
        qx::test::Scripted_Dialogs d;
        // One answer queued; cases that never ask leave it unused.
        d.answers << answer;
        QTEST(m.Paste_Row(row, copied), "pasted");
        QTEST(d.messages, "messages");
        QTEST(!d.questions.isEmpty(), "asked");
        QTEST(m.Row(row).join('|'), "rowAfter");
    }

    void copyTakesEveryColumnAsSet()
    {
        TTable_Model m(Columns(), 4);
        Fill(m, Start_Rows);
        qx::Row_Clipboard() = QStringList{"kept"};
        // Copying outside rows 1 to 4 fails and leaves the clipboard as it was.
        QVERIFY(!m.Copy_Row(0));
        QVERIFY(!m.Copy_Row(5));
        QCOMPARE(qx::Row_Clipboard(), QStringList{"kept"});
        // The hidden column comes along, an untouched tick stays empty.
        QVERIFY(m.Copy_Row(4));
        // Cells are copied as stored: the blank stays a blank and the untouched drop-down stays
        // empty.
        QCOMPARE(qx::Row_Clipboard(), (QStringList{"Y", " ", ""}));
        QVERIFY(m.Copy_Row(3));
        QCOMPARE(qx::Row_Clipboard(), (QStringList{"", "", ""}));
    }

    void setDataRoundTrip_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("cell");
        QTest::newRow("text kept as typed") << 2 << int(Qt::EditRole) << QVariant("  0x181 ") << true << "  0x181 ";
        QTest::newRow("drop-down takes text") << 3 << int(Qt::EditRole) << QVariant("y") << true << "y";
        QTest::newRow("tick") << 1 << int(Qt::CheckStateRole) << QVariant::fromValue(Qt::Checked) << true << "Y";
        QTest::newRow("untick") << 1 << int(Qt::CheckStateRole) << QVariant::fromValue(Qt::Unchecked) << true << "N";
        // The plain number 2 is Qt::Checked's value, and is taken as a tick too.
        QTest::newRow("tick as a number") << 1 << int(Qt::CheckStateRole) << QVariant(2) << true << "Y";
        // A check state on a text column, or a hint role, is refused and leaves the cell empty.
        QTest::newRow("no tick on a text column") << 2 << int(Qt::CheckStateRole) << QVariant::fromValue(Qt::Checked)
                                                  << false << "";
        QTest::newRow("hint role refused") << 2 << int(Qt::ToolTipRole) << QVariant("x") << false << "";
    }
    void setDataRoundTrip()
    {
        QFETCH(int, col);
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(QString, cell);
        TTable_Model m(Columns(), 2);
        QSignalSpy changed(&m, &TTable_Model::dataChanged);
        // Model row 1 is table row 2, the one Cell(col, 2) reads.
        const QModelIndex at = m.index(1, col - 1);
        QTEST(m.setData(at, value, role), "accepted");
        QCOMPARE(m.Cell(col, 2), cell);
        QCOMPARE(m.data(at, Qt::EditRole).toString(), cell);
        // Only an accepted write sends dataChanged; every refused case here also expects an empty
        // cell, so emptiness stands for refusal.
        QCOMPARE(changed.size(), cell.isEmpty() ? 0 : 1);
        // The check column shows no display text, as checkBoxShowsTickForYOnly checks, so only
        // other columns compare it.
        if (col != 1) QCOMPARE(m.data(at, Qt::DisplayRole).toString(), cell);
    }

    void checkBoxShowsTickForYOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("Y") << "Y" << int(Qt::Checked);
        QTest::newRow("N") << "N" << int(Qt::Unchecked);
        QTest::newRow("untouched") << "" << int(Qt::Unchecked);
        // Only an exact upper-case Y ticks the box; the raw text still comes back under EditRole.
        QTest::newRow("lower case y") << "y" << int(Qt::Unchecked);
    }
    void checkBoxShowsTickForYOnly()
    {
        QFETCH(QString, text);
        TTable_Model m(Columns(), 1);
        m.Set_Cell(1, 1, text);
        const QModelIndex box = m.index(0, 0);
        QTEST(m.data(box, Qt::CheckStateRole).toInt(), "state");
        QVERIFY(!m.data(box, Qt::DisplayRole).isValid());
        QCOMPARE(m.data(box, Qt::EditRole).toString(), text);
        // The check cell is toggled, not typed into; the text cell is the reverse.
        QVERIFY(m.flags(box).testFlag(Qt::ItemIsUserCheckable));
        QVERIFY(!m.flags(box).testFlag(Qt::ItemIsEditable));
        QVERIFY(!m.data(m.index(0, 1), Qt::CheckStateRole).isValid());
        QVERIFY(m.flags(m.index(0, 1)).testFlag(Qt::ItemIsEditable));
    }

    void headerFromColumnDescriptions()
    {
        TTable_Model m(Columns(), 3);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Index"));
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Object index"));
        // An empty hint gives no tooltip at all rather than an empty one.
        QVERIFY(!m.headerData(2, Qt::Horizontal, Qt::ToolTipRole).isValid()); // no empty hint box
        QVERIFY(!m.headerData(3, Qt::Horizontal).isValid());
        // Vertical titles are row numbers from 1, and section 3 is past the 3 rows.
        QCOMPARE(m.headerData(0, Qt::Vertical).toString(), QString("1"));
        QCOMPARE(m.headerData(2, Qt::Vertical).toString(), QString("3"));
        QVERIFY(!m.headerData(3, Qt::Vertical).isValid());
        QVERIFY(!m.headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
        QVERIFY(!m.data(m.index(0, 1), Qt::ToolTipRole).isValid());

        // A language switch renames titles and hints in place.
        QSignalSpy renamed(&m, &TTable_Model::headerDataChanged);
        // Set_Title and Set_Hint count columns from 1, setHeaderData sections from 0; section 3
        // and column 4 are out of range, so only three renames signal.
        m.Set_Title(2, "Indice");
        QVERIFY(m.setHeaderData(0, Qt::Horizontal, "Attivo"));
        QVERIFY(m.setHeaderData(0, Qt::Horizontal, "Spuntate", Qt::ToolTipRole));
        QVERIFY(!m.setHeaderData(3, Qt::Horizontal, "none"));
        m.Set_Hint(4, "none");
        QCOMPARE(renamed.size(), 3);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Indice"));
        // Renaming keeps the editor; Column outside the range gives a blank definition.
        QCOMPARE(m.Column(1).Title, QString("Attivo"));
        QCOMPARE(m.Column(1).Hint, QString("Spuntate"));
        QCOMPARE(m.Column(1).Editor, Cell_Editor::Check_Box);
        QCOMPARE(m.Column(4).Title, QString());
    }

    void reshapeKeepsCells()
    {
        TTable_Model m(Columns(), 4);
        Fill(m, Start_Rows);
        // Growing adds empty rows below; shrinking drops rows from the bottom.
        m.Set_Data_Row_Count(5);
        QCOMPARE(Rows(m), Start_Rows + QStringList{"||"});
        m.Set_Data_Row_Count(2);
        QCOMPARE(Rows(m), (QStringList{"Y|a1|x", "N|a2|y"}));
        m.Set_Data_Col_Count(2);
        QCOMPARE(Rows(m), (QStringList{"Y|a1", "N|a2"}));
        // A column that comes back is empty and a plain text column, the drop-down definition
        // being gone.
        m.Set_Data_Col_Count(3);
        QCOMPARE(Rows(m), (QStringList{"Y|a1|", "N|a2|"}));
        QCOMPARE(m.Column(3).Editor, Cell_Editor::Text);
        // Row 0 and column 4 are outside the data, so these writes are dropped.
        m.Set_Cell(3, 0, "header");
        m.Set_Cell(4, 1, "outside");
        QCOMPARE(m.Cell(3, 0), QString());
        QCOMPARE(m.Cell(4, 1), QString());
        // Clear empties every cell but keeps the row count and column definitions.
        m.Clear();
        QCOMPARE(Rows(m), (QStringList{"||", "||"}));
        QCOMPARE(m.Column(1).Editor, Cell_Editor::Check_Box);
    }

    void contentEndsAtFirstEmptyKey_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("content");
        // Counting stops at the first row whose key is empty once blanks and control characters
        // are ignored; a filled key further down does not count.
        QTest::newRow("all filled") << QStringList{"1", "2", "3"} << 3;
        QTest::newRow("gap ends it") << QStringList{"1", "", "3"} << 1;
        QTest::newRow("blanks are empty") << QStringList{"1", "2", "  "} << 2;
        QTest::newRow("controls are empty") << QStringList{"\t\x01", "2", "3"} << 0;
        QTest::newRow("blanks around a key") << QStringList{" 1 ", "", ""} << 1;
    }
    void contentEndsAtFirstEmptyKey()
    {
        QFETCH(QStringList, keys);
        // Columns from a title alone; both columns are filled so only the key decides.
        TTable_Model m({{"Key"}, {"Other"}}, int(keys.size()));
        for (int r = 1; r <= keys.size(); ++r) {
            m.Set_Cell(1, r, keys[r - 1]);
            m.Set_Cell(2, r, "filled");
        }
        QTEST(m.Content_Row_Count(), "content");
    }
};

QTEST_GUILESS_MAIN(TestTableModel)
#include "tst_table_model.moc"
