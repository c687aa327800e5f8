// Auto Pos on slaves built in memory: where the empty cells go, which cells
// stay, which slaves count, and what happens when the exchange array is full.
#include "ethercat/master/AutoPos.h"

#include <QtTest>

using namespace qx;

namespace {

// An entry written as "LEN", "LEN@POS.BIT", "LEN@POS." (no Start Bit) or
// "LEN@.BIT" (no Position); a leading "s" puts it into a slot PDO.
void Add_Entry(TESI_File &slave, bool input, QString text)
{
    // A leading 's' sends the entry to the slot list of its direction.
    const bool slot = text.startsWith(u's');
    if (slot) text.remove(0, 1);
    auto &list = input ? (slot ? slave.PD_In_Slot_List : slave.PD_In_List)
                       : (slot ? slave.PD_Out_Slot_List : slave.PD_Out_List);
    // Only the first entry of an empty list creates its PDO, and every later entry joins that same
    // PDO. Is_Slot is therefore set once per list.
    if (list.empty()) list.emplace_back().Is_Slot = slot;
    TPD_Entry_Def &e = list.back().Entry_List.emplace_back();
    const QStringList parts = text.split(u'@');
    e.Bit_Len = parts[0];
    if (parts.size() > 1) {
        const QStringList place = parts[1].split(u'.');
        e.Position = place[0];
        e.StartBit = place.value(1);
    }
}

// "E:8@0.0,1" an enabled slave with those input entries, "D:..." a disabled one.
std::unique_ptr<TESI_File> Slave(const QString &text, bool input = true)
{
    auto slave = std::make_unique<TESI_File>();
    // Only the first character is checked: 'E' enables the slave, and any other letter leaves it
    // disabled. The entries start after the two-character prefix, so "E:" makes a slave with none.
    slave->Enable = text.startsWith(u'E');
    for (const QString &e : text.mid(2).split(u',', Qt::SkipEmptyParts)) Add_Entry(*slave, input, e);
    return slave;
}

// The cells of the slave's entries in grid order, "POS.BIT" each.
QStringList Places(const TESI_File &slave, bool input = true)
{
    QStringList places;
    // The device's own PDOs come before the slot PDOs. An entry with no cell shows as "." because
    // both of its parts are empty.
    for (const auto *list : input ? std::array{&slave.PD_In_List, &slave.PD_In_Slot_List}
                                  : std::array{&slave.PD_Out_List, &slave.PD_Out_Slot_List})
        for (const TPD_Def &pd : *list)
            for (const TPD_Entry_Def &e : pd.Entry_List) places << e.Position + u'.' + e.StartBit;
    return places;
}

} // namespace

class TestAutoPos : public QObject {
    Q_OBJECT
private slots:
    // The last slave of the list is filled; the others are there to be stepped over.
    void fillsEmptyCells_data()
    {
        QTest::addColumn<QStringList>("slaves");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("bits packed") << QStringList{"E:1,1,1"} << QStringList{"0.0", "0.1", "0.2"};
        // Entries of 8 bits or more start on a byte: 8 at 0.0, 16 at 1.0 (bytes 1 and 2), 8 at
        // 3.0, then 32 at 4.0.
        QTest::newRow("bytes each on a byte") << QStringList{"E:8,16,8,32"} << QStringList{"0.0", "1.0", "3.0", "4.0"};
        QTest::newRow("mixed sizes") << QStringList{"E:1,1,8,1,2,16,4"}
                                     << QStringList{"0.0", "0.1", "1.0", "2.0", "2.1", "3.0", "5.0"};
        // 6 bits fill 0.0 to 0.5. The 3 bits would cross into byte 1, so they start at 1.0, and
        // the 2 bits fit at 1.3.
        QTest::newRow("a short entry does not cross a byte") << QStringList{"E:6,3,2"}
                                                             << QStringList{"0.0", "1.0", "1.3"};
        // 12 bits from 0.0 end at 1.3, so the next bit goes to 1.4.
        QTest::newRow("odd length then bits") << QStringList{"E:12,1"} << QStringList{"0.0", "1.4"};
        // The highest place among the enabled slaves is the 1 bit at 10.3, so the last slave
        // begins at 10.4. Its 8-bit entry then moves on to byte 11.
        QTest::newRow("after the highest place of the enabled slaves")
            << QStringList{"E:8@2.0,1@10.3", "E:8@0.0", "E:1,8"} << QStringList{"10.4", "11.0"};
        QTest::newRow("disabled slaves ignored") << QStringList{"D:8@50.0", "E:8"} << QStringList{"0.0"};
        // Cells already given are kept. The free 8 goes after the slave's own 5.0, "x.y" is left
        // as written, and "8@.0" keeps its start bit and gets byte 7.
        QTest::newRow("filled cells untouched, own places counted")
            << QStringList{"E:8@5.0,8,1@x.y,8@.0"} << QStringList{"5.0", "6.0", "x.y", "7.0"};
        QTest::newRow("a given Start Bit is kept") << QStringList{"E:1@0.0,1@.5,8"}
                                                   << QStringList{"0.0", "0.5", "1.0"};
        // The first slave holds 4.0 and 4.1, so the "2@4." entry of the last slave is given 4.2.
        QTest::newRow("a given Position gets a free bit of its byte")
            << QStringList{"E:2@4.0", "E:2@4.,8@4.,1"} << QStringList{"4.2", "4.0", "5.0"};
        // The device's own 1 bit goes first at 0.0. The slot 8 then takes byte 1, and the slot bit
        // lands at 2.0.
        QTest::newRow("slot PDOs after the device's own") << QStringList{"E:s8,1,s1"}
                                                          << QStringList{"0.0", "1.0", "2.0"};
        QTest::newRow("a slave without the direction's entries") << QStringList{"E:"} << QStringList{};
    }
    void fillsEmptyCells()
    {
        QFETCH(QStringList, slaves);
        QFETCH(QStringList, expected);
        TDevList list;
        for (const QString &s : slaves) list.push_back(Slave(s));
        // Outputs of another slave lie elsewhere and are not in the way.
        Add_Entry(*list.front(), false, "8@0.0");
        const int last = int(list.size()) - 1;
        // The third argument chooses the direction; here it is true, the one that fullArray's
        // error text calls input.
        const Auto_Pos_Result r = Auto_Pos(list, last, true);
        QCOMPARE(Places(*list.back()), expected);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        // Once every cell is filled there is nothing left to do.
        QCOMPARE(Auto_Pos(list, last, true).filled, 0);
        QCOMPARE(Places(*list.back()), expected);
    }

