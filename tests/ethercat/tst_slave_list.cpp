// The master dialog's slave list (Delete, Move Up, Move Down) and its grids'
// edits copied back into the slaves.
#include "PreparedSlave.h"
#include "ethercat/master/SlaveGrids.h"

#include <QtTest>

using namespace qx;

namespace {

// Loads a prepared fixture and picks one of its devices, device 0 when none is given. The result
// can be null, so callers check it before use.
std::unique_ptr<TESI_File> Prepared(const QString &fixture, int device = 0)
{
    return test::Prepared_Fixture(fixture, device);
}

// The list's slaves by their mnemonics, in order.
QString Order(const TDevList &slaves)
{
    // Joins the mnemonics with no separator. With the one-letter names a, b and c, an untouched
    // list reads "abc", so each reorder case compares a single string.
    QString o;
    for (const auto &s : slaves) o += s->Mnemonic;
    return o;
}

// Chooses which grid a data row exercises. It is stored as an int in the test data and cast back
// in editsCopiedBack.
enum Grid { Slaves, PD_In, PD_Out, CoE };

// The slave grid reads the whole list. Both PD grids read slave 1 (modular.xml, with its slot
// PDOs), so the list needs at least two slaves. The CoE grid reads slave 0 (simple.xml).
TGrid_Rows Rows(Grid grid, const TDevList &slaves)
{
    switch (grid) {
    case Slaves: return Slave_Grid_Rows(slaves);
    case PD_In: return PD_Grid_Rows(*slaves[1], true);
    case PD_Out: return PD_Grid_Rows(*slaves[1], false);
    case CoE: return CoE_Grid_Rows(*slaves[0]);
    }
    // Reached only for an int outside the enum; no rows means the row-range check in
    // editsCopiedBack fails.
    return {};
}

// Writes rows back into the same slave each grid was read from in Rows, so a read, apply and read
// again compares like with like.
void Apply(Grid grid, const TGrid_Rows &rows, TDevList &slaves)
{
    switch (grid) {
    case Slaves: Apply_Slave_Grid_Rows(rows, slaves); break;
    case PD_In: Apply_PD_Grid_Rows(rows, *slaves[1], true); break;
    case PD_Out: Apply_PD_Grid_Rows(rows, *slaves[1], false); break;
    case CoE: Apply_CoE_Grid_Rows(rows, *slaves[0]); break;
    }
}

} // namespace

