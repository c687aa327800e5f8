// Choosing modules for slot instances: the working copy, the offered modules,
// the minimum rule, applying to the slave, and the slots dialog on top.
#include "ethercat/slave/SlotEditing.h"
#include "ethercat/ui/UEtherCATMaster_Slots.h"
#include "platform/ui/AdvGrid.h"
#include "PreparedSlave.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace qx;

namespace {

// modular.xml, device 0. Slots grid rows: 1-3 Term_0..2 (module #x100 each,
// idents #x100 and #x200), 4 Single (class DI), 5-6 Both_0/1 (ident #x200, empty).
std::unique_ptr<TESI_File> Modular() { return test::Prepared_Fixture(QStringLiteral("modular.xml")); }

using test::Pdo_Indices;

// Every slot entry gets a position naming its instance and place, as a user would type them.
void Type_Positions(TESI_File &slave)
{
    // Both lists are filled, so an entry's position names its instance and its place within that
    // instance's entries, e.g. the second entry of instance 1 gets "1-1". After an apply, a
    // position that is still there shows the entry object was kept, not rebuilt.
    for (auto *list : {&slave.PD_In_Slot_List, &slave.PD_Out_Slot_List})
        for (TPD_Def &pd : *list)
            for (std::size_t k = 0; k < pd.Entry_List.size(); ++k)
                pd.Entry_List[k].Position = QStringLiteral("%1-%2").arg(pd.Slot_InstanceNo).arg(k);
}

// Flattens positions in PDO order and then entry order, so the result shows both which entries
// survived and their order; an entry that was built afresh shows up as an empty string.
QStringList Positions(const std::vector<TPD_Def> &list)
{
    QStringList positions;
    for (const TPD_Def &pd : list)
        for (const TPD_Entry_Def &e : pd.Entry_List) positions << e.Position;
    return positions;
}

// Joined with single spaces; an empty vector gives "", which is what the "past the last row" case
// expects.
QString Idents(const std::vector<TModuleForSlot> &modules)
{
    QStringList idents;
    for (const TModuleForSlot &m : modules) idents << m.ModuleIdent;
    return idents.join(u' ');
}

// Returns the offered module whose ModuleIdent matches exactly, or a default-constructed
// TModuleForSlot when the row does not offer that identifier.
TModuleForSlot Offered(const TESI_File &slave, const TSlot_Work &work, int index, const QString &ident)
{
    for (const TModuleForSlot &m : Modules_For_Slot(slave, work, index))
        if (m.ModuleIdent == ident) return m;
    return {};
}

// Runs f on the modal dialog of type D once it is shown.
template <class D>
void When_Shown(std::function<void(D &)> f)
{
    // A zero-delay single shot runs only once control returns to an event loop, so it fires inside
    // the dialog's modal loop after the dialog is shown; if at that moment the active modal widget
    // is not a D, f is never called.
    QTimer::singleShot(0, [f] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) f(*d);
    });
}

} // namespace

