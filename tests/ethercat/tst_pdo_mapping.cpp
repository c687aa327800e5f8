// Choosing a slave's own PDOs and their entries: the selection rules, adding
// and removing entries, and committing or dropping the working state, in the
// core and through the mapping dialog.
#include "PreparedSlave.h"
#include "ethercat/slave/PdoMappingEditing.h"
#include "ethercat/ui/UEtherCATMaster_PDO_Map_Insert.h"
#include "ethercat/ui/UEtherCATMaster_PDO_Mapping.h"
#include "lang/ProgramTexts.h"
#include "platform/ui/AdvGrid.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace qx;

namespace {

// mapping.xml. Rows of the PDO grid: 1 In A (assigned; a1 6000:1, a2 6000:2
// fixed, gap; excludes 1A01), 2 In B (1A01), 3 In C (6000:1), 4 In D (6020:1,
// gap), 5 In E (fixed PDO), 6 Out A (assigned), 7 Out B (6000:1).
std::unique_ptr<TESI_File> Mapping_Slave()
{
    auto esi = test::Prepared_Fixture(QStringLiteral("mapping.xml"));
    if (esi) Begin_Mapping(*esi);
    return esi;
}

// "YNNN..." of the working selection, one letter per PDO.
QString Selection(const TESI_File &slave)
{
    QString s;
    for (int k = 0; k < Mapping_Pdo_Count(slave); ++k) s += Mapping_Pdo(slave, k)->App_PDO_Map_Select ? u'Y' : u'N';
    return s;
}

QString Entry_Names(const TESI_File &slave, int row)
{
    QStringList names;
    for (const QStringList &r : Mapping_Entry_Rows(*Mapping_Pdo(slave, row - 1)))
        names << (r[0].isEmpty() ? r[1] + u':' + r[2] : r[0]);
    return names.join(u' ');
}

QString Names(const std::vector<const TPDOMapVar *> &items)
{
    QStringList names;
    for (const TPDOMapVar *v : items) names << v->Name;
    return names.join(u' ');
}

// The stored mapping and the device process data, for before/after comparisons.
QString Stored(const TESI_File &slave)
{
    QStringList parts;
    for (int k = 0; k < Mapping_Pdo_Count(slave); ++k) {
        const TPdo &p = *Mapping_Pdo(slave, k);
        QString s = p.PDO_Map_Select ? "Y" : "N";
        for (const TEntry &e : p.EntryList) s += e.Removed ? 'r' : '.';
        s += QString::number(p.List_AddPDO.size());
        parts << s;
    }
    for (const auto *list : {&slave.PD_In_List, &slave.PD_Out_List})
        for (const TPD_Def &pd : *list)
            for (const TPD_Entry_Def &e : pd.Entry_List) parts << pd.Index + '/' + e.Index + ':' + e.SubIndex + '@' + e.Position;
    return parts.join(u' ');
}

void Type_Positions(TESI_File &slave)
{
    int n = 0;
    for (auto *list : {&slave.PD_In_List, &slave.PD_Out_List, &slave.PD_In_Slot_List})
        for (TPD_Def &pd : *list)
            for (TPD_Entry_Def &e : pd.Entry_List) e.Position = QString::number(++n);
}

template <class D>
void When_Shown(std::function<void(D &)> f)
{
    QTimer::singleShot(0, [f] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) f(*d);
    });
}