    void fullArray_data()
    {
        QTest::addColumn<QString>("slave");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("left");
        // These rows put the end of the array after byte 1999. The 7 bits at 1998.0 leave byte
        // 1999 for the 8, and the last bit then finds no room, so left is 1.
        QTest::newRow("the last byte fits") << "E:7@1998.0,8,1" << QStringList{"1998.0", "1999.0", "."} << 1;
        // The first 1 bit fills 1999.7. The second bit and the 8 have no room, so left is 2.
        QTest::newRow("the last bit fits") << "E:7@1999.0,1,1,8" << QStringList{"1999.0", "1999.7", ".", "."} << 2;
        // The 8 cannot fit after 1999.3, so placing stops there. The 1 bit that would still fit is
        // not placed, and left counts both.
        QTest::newRow("after one that does not fit, none is placed")
            << "E:4@1999.0,8,1" << QStringList{"1999.0", ".", "."} << 2;
        // An entry longer than the whole array places neither entry.
        QTest::newRow("longer than the array") << "E:2147483647,1" << QStringList{".", "."} << 2;
        // A given start bit is kept, but no byte is found for it past 1999, so the entry stays
        // ".3".
        QTest::newRow("a Start Bit given past the end") << "E:8@1999.0,1@.3" << QStringList{"1999.0", ".3"} << 1;
    }
    void fullArray()
    {
        QFETCH(QString, slave);
        QFETCH(QStringList, expected);
        QFETCH(int, left);
        TDevList list;
        list.push_back(Slave(slave));
        const Auto_Pos_Result r = Auto_Pos(list, 0, true);
        QCOMPARE(Places(*list[0]), expected);
        QCOMPARE(r.left, left);
        // The message gives the count left over and numbers slaves from 1.
        QVERIFY2(r.error.contains(QString("no room for %1 input entr").arg(left)) && r.error.contains("slave 1"),
                 qPrintable(r.error));
    }

    void wholeListPlacesEveryEnabledSlave()
    {
        TDevList list;
        list.push_back(Slave("E:8,1"));
        list.push_back(Slave("D:8"));
        list.push_back(Slave("E:1,16"));
        Add_Entry(*list[0], false, "16");
        Add_Entry(*list[2], false, "8@0.0");
        Add_Entry(*list[2], false, "1");
        // Auto_Pos_All goes over every enabled slave, inputs then outputs, in list order. It
        // returns one step for each slave and direction that had something to fill.
        const std::vector<Auto_Pos_Step> steps = Auto_Pos_All(list);
        // Slave 1 inputs take 0.0 and 1.0. The disabled slave is not touched. Slave 3 inputs start
        // after 1.0, so its bit goes to 1.1 and its 16 bits to 2.0.
        QCOMPARE(Places(*list[0]), (QStringList{"0.0", "1.0"}));
        QCOMPARE(Places(*list[1]), QStringList{"."});
        QCOMPARE(Places(*list[2]), (QStringList{"1.1", "2.0"}));
        QCOMPARE(Places(*list[0], false), QStringList{"1.0"}); // after slave 3's placed output
        QCOMPARE(Places(*list[2], false), (QStringList{"0.0", "3.0"}));
        QStringList done;
        for (const Auto_Pos_Step &s : steps)
            done << QString("%1 %2 %3 %4-%5")
                        .arg(s.slave + 1)
                        .arg(s.input ? "in" : "out")
                        .arg(s.result.filled)
                        .arg(Place_Text(s.result.first_place), Place_Text(s.result.last_place));
        // Each step reads slave number from 1, direction, count filled, then the first and last
        // place. No step appears for the disabled slave.
        QCOMPARE(done, (QStringList{"1 in 2 0.0-1.0", "1 out 1 1.0-1.0", "3 in 2 1.1-2.0", "3 out 1 3.0-3.0"}));
        // After one whole pass nothing is left, so no steps come back.
        QVERIFY(Auto_Pos_All(list).empty());
    }

    void slaveOutsideTheList()
    {
        TDevList list;
        list.push_back(Slave("E:8"));
        // An index past the end and a negative index both give an error. The slave's entries stay
        // unplaced.
        QVERIFY(!Auto_Pos(list, 1, true).error.isEmpty());
        QVERIFY(!Auto_Pos(list, -1, false).error.isEmpty());
        QCOMPARE(Places(*list[0]), QStringList{"."});
    }
};

QTEST_GUILESS_MAIN(TestAutoPos)
#include "tst_auto_pos.moc"