// Drives the slot-editing functions on the modular.xml fixture; grid rows are 1-based, while the
// functions take instance indices, i.e. row - 1.
class TestSlotEditing : public QObject {
    Q_OBJECT
private slots:
    void offeredModules_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("idents");
        // Row is a 1-based slots-grid row; row 7 lies past the six instances, so no module is
        // offered there.
        QTest::newRow("by identifier, one unknown") << 1 << "#x100 #x200";
        QTest::newRow("by class, in file order") << 4 << "#x100 #x200";
        QTest::newRow("identifier no module carries") << 5 << "#x200";
        QTest::newRow("past the last row") << 7 << "";
    }
    void offeredModules()
    {
        QFETCH(int, row);
        QFETCH(QString, idents);
        auto slave = Modular();
        QVERIFY(slave);
        // Slot Both also lists an identifier that no module carries.
        slave->Device()->Slots.Slot_List[2].ModuleIdent_List.push_back({QStringLiteral("#x999"), QString()});
        const TSlot_Work work = Copy_Slot_List(*slave);
        // Six instances: Term_0..2, Single, and Both_0/1.
        QCOMPARE(work.Instance_Count(), 6);
        QCOMPARE(Idents(Modules_For_Slot(*slave, work, row - 1)), idents);
    }

    void minimumInstances_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("clearRow");
        QTest::addColumn<int>("fillRow"); // with #x200
        QTest::addColumn<QString>("message");
        // Matched verbatim against Check_Conf's message, so the expected text must stay exactly as
        // written.
        const QString short_ = "Error!! the Minimun Modules selected mus be %1";
        // Term's three instances all hold modules, so clearing grid row 2 leaves 2 chosen, which
        // is below 3 and fails with slot 0; with a minimum of 2, the next row passes. Both's
        // instances start empty: 0 is below 1, while filling row 6 (Both_1) with #x200 reaches 1.
        QTest::newRow("cleared below the minimum") << 0 << 3 << 2 << 0 << short_.arg(3);
        QTest::newRow("cleared, still enough") << 0 << 2 << 2 << 0 << "";
        QTest::newRow("empty slot with a minimum") << 2 << 1 << 0 << 0 << short_.arg(1);
        QTest::newRow("filled up to the minimum") << 2 << 1 << 0 << 6 << "";
    }
    void minimumInstances()
    {
        QFETCH(int, slot);
        QFETCH(int, minimum);
        QFETCH(int, clearRow);
        QFETCH(int, fillRow);
        QFETCH(QString, message);
        auto slave = Modular();
        QVERIFY(slave);
        slave->Slots_List[std::size_t(slot)].MinInstances = minimum;
        TSlot_Work work = Copy_Slot_List(*slave);
        // Zero in clearRow or fillRow means that step is skipped; when a step is taken, it must
        // report success.
        if (clearRow) QVERIFY(Clear_Slot(work, clearRow - 1));
        if (fillRow) QVERIFY(Select_Module(work, fillRow - 1, Offered(*slave, work, fillRow - 1, "#x200")));
        const Slot_Check check = Check_Conf(work);
        QCOMPARE(check.message, message);
        // slot is -1 when the check passes, and otherwise the Slots_List index whose minimum
        // failed.
        QCOMPARE(check.slot, message.isEmpty() ? -1 : slot);
    }

    // Choosing the module an instance holds changes nothing; another module
    // replaces only that instance's PDOs.
    void sameModuleKeepsPositions()
    {
        auto slave = Modular();
        QVERIFY(slave);
        Type_Positions(*slave);
        const QString before = Pdo_Indices(slave->PD_In_Slot_List);
        TSlot_Work work = Copy_Slot_List(*slave);
        // Instance 1 already holds #x100, so Apply_Slots must report false (nothing changed), and
        // both the indices and the typed positions stay as they were.
        QVERIFY(Select_Module(work, 1, Offered(*slave, work, 1, "#x100")));
        QVERIFY(!Apply_Slots(*slave, work));
        QCOMPARE(Pdo_Indices(slave->PD_In_Slot_List), before);
        QCOMPARE(Positions(slave->PD_In_Slot_List), (QStringList{"0-0", "0-1", "1-0", "1-1", "2-0", "2-1"}));

        // Term_2 switches to #x200: its entries are rebuilt into a single one-entry PDO with an
        // empty position, while instances 0 and 1 keep their entry objects.
        QVERIFY(Select_Module(work, 2, Offered(*slave, work, 2, "#x200")));
        QVERIFY(Apply_Slots(*slave, work));
        QCOMPARE(Pdo_Indices(slave->PD_In_Slot_List), "0.0:0x1A00/0x6000,0x6010;0.1:0x1A01/0x6020,0x6030;0.2:0x1A02/0x6040");
        QCOMPARE(Positions(slave->PD_In_Slot_List), (QStringList{"0-0", "0-1", "1-0", "1-1", ""}));
        // The chosen module's Name changes, while ModuleName keeps the instance's own name.
        QCOMPARE(slave->Slots_List[0].Select_Module[2].Name, "Module 200");
        QCOMPARE(slave->Slots_List[0].Select_Module[2].ModuleName, "Term_2");
        QCOMPARE(Positions(slave->PD_Out_Slot_List), (QStringList{"0-0", "1-0"})); // M200 has no outputs
        QCOMPARE(slave->Init_Command_List.size(), std::size_t(2));
    }

    // Clearing the first instance moves the following ones' indices down; their objects stay.
    void clearingRenumbers()
    {
        auto slave = Modular();
        QVERIFY(slave);
        Type_Positions(*slave);
        TSlot_Work work = Copy_Slot_List(*slave);
        // Clearing Term_0 keeps the instance's grid row and name, with the module columns blank.
        QVERIFY(Clear_Slot(work, 0));
        QCOMPARE(Slot_Grid_Row(*work.Instance(0)), (QStringList{"Term_0", "", "", ""}));
        QVERIFY(Apply_Slots(*slave, work));
        // The remaining PDOs are renumbered from 0x1A00, 0x1600 and 0x6000, yet positions "1-0",
        // "1-1" and so on show that the same entry objects moved down.
        QCOMPARE(Pdo_Indices(slave->PD_In_Slot_List), "0.1:0x1A00/0x6000,0x6010;0.2:0x1A01/0x6020,0x6030");
        QCOMPARE(Pdo_Indices(slave->PD_Out_Slot_List), "0.1:0x1600/0x7000;0.2:0x1601/0x7010");
        QCOMPARE(Positions(slave->PD_In_Slot_List), (QStringList{"1-0", "1-1", "2-0", "2-1"}));
        QCOMPARE(slave->Init_Command_List.size(), std::size_t(2));
        // Only two init commands remain, and the second is now at 0x8010.
        QCOMPARE(slave->Init_Command_List[1].Index_, "0x8010");
        QVERIFY(slave->Slots_List[0].Select_Module[0].ModuleIdent.isEmpty());
    }

    // The dialog shows the working copy, refuses OK below the minimum and
    // stays open; the slave changes only after OK.
    void dialogRefusesThenApplies()
    {
        // Its messages and icons lists are read at the end to see what the dialog reported.
        test::Scripted_Dialogs scripted;
        auto slave = Modular();
        QVERIFY(slave);
        // A minimum of 3 makes clearing any one Term instance fail the OK check.
        slave->Slots_List[0].MinInstances = 3;
        bool refusedStayedOpen = false;
        // Queued before Edit_Slots, so this runs inside the dialog's modal loop. Cell takes
        // (column, row), with row 0 as the header; 7 rows are the header plus six instances.
        When_Shown<TFEtherCATMaster_Slots>([&](TFEtherCATMaster_Slots &d) {
            QCOMPARE(d.ACG_Slots->Row_Count(), 7);
            QCOMPARE(d.ACG_Slots->Cell(1, 3), "Term_2");
            QCOMPARE(d.ACG_Slots->Cell(2, 3), "Module 100");
            QCOMPARE(d.ACG_Slots->Cell(3, 0), "Module Ident");
            QCOMPARE(d.ACG_Slots->Cell(2, 5), "");
            // Selects grid row 2 (Term_1) and clears it; that leaves two Term modules, below the
            // minimum.
            d.ACG_Slots->Set_Current_Cell(1, 2);
            d.Btn_ClearSlot->click();
            QCOMPARE(d.ACG_Slots->Cell(2, 2), "");
            // The refused OK must leave the dialog visible, with exactly one message, and must not
            // touch the slave yet; the next line checks that the slave still holds #x100.
            d.Btn_OK->click();
            refusedStayedOpen = d.isVisible() && scripted.messages.size() == 1;
            QCOMPARE(slave->Slots_List[0].Select_Module[1].ModuleIdent, "#x100");
            // Module grid row 2 is the #x200 module; selecting it refills Term_1, so Term is back
            // to three.
            d.ACG_Modules->Set_Current_Cell(1, 2);
            QCOMPARE(d.ACG_Modules->Cell(3, 2), "#x200");
            d.Btn_SelectModule->click();
            QCOMPARE(d.ACG_Slots->Cell(2, 2), "Module 200");
            // On Both_0 the module grid has two rows: the header and the one offered module.
            d.ACG_Slots->Set_Current_Cell(1, 5); // Both: one module offered, none chosen
            QCOMPARE(d.ACG_Modules->Row_Count(), 2);
            // Term now meets its minimum, so this OK closes the dialog, and Edit_Slots returns
            // true and applies the changes.
            d.Btn_OK->click();
        });
        QVERIFY(Edit_Slots(nullptr, *slave));
        QVERIFY(refusedStayedOpen);
        QCOMPARE(scripted.messages, QStringList{"Error!! the Minimun Modules selected mus be 3"});
        QCOMPARE(scripted.icons, QList<Msg_Icon>{Msg_Icon::Error});
        QCOMPARE(slave->Slots_List[0].Select_Module[1].ModuleIdent, "#x200");
        // Term_1 now has a one-entry PDO (0x6020), and Term_2's entries move up to 0x6030 and
        // 0x6040.
        QCOMPARE(Pdo_Indices(slave->PD_In_Slot_List), "0.0:0x1A00/0x6000,0x6010;0.1:0x1A01/0x6020;0.2:0x1A02/0x6030,0x6040");
    }

    void dialogCancelKeepsTheSlave()
    {
        test::Scripted_Dialogs scripted;
        auto slave = Modular();
        QVERIFY(slave);
        const QString before = Pdo_Indices(slave->PD_In_Slot_List);
        // Clears Term_0, then cancels; Edit_Slots must return false and leave the PDOs and the
        // chosen module as they were.
        When_Shown<TFEtherCATMaster_Slots>([](TFEtherCATMaster_Slots &d) {
            d.ACG_Slots->Set_Current_Cell(1, 1);
            d.Btn_ClearSlot->click();
            d.Btn_Cancel->click();
        });
        QVERIFY(!Edit_Slots(nullptr, *slave));
        QCOMPARE(Pdo_Indices(slave->PD_In_Slot_List), before);
        QCOMPARE(slave->Slots_List[0].Select_Module[0].ModuleIdent, "#x100");
    }

    // The command line's choices: by identifier or a unique name, refused with a reason.
    void placeModules_data()
    {
        // Each choice is a 1-based slot row, then '=', then a module identifier or name.
        QTest::addColumn<QStringList>("choices"); // "row=module"
        QTest::addColumn<int>("bothMinimum");
        QTest::addColumn<bool>("twinNames"); // both modules named "Twin"
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("indices");
        const QString terms = "0.0:0x1A00/0x6000,0x6010;0.1:0x1A01/0x6020,0x6030;0.2:0x1A02/0x6040,0x6050";
        // "#X200" matches #x200 regardless of case; Both_0 gains the PDO after Term's three PDOs.
        QTest::newRow("identifier, any letter case")
            << QStringList{"5=#X200"} << 0 << false << "" << terms + ";2.0:0x1A03/0x6660";
        // "M200" replaces Term_0's two-entry PDO with one entry, and the later entry indices shift
        // down by one.
        QTest::newRow("type name") << QStringList{"1=M200"} << 0 << false << ""
                                   << "0.0:0x1A00/0x6000;0.1:0x1A01/0x6010,0x6020;0.2:0x1A02/0x6030,0x6040";
        // "module 100" is matched against the display name regardless of case, adding a two-entry
        // PDO for Single.
        QTest::newRow("display name") << QStringList{"4=module 100"} << 0 << false << ""
                                      << terms + ";1.0:0x1A03/0x6060,0x6070";
        // With every module renamed Twin, the name is ambiguous, so it is refused, and the error
        // lists the candidate identifiers.
        QTest::newRow("name of two modules") << QStringList{"4=Twin"} << 0 << true
                                             << "slot row 4 (Single): 'Twin' names several modules (#x100 #x200); "
                                                "give the identifier"
                                             << "";
        QTest::newRow("not offered there") << QStringList{"5=#x100"} << 0 << false
                                           << "slot row 5 (Both_0): '#x100' is not a module offered there" << "";
        QTest::newRow("row past the end") << QStringList{"7=#x100"} << 0 << false
                                          << "slot row 7: the device has 6 slot rows" << "";
        // Both needs 2 but only row 5 is chosen, so the whole call fails; even row 1's valid
        // choice is not applied, which is why the expected indices fall back to before.
        QTest::newRow("below the minimum") << QStringList{"1=#x200", "5=#x200"} << 2 << false
                                           << "Error!! the Minimun Modules selected mus be 2 (slot Both)" << "";
    }
    void placeModules()
    {
        QFETCH(QStringList, choices);
        QFETCH(int, bothMinimum);
        QFETCH(bool, twinNames);
        QFETCH(QString, error);
        QFETCH(QString, indices);
        auto slave = Modular();
        QVERIFY(slave);
        slave->Slots_List[2].MinInstances = bothMinimum;
        if (twinNames)
            for (TModule &m : slave->EtherCATInfo->Descriptions->Modules) m.Name = QStringLiteral("Twin");
        const QString before = Pdo_Indices(slave->PD_In_Slot_List);
        std::vector<Slot_Choice> list;
        // The part before the first '=' is the row (toInt gives 0 for a non-number), and
        // everything after the first '=' is the module text.
        for (const QString &c : choices) list.push_back({c.section(u'=', 0, 0).toInt(), c.section(u'=', 1)});
        QString why;
        // Place_Modules must return true exactly when no error is expected, and must then leave
        // why empty.
        QCOMPARE(Place_Modules(*slave, list, &why), error.isEmpty());
        QCOMPARE(why, error);
        // On failure the slave's input PDOs must be identical to before, so nothing is partly
        // applied.
        QCOMPARE(Pdo_Indices(slave->PD_In_Slot_List), error.isEmpty() ? indices : before);
    }
};

// QTEST_MAIN creates a QApplication here, which the dialog tests need for modal widgets.
QTEST_MAIN(TestSlotEditing)
#include "tst_slot_editing.moc"