// The user ticks or unticks the Selected box of row.
void Tick(TFEtherCATMaster_PDO_Mapping &d, int row, bool on)
{
    QAbstractItemModel *m = d.ACG_PDO_Map->model();
    m->setData(m->index(row - 1, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

} // namespace

class TestPdoMapping : public QObject {
    Q_OBJECT
private slots:
    // Steps: "+R" selects row R (the last one's result is compared), "-R"
    // deselects it, "xR.E" removes entry E (from 0) of row R.
    void selectionRules_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("selection");
        QTest::newRow("excluded by an assigned PDO") << QStringList{"+2"} << 5728 << "YNNNNYN";
        QTest::newRow("entry already mapped") << QStringList{"+3"} << 5729 << "YNNNNYN";
        QTest::newRow("gap entries overlap") << QStringList{"+4"} << 5729 << "YNNNNYN";
        QTest::newRow("other direction may share") << QStringList{"+7"} << 0 << "YNNNNYY";
        QTest::newRow("own exclude list plays no part") << QStringList{"-1", "+2", "+1"} << 0 << "YYNNNYN";
        QTest::newRow("removed entry frees its object") << QStringList{"x1.0", "+3"} << 0 << "YNYNNYN";
        QTest::newRow("fixed PDO can be selected") << QStringList{"+5"} << 0 << "YNNNYYN";
        QTest::newRow("fixed PDO can be deselected") << QStringList{"+5", "-5"} << 0 << "YNNNNYN";
    }
    void selectionRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, refused);
        QFETCH(QString, selection);
        auto slave = Mapping_Slave();
        QVERIFY(slave);
        QCOMPARE(Selection(*slave), "YNNNNYN");
        int last = 0;
        for (const QString &s : steps) {
            const int row = s.mid(1).section(u'.', 0, 0).toInt();
            if (s[0] == u'+') last = Select_Pdo(*slave, row - 1);
            else if (s[0] == u'-') Deselect_Pdo(*slave, row - 1);
            else QVERIFY(Remove_Entry(*slave, row - 1, s.section(u'.', 1).toInt()));
        }
        QCOMPARE(last, refused);
        QCOMPARE(Selection(*slave), selection);
    }

    void candidatesAddAndRemove()
    {
        auto slave = Mapping_Slave();
        QVERIFY(slave);
        // What In A's ESI entries map is not offered; the gap maps nothing offered.
        QCOMPARE(Names(Add_Candidates(*slave, 0)), "Inputs_3 Inputs_4 More");
        QCOMPARE(Names(Add_Candidates(*slave, 1)), ""); // not assigned
        QVERIFY(Remove_Entry(*slave, 0, 0));            // a1
        QVERIFY(!Remove_Entry(*slave, 0, 0));           // a2 is fixed
        QCOMPARE(Entry_Names(*slave, 1), "a2 #x0:0");
        const std::vector<const TPDOMapVar *> offered = Add_Candidates(*slave, 0);
        QCOMPARE(Names(offered), "Inputs_1 Inputs_3 Inputs_4 More");
        QVERIFY(Add_Entry(*slave, 0, offered[3]));
        // An object the user added may be added again.
        QCOMPARE(Names(Add_Candidates(*slave, 0)), "Inputs_1 Inputs_3 Inputs_4 More");
        QVERIFY(Add_Entry(*slave, 0, offered[0]));
        QCOMPARE(Entry_Names(*slave, 1), "a2 #x0:0 More Inputs_1");
        QCOMPARE(Mapping_Pdo(*slave, 0)->GetPDOCount(), 4);
        QVERIFY(Remove_Entry(*slave, 0, 2)); // the first added object
        QCOMPARE(Entry_Names(*slave, 1), "a2 #x0:0 Inputs_1");
        QVERIFY(!Remove_Entry(*slave, 0, 3));
        // A fixed PDO takes neither.
        QVERIFY(Select_Pdo(*slave, 4) == 0);
        QVERIFY(Add_Candidates(*slave, 4).empty());
        QVERIFY(!Remove_Entry(*slave, 4, 0));
        QCOMPARE(Mapping_Pdo_Row(*Mapping_Pdo(*slave, 4), true), (QStringList{"Y", "In E (fixed)", "Input", "False"}));
        QCOMPARE(Mapping_Pdo_Row(*Mapping_Pdo(*slave, 6), false),
                 (QStringList{"N", "Out B (maps 6000:1 as In A does)", "Output", "True"}));
    }

    // Through the dialog: a refused tick is set back, the fixed PDO locks its
    // buttons, and unticking returns a PDO to its ESI entries.
    void dialogEditsTheWorkingState()
    {
        test::Scripted_Dialogs scripted;
        auto slave = Mapping_Slave();
        QVERIFY(slave);
        TFEtherCATMaster_PDO_Mapping d;
        d.Device = slave.get();
        d.FormShow();
        QCOMPARE(d.ACG_PDO_Map->Row_Count(), 8);
        QCOMPARE(d.ACG_PDO_Map->Cell(1, 0), "Selected");
        QCOMPARE(d.ACG_Desc_PDO->Row_Count(), 2); // one blank row
        QVERIFY(!d.Btn_AddPDO->isEnabled());

        Tick(d, 3, true);
        QCOMPARE(scripted.messages, QStringList{Txt(5729)});
        QCOMPARE(d.ACG_PDO_Map->Cell(1, 3), "N");
        QVERIFY(!Mapping_Pdo(*slave, 2)->App_PDO_Map_Select);

        d.Show_Data_PDO(5);
        QCOMPARE(d.ACG_PDO_Map->Cell(4, 5), "False");
        QVERIFY(!d.Btn_AddPDO->isEnabled() && !d.Btn_RemovePDO->isEnabled());

        d.ACG_PDO_Map->Set_Current_Cell(2, 1);
        d.Show_Data_PDO(1);
        QVERIFY(d.Btn_AddPDO->isEnabled() && d.Btn_RemovePDO->isEnabled());
        QCOMPARE(d.ACG_Desc_PDO->Cell(1, 1), "a1");
        d.ACG_Desc_PDO->Set_Current_Cell(1, 1);
        d.Btn_RemovePDO->click();
        QCOMPARE(d.ACG_Desc_PDO->Cell(1, 1), "a2");
        QTimer::singleShot(0, d.Insert_Dialog, [&] {
            QCOMPARE(d.Insert_Dialog->ACG_PDO_Insert->Row_Count(), 5);
            QCOMPARE(d.Insert_Dialog->ACG_PDO_Insert->Cell(1, 4), "More");
            d.Insert_Dialog->ACG_PDO_Insert->Set_Current_Cell(1, 4);
            d.Insert_Dialog->Btn_OK->click();
        });
        d.Btn_AddPDO->click();
        QCOMPARE(d.ACG_Desc_PDO->Row_Count(), 4);
        QCOMPARE(d.ACG_Desc_PDO->Cell(1, 3), "More");
        QCOMPARE(d.ACG_Desc_PDO->Cell(4, 3), "8");

        Tick(d, 1, false);
        Tick(d, 1, true);
        QCOMPARE(d.ACG_PDO_Map->Cell(1, 1), "Y");
        QCOMPARE(Entry_Names(*slave, 1), "a1 a2 #x0:0");
        QCOMPARE(d.ACG_Desc_PDO->Row_Count(), 4);
        QCOMPARE(scripted.messages.size(), 1);
    }

    // What reaches the slave: nothing but after OK, and only a change rebuilds
    // the device process data, whose positions then start empty.
    void commitOrCancel_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("changed");
        QTest::newRow("OK without change keeps positions") << false << true << false;
        QTest::newRow("OK after a change rebuilds") << true << true << true;
        QTest::newRow("Cancel keeps everything") << true << false << false;
    }
    void commitOrCancel()
    {
        QFETCH(bool, change);
        QFETCH(bool, ok);
        QFETCH(bool, changed);
        test::Scripted_Dialogs scripted;
        auto slave = Mapping_Slave();
        QVERIFY(slave);
        Type_Positions(*slave);
        const QString before = Stored(*slave);
        When_Shown<TFEtherCATMaster_PDO_Mapping>([&](TFEtherCATMaster_PDO_Mapping &d) {
            if (change) {
                Tick(d, 7, true);
                d.ACG_PDO_Map->Set_Current_Cell(2, 1);
                d.Show_Data_PDO(1);
                d.ACG_Desc_PDO->Set_Current_Cell(1, 1);
                d.Btn_RemovePDO->click();
            }
            (ok ? d.Btn_OK : d.Btn_Cancel)->click();
        });
        QCOMPARE(Edit_PDO_Mapping(nullptr, *slave), changed);
        if (!changed) {
            QCOMPARE(Stored(*slave), before);
        } else {
            QCOMPARE(Stored(*slave), "Yr..0 N.0 N.0 N..0 N.0 Y.0 Y.0 #x1A00/#x6000:2@ #x1A00/#x0:0@ "
                                     "#x1600/#x7000:1@ #x1601/#x6000:1@");
        }
        QCOMPARE(scripted.messages, QStringList());
    }
};

QTEST_MAIN(TestPdoMapping)
#include "tst_pdo_mapping.moc"
