/*
 * Checks that TAdv_Grid views on a TTable_Model choose each cell's editor from the column
 * descriptions, toggle check-box cells with Space, and share cells, header hints and hidden flags
 * with every grid on the same model. In the grid calls, a cell is addressed as (column, row), each
 * one past the model index: four descriptions give Col_Count 5, and three rows give Row_Count 4.
 * Row 0 holds the header titles. So grid cell (3,1) is the model's index(0,2).
 */
#include "platform/ui/AdvGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using qx::Cell_Editor;
using qx::TAdv_Grid;
using qx::TColumn_Def;
using qx::TTable_Model;

namespace {
// Four descriptions: a check box, a text, a drop-down offering "A" and "B", and a text column
// whose last field is true, which is why grid column 4 (Spare) starts hidden.
QList<TColumn_Def> Columns()
{
    return {{"Enable", "", Cell_Editor::Check_Box, {}, false},
            {"Name", "", Cell_Editor::Text, {}, false},
            {"Mode", "", Cell_Editor::Drop_Down, {"A", "B"}, false},
            {"Spare", "", Cell_Editor::Text, {}, true}};
}
} // namespace

class TestAdvGrid : public QObject {
    Q_OBJECT
private slots:
    // The drop-down on Mode opens with the two choices and the stored "B", and writes its pick
    // back to grid cell (3,1); the Name editor is a line edit that shows the stored text.
    void editorsFollowColumnDescriptions()
    {
        TTable_Model m(Columns(), 3);
        TAdv_Grid g(&m);
        m.Set_Cell(2, 1, "first");
        m.Set_Cell(3, 1, "B");

        const QModelIndex mode = m.index(0, 2);
        g.openPersistentEditor(mode);
        auto *combo = qobject_cast<QComboBox *>(g.indexWidget(mode));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QString("B"));
        combo->setCurrentText("A");
        // The delegate is called directly to commit the combo's text, because nothing in the test
        // closes the editor.
        g.itemDelegate()->setModelData(combo, &m, mode);
        QCOMPARE(m.Cell(3, 1), QString("A"));

        const QModelIndex name = m.index(0, 1);
        g.openPersistentEditor(name);
        auto *line = qobject_cast<QLineEdit *>(g.indexWidget(name));
        QVERIFY(line);
        QCOMPARE(line->text(), QString("first"));
    }

    // Space on a check box ticks an untouched cell first, then toggles.
    void spaceTogglesCheckBox()
    {
        TTable_Model m(Columns(), 3);
        TAdv_Grid g(&m);
        g.Set_Current_Cell(1, 2);
        // Grid column 1 is the Enable check box; an empty cell reads back as "N" through the grid.
        QCOMPARE(g.Cell(1, 2), QString("N"));
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(m.Cell(1, 2), QString("Y"));
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(m.Cell(1, 2), QString("N"));
        // Space changes only the current cell, so the same column in row 1 stays empty in the
        // model.
        QCOMPARE(m.Cell(1, 1), QString());
    }

    void gridsShareTheirModel()
    {
        TTable_Model m(Columns(), 3);
        TAdv_Grid a(&m), b(&m);
        // The counts are 5 and 4 because the grid adds one fixed column and one header row to the
        // 4 columns and 3 rows.
        QCOMPARE(a.Col_Count(), 5);
        QCOMPARE(a.Row_Count(), 4);
        a.Set_Cell(2, 3, "shared");
        a.Set_Cell(2, 0, "Title");
        a.Set_Header_Hint(2, "Hint");
        QCOMPARE(b.Cell(2, 3), QString("shared"));
        QCOMPARE(b.Cell(2, 0), QString("Title"));
        QCOMPARE(m.Column(2).Hint, QString("Hint"));

        // The hidden flags of the descriptions decide what shows, also after a reshape.
        QVERIFY(b.Is_Column_Hidden(4));
        QCOMPARE(b.Last_Visible_Column(), 3);
        a.Hide_Column(3);
        QVERIFY(b.Is_Column_Hidden(3));
        QVERIFY(m.Column(3).Hidden);
        // Widening to five data columns keeps both hidden columns hidden, and the added column
        // shows, so the last visible column becomes 5.
        m.Set_Data_Col_Count(5);
        QVERIFY(b.Is_Column_Hidden(3));
        QVERIFY(b.Is_Column_Hidden(4));
        QCOMPARE(b.Last_Visible_Column(), 5);
        QList<TColumn_Def> columns = Columns();
        columns[1].Hidden = true;
        // New descriptions replace the earlier Hide_Column: grid column 3 shows again, Name (grid
        // 2) is now hidden, and Spare is hidden again.
        m.Set_Columns(columns);
        QVERIFY(b.Is_Column_Hidden(2));
        QVERIFY(!b.Is_Column_Hidden(3));
        QCOMPARE(b.Last_Visible_Column(), 3);

        // A grid let go of a model keeps one of its own.
        a.Set_Model(nullptr);
        // With no model, the grid falls back to a single column of its own; the cells written
        // afterwards stay out of m.
        QCOMPARE(a.Col_Count(), 1);
        a.Set_Col_Count(3);
        a.Set_Row_Count(4);
        a.Set_Cell(2, 3, "own");
        QCOMPARE(a.Cell(2, 3), QString("own"));
        QCOMPARE(m.Cell(2, 3), QString("shared"));
    }
};

// QTEST_MAIN is used rather than the GUI-less form because the grid and its editors are widgets.
QTEST_MAIN(TestAdvGrid)
#include "tst_adv_grid.moc"