class TestSlaveList : public QObject {
    Q_OBJECT
private slots:
    // Positions count from 0 in a list of three. A refused move or delete returns false and leaves
    // the order as it was. For example, "up" at 2 swaps c with b to give "acb", and "down" at 0
    // swaps a with b to give "bac".
    void reorder_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("order");
        QTest::newRow("delete first") << "delete" << 0 << true << "bc";
        QTest::newRow("delete last") << "delete" << 2 << true << "ab";
        QTest::newRow("delete before the list") << "delete" << -1 << false << "abc";
        QTest::newRow("delete past the list") << "delete" << 3 << false << "abc";
        QTest::newRow("up") << "up" << 2 << true << "acb";
        QTest::newRow("up the first") << "up" << 0 << false << "abc";
        QTest::newRow("up past the list") << "up" << 3 << false << "abc";
        QTest::newRow("down") << "down" << 0 << true << "bac";
        QTest::newRow("down the last") << "down" << 2 << false << "abc";
        QTest::newRow("down before the list") << "down" << -1 << false << "abc";
    }
    void reorder()
    {
        QFETCH(QString, op);
        QFETCH(int, at);
        QFETCH(bool, done);
        QFETCH(QString, order);
        // Three bare slaves owned by the list, told apart only by their mnemonics.
        TDevList slaves;
        for (const char *m : {"a", "b", "c"}) {
            slaves.push_back(std::make_unique<TESI_File>());
            slaves.back()->Mnemonic = QString::fromLatin1(m);
        }
        // Any op other than "delete" or "up" is taken as a move down.
        const bool r = op == "delete" ? Remove_Slave(slaves, at)
                       : op == "up"   ? Move_Slave_Up(slaves, at)
                                      : Move_Slave_Down(slaves, at);
        // The return value and the resulting order are both checked, so a refusal must also leave
        // the list untouched.
        QCOMPARE(r, done);
        QCOMPARE(Order(slaves), order);
    }

    // A cell typed into a grid, the grid left, and the rows shown again:
    // editable cells come back as typed (check cells as "Y" or "N"), other
    // cells as they were. Slave 1 is simple.xml, slave 2 modular.xml with its
    // slot PDOs after the device's own.
    void editsCopiedBack_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: as it was
        QTest::newRow("slave disabled") << int(Slaves) << 0 << 1 << "N" << "N";
        // A check cell counts as ticked only for an exact "Y"; "y" or "True" come back as "N".
        QTest::newRow("slave check takes only Y") << int(Slaves) << 1 << 1 << "y" << "N";
        QTest::newRow("slave check True is not Y") << int(Slaves) << 1 << 1 << "True" << "N";
        // The typed spaces survive the round trip, so the node address is not trimmed.
        QTest::newRow("node address as typed") << int(Slaves) << 1 << 6 << " 0x10 " << " 0x10 ";
        QTest::newRow("slave mnemonic") << int(Slaves) << 0 << 7 << "Drive 1" << "Drive 1";
        // An empty shown value means the cell is read-only: the typed text is dropped and the old
        // value reappears.
        QTest::newRow("device name not editable") << int(Slaves) << 0 << 2 << "Other" << "";
        QTest::newRow("product code not editable") << int(Slaves) << 0 << 4 << "#x1" << "";
        QTest::newRow("input position") << int(PD_In) << 0 << 5 << "12" << "12";
        // Row 2 is the first slot row, as the check on column 1 in editsCopiedBack confirms.
        QTest::newRow("slot input start bit, not checked here") << int(PD_In) << 2 << 6 << "9" << "9";
        QTest::newRow("last slot input mnemonic") << int(PD_In) << 7 << 7 << "In b" << "In b";
        QTest::newRow("input type not editable") << int(PD_In) << 0 << 3 << "UDINT" << "";
        QTest::newRow("output position") << int(PD_Out) << 1 << 5 << "1999" << "1999";
        QTest::newRow("output length not editable") << int(PD_Out) << 1 << 4 << "32" << "";
        QTest::newRow("coe enable") << int(CoE) << 2 << 1 << "Y" << "Y";
        QTest::newRow("coe pos read") << int(CoE) << 2 << 7 << " 3" << " 3";
        QTest::newRow("coe start bit read") << int(CoE) << 2 << 8 << "7" << "7";
        QTest::newRow("coe time read") << int(CoE) << 2 << 9 << "100" << "100";
        QTest::newRow("coe pos write") << int(CoE) << 2 << 10 << "20" << "20";
        QTest::newRow("coe start bit write") << int(CoE) << 2 << 11 << "8" << "8";
        QTest::newRow("coe on change") << int(CoE) << 2 << 12 << "Y" << "Y";
        QTest::newRow("coe on cmd") << int(CoE) << 2 << 13 << "Y" << "Y";
        QTest::newRow("coe on timer") << int(CoE) << 2 << 14 << "Y" << "Y";
        QTest::newRow("coe on timer takes only Y") << int(CoE) << 2 << 14 << "1" << "N";
        // "abc" comes back unchanged, so this cell is stored as text with no numeric check.
        QTest::newRow("coe time write") << int(CoE) << 2 << 15 << "abc" << "abc";
        QTest::newRow("coe mnemonic") << int(CoE) << 0 << 16 << "Gain" << "Gain";
        QTest::newRow("coe name not editable") << int(CoE) << 0 << 4 << "Other" << "";
        QTest::newRow("coe access not editable") << int(CoE) << 2 << 6 << "ro" << "";
    }
    void editsCopiedBack()
    {
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The order matters: Rows and Apply take simple.xml from index 0 and modular.xml from
        // index 1.
        TDevList slaves;
        slaves.push_back(Prepared("simple.xml"));
        slaves.push_back(Prepared("modular.xml"));
        QVERIFY(slaves[0] && slaves[1]);
        const Grid g = Grid(grid);
        TGrid_Rows rows = Rows(g, slaves);
        // The unsigned cast also rejects a negative row.
        QVERIFY(std::size_t(row) < rows.size());
        if (g == PD_In) QCOMPARE(rows[2][1], QString("Slot")); // the slot rows follow the device's
        // Copied before the typed value goes in, so every cell the row did not type must come back
        // as it was.
        TGrid_Rows expected = rows;
        if (!shown.isEmpty()) expected[std::size_t(row)][column] = shown;
        rows[std::size_t(row)][column] = typed;
        // Leaving the grid copies the rows into the slaves; reading them again gives what the grid
        // would show next.
        Apply(g, rows, slaves);
        QCOMPARE(Rows(g, slaves), expected);
    }

    // A grid with nothing to show has one empty row; leaving it changes nothing.
    void emptyRowsChangeNothing()
    {
        // An empty list shown as one blank row of eight cells must not gain a slave when applied.
        TDevList none;
        Apply_Slave_Grid_Rows({QStringList(8)}, none);
        QVERIFY(none.empty());
        TESI_File bare;
        // A blank CoE row with only the enable cell set must create no object.
        Apply_CoE_Grid_Rows({QStringList{"", "Y"}}, bare);
        // A PD row with only the position cell filled must create no process data either.
        Apply_PD_Grid_Rows({QStringList{"", "", "", "", "", "5"}}, bare, true);
        QVERIFY(bare.COE_Objects_List.empty() && bare.PD_In_List.empty());
    }
};

// No widgets are used, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestSlaveList)
#include "tst_slave_list.moc"
