/*
 * Checks how ESI device descriptions are decoded and prepared into the lists a slave configuration
 * reads: slots and their selected modules, process data, index increments, CoE object rows and
 * mappable PDO elements. Each test slot gets its own TESI_File, either from the modular.xml
 * fixture or from XML built in the test and written to a QTemporaryDir that the slot keeps alive
 * while decoding. The helpers flatten results into comparable text, such as "Name@SubIndex" or
 * "SubIndex Type BitLength BitOffset". slotChangeMatchesFreshPreparation spells out the call order
 * that preparation needs. The hostile tests check that deep, wide or huge input yields bounded
 * lists.
 */
#include "PreparedSlave.h"
#include "ethercat/slave/UESI_File_Decode.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

// Used only by the fresh preparation that slotChangeMatchesFreshPreparation builds step by step.
// QX_FIXTURES is joined to the literal at compile time.
const QString Fixture = QStringLiteral(QX_FIXTURES "/esi/modular.xml");

// device picks which device of modular.xml is prepared. noDeviceNoEffect passes 7 to fall outside
// the device list.
std::unique_ptr<TESI_File> Prepared(int device = 0) { return test::Prepared_Fixture(QStringLiteral("modular.xml"), device); }

// Writes bytes as an ESI file into dir, decodes it and prepares its first device.
std::unique_ptr<TESI_File> Prepared_Bytes(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // The file name is fixed, so each call needs its own QTemporaryDir. A second write into the
    // same dir truncates and replaces the first file.
    const QString path = dir.filePath(QStringLiteral("esi.xml"));
    QFile file(path);
    // A failed open or a short write returns null, which the callers' QVERIFY turns into a failure
    // instead of decoding a partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return nullptr;
    file.close();
    // The directory goes with a trailing slash, the same form as QX_FIXTURES "/esi/" in the fresh
    // preparation.
    return test::Prepared_Slave(path, dir.path() + u'/');
}

using test::Pdo_Indices;

// Keeps list order. An empty field leaves an empty place in the row, as in "2 UINT 16 " when no
// bit offset was set.
QStringList Coe_Rows(const TESI_File &esi, const QString &index)
{
    QStringList rows;
    for (const TCOE_Object &o : esi.COE_Objects_List)
        if (o.Index_ == index) rows << QStringList{o.SubIndex, o.Type_, o.BitLength, o.BitOffset}.join(u' ');
    return rows;
}

// A device whose dictionary holds the given data types and objects (XML inside DataTypes and Objects).
QByteArray Dictionary_Device(const QByteArray &types, const QByteArray &objects)
{
    // UINT with 16 bits is always defined first, so arrays and records built by the tests have a
    // known base type. The caller's types follow it.
    return "<EtherCATInfo><Descriptions><Devices><Device><Name>D</Name><Profile><Dictionary><DataTypes>"
           "<DataType><Name>UINT</Name><BitSize>16</BitSize></DataType>" +
           types + "</DataTypes><Objects>" + objects +
           "</Objects></Dictionary></Profile></Device></Devices></Descriptions></EtherCATInfo>";
}

QByteArray Object(const QByteArray &index, const QByteArray &type)
{
    // PdoMapping "T" makes the object show up in List_In_Elemnts_PDO, which is the list
    // arrayElements and hostileNesting read names from.
    return "<Object><Index>" + index + "</Index><Name>O</Name><Type>" + type +
           "</Type><Flags><PdoMapping>T</PdoMapping></Flags></Object>";
}

// Type "<prefix>i" with the given sub-items, each of type "<prefix>(i+1)".
QByteArray Record_Type(const QByteArray &prefix, int i, int subItems)
{
    // For prefix "T", i 0 and 2 sub-items this gives T0 with sub-items 1 and 2, both of type T1.
    // When called for i up to levels-1, the last reference, T<levels>, names no defined type.
    QByteArray t = "<DataType><Name>" + prefix + QByteArray::number(i) + "</Name>";
    for (int s = 1; s <= subItems; ++s)
        t += "<SubItem><SubIdx>" + QByteArray::number(s) + "</SubIdx><Name>s</Name><Type>" + prefix +
             QByteArray::number(i + 1) + "</Type></SubItem>";
    return t + "</DataType>";
}

// Rows look like "Inputs_1@1". An empty SubIndex leaves nothing after the '@'.
QStringList Names(const std::vector<std::unique_ptr<TPDOMapVar>> &list, const QString &index)
{
    QStringList names;
    for (const auto &v : list)
        if (v->Index_ == index) names << v->Name + u'@' + v->SubIndex;
    return names;
}

} // namespace

class TestEsiPrepare : public QObject {
    Q_OBJECT
private slots:
    void slotsWithDefaultModules()
    {
        auto esi = Prepared();
        QVERIFY(esi);
        // The fixture's slot group advances PDO indices by 1 and entry indices by 0x10 per step.
        // slotIncrements shows the effect.
        QCOMPARE(esi->SlotPdoIncrement, 1);
        QCOMPARE(esi->SlotIndexIncrement, 0x10);
        QCOMPARE(esi->Slots_List.size(), std::size_t(3));
        const TSlot_Def &term = esi->Slots_List[0];
        QCOMPARE(term.Select_Module.size(), std::size_t(3));
        QCOMPARE(term.Select_Module[2].ModuleName, QStringLiteral("Term_2"));
        QCOMPARE(term.Select_Module[2].ModuleIdent, QStringLiteral("#x100"));
        QCOMPARE(term.Select_Module[2].Name, QStringLiteral("Module 100"));
        QCOMPARE(term.Select_Module[2].ModuleClass, QStringLiteral("DI"));
        const TSlot_Def &single = esi->Slots_List[1];
        QCOMPARE(single.Select_Module.at(0).ModuleName, QStringLiteral("Single"));
        QVERIFY(!single.ModuleIdent);
        // A slot without its own ModuleIdent still lists its one module, and that module's ident
        // is empty.
        QCOMPARE(single.Module_List.size(), std::size_t(1));
        QVERIFY(single.Select_Module.at(0).ModuleIdent.isEmpty());

        // Slots hold 3, 1 and 2 instances. Flat indices 0-2 fall in slot 0, 3 in slot 1 and 4-5 in
        // slot 2, so 2 maps to slot 0 instance 2 and 5 maps to slot 2 instance 1.
        QCOMPARE(esi->Get_InstanceSlot_Number(), 6);
        int instance = -1;
        QCOMPARE(esi->Get_Slot_by_Instance_Index(2, instance), 0);
        QCOMPARE(instance, 2);
        QCOMPARE(esi->Get_Slot_by_Instance_Index(5, instance), 2);
        QCOMPARE(instance, 1);
        // One past the last instance gives -1, and the out parameter is reset to 0 rather than
        // left at its previous value.
        QCOMPARE(esi->Get_Slot_by_Instance_Index(6, instance), -1);
        QCOMPARE(instance, 0);
    }

    void deviceProcessData()
    {
        auto esi = Prepared();
        QVERIFY(esi);
        // Only Sm 3 TxPDOs with entries are inputs: not "No Sm", "Wrong Sm" or "Empty".
        QCOMPARE(esi->PD_In_List.size(), std::size_t(1));
        const TPD_Def &in = esi->PD_In_List[0];
        QCOMPARE(in.Index, QStringLiteral("#x1A00"));
        QCOMPARE(in.Fixed, 1);
        QCOMPARE(in.Entry_List.at(1).Datatype, QStringLiteral("INT"));
        const TDevice &dev = *esi->Device();
        // Only the first TxPdo, the one kept as input, is marked as selected for mapping.
        QVERIFY(dev.TxPdo_List[0].PDO_Map_Select);
        QVERIFY(!dev.TxPdo_List[1].PDO_Map_Select);
        QVERIFY(!dev.TxPdo_List[2].PDO_Map_Select);
        QVERIFY(!dev.TxPdo_List[3].PDO_Map_Select);
        // Outputs read Fixed as an integer text: "true" is 0, "1" is 1.
        QCOMPARE(esi->PD_Out_List.size(), std::size_t(2));
        QCOMPARE(esi->PD_Out_List[0].Fixed, 0);
        QCOMPARE(esi->PD_Out_List[1].Fixed, 1);
        QCOMPARE(esi->GetPDInputEntryNum(false), 2);
        // Passing true adds the slot entries: 3 instances of 2 entries each, as listed in
        // slotIncrements, giving 2 + 6.
        QCOMPARE(esi->GetPDInputEntryNum(true), 2 + 6);
    }

    void slotIncrements()
    {
        auto esi = Prepared();
        QVERIFY(esi);
        // Device PDO increment 1 per slot PDO; index increment #x10 per slot entry, running across instances.
        QCOMPARE(Pdo_Indices(esi->PD_In_Slot_List),
                 QStringLiteral("0.0:0x1A00/0x6000,0x6010;0.1:0x1A01/0x6020,0x6030;0.2:0x1A02/0x6040,0x6050"));
        QCOMPARE(Pdo_Indices(esi->PD_Out_Slot_List),
                 QStringLiteral("0.0:0x1600/0x7000;0.1:0x1601/0x7010;0.2:0x1602/0x7020"));
        // OrigIndex keeps the module's index before any increment, so instance 1 still records
        // #x1A00 and #x6000 next to its shifted values.
        QCOMPARE(esi->PD_In_Slot_List[1].OrigIndex, QStringLiteral("#x1A00"));
        QCOMPARE(esi->PD_In_Slot_List[1].Entry_List[0].OrigIndex, QStringLiteral("#x6000"));
        QCOMPARE(esi->Init_Command_List.size(), std::size_t(3));
        // Prepared init commands carry "0x" text indices, unlike the "#x" form kept in OrigIndex.
        QCOMPARE(esi->Init_Command_List[2].Index_, QStringLiteral("0x8020"));
        QCOMPARE(esi->Init_Command_List[2].Data, QStringLiteral("01"));
    }

    // Device and slot increments add up; missing ones add nothing; an entry gap (#x0) and an
    // unreadable PDO index get their increment too. Counters run on across slots.
    void slotAndDeviceIncrementsTogether()
    {
        const QByteArray bytes =
            "<EtherCATInfo><Descriptions><Devices><Device><Name>D</Name>"
            "<Slots SlotPdoIncrement=\"#x1\" SlotIndexIncrement=\"#x10\">"
            "<Slot SlotPdoIncrement=\"#x2\" SlotIndexIncrement=\"#x100\" MaxInstances=\"2\"><Name>A</Name>"
            "<ModuleIdent Default=\"1\">#x7</ModuleIdent></Slot>"
            "<Slot MaxInstances=\"1\"><Name>B</Name><ModuleIdent Default=\"1\">#x8</ModuleIdent></Slot>"
            "</Slots></Device></Devices><Modules>"
            "<Module><Type ModuleIdent=\"#x7\">M7</Type><TxPdo Sm=\"3\"><Index>#x1A00</Index>"
            "<Entry><Index>#x6000</Index></Entry><Entry><Index>#x0</Index></Entry></TxPdo></Module>"
            "<Module><Type ModuleIdent=\"#x8\">M8</Type><TxPdo Sm=\"3\"><Index>bogus</Index>"
            "<Entry><Index>#x6000</Index></Entry></TxPdo></Module>"
            "</Modules></Descriptions></EtherCATInfo>";
        QTemporaryDir dir;
        const auto prepared = Prepared_Bytes(dir, bytes);
        QVERIFY(prepared);
        const TESI_File &esi = *prepared;
        // Slot A steps by 1+2=3 PDOs and 0x10+0x100=0x110 per entry. Its second entry is
        // 0x0+0x110=0x0110, and instance 1 gives 0x1A00+3 and entries 2 and 3: 0x6000+0x220,
        // 0x0+0x330. Slot B steps by 1 and 0x10 with counters at 2 and 4: bogus reads as 0, giving
        // 0x0002, and 0x6000+0x40.
        QCOMPARE(Pdo_Indices(esi.PD_In_Slot_List),
                 QStringLiteral("0.0:0x1A00/0x6000,0x0110;0.1:0x1A03/0x6220,0x0330;1.0:0x0002/0x6040"));
    }

    // A slot change patched in place must give what preparing from scratch gives.
    void slotChangeMatchesFreshPreparation_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("instance");
        QTest::addColumn<QString>("module");
        QTest::newRow("fill between filled") << 2 << 0 << "#x200";
        QTest::newRow("fill after the rest") << 2 << 1 << "#x200";
        QTest::newRow("replace first") << 0 << 0 << "#x200";
        QTest::newRow("clear first") << 0 << 0 << "";
        QTest::newRow("clear middle") << 0 << 1 << "";
    }
    void slotChangeMatchesFreshPreparation()
    {
        QFETCH(int, slot);
        QFETCH(int, instance);
        QFETCH(QString, module);
        auto patched = Prepared();
        QVERIFY(patched);
        // The slot's old process data is dropped before the new module is added. Clearing a slot
        // skips the add.
        patched->Delete_PD_Slot(slot, instance);
        if (!module.isEmpty()) patched->Add_PD_Slot(slot, instance, module);
        // The chosen ident is stored only after Add_PD_Slot. CalcNewIndex then renumbers all slot
        // PDOs, and init commands are rebuilt last.
        patched->Slots_List[std::size_t(slot)].Select_Module[std::size_t(instance)].ModuleIdent = module;
        patched->CalcNewIndex();
        patched->Prepare_Init_Command();

        TESI_File fresh;
        // Reference order: decode, select the device, lay out slots, set the module, then build
        // process data and init commands.
        QVERIFY(fresh.DecodeESI(Fixture, QStringLiteral(QX_FIXTURES "/esi/")));
        fresh.DeviceIndex = 0;
        fresh.Prepare_Slots();
        fresh.Slots_List[std::size_t(slot)].Select_Module[std::size_t(instance)].ModuleIdent = module;
        fresh.Prepare_ProcessDataLists();
        fresh.Prepare_Init_Command();

        QCOMPARE(Pdo_Indices(patched->PD_In_Slot_List), Pdo_Indices(fresh.PD_In_Slot_List));
        QCOMPARE(Pdo_Indices(patched->PD_Out_Slot_List), Pdo_Indices(fresh.PD_Out_Slot_List));
        QCOMPARE(patched->Init_Command_List.size(), fresh.Init_Command_List.size());
        // Only Index_ of the init commands is compared, not their data.
        for (std::size_t k = 0; k < fresh.Init_Command_List.size(); ++k)
            QCOMPARE(patched->Init_Command_List[k].Index_, fresh.Init_Command_List[k].Index_);
    }

    void mappableObjects()
    {
        auto esi = Prepared();
        QVERIFY(esi);
        QCOMPARE(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x1A00")),
                 (QStringList{QStringLiteral("Obj1A00\\SubIndex 001@1"), QStringLiteral("Obj1A00\\SubIndex 002@2")}));
        // Array elements are named "<object>_<k>" and keep sub-index k.
        const QStringList array{QStringLiteral("Inputs_1@1"), QStringLiteral("Inputs_2@2"), QStringLiteral("Inputs_3@3"),
                                QStringLiteral("Inputs_4@4")};
        QCOMPARE(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x6000")), array); // "TR" gives both lists
        QCOMPARE(Names(esi->List_Out_Elemnts_PDO, QStringLiteral("#x6000")), array);
        QCOMPARE(Names(esi->List_Out_Elemnts_PDO, QStringLiteral("#x7000")), QStringList{QStringLiteral("Output@0")});
        QCOMPARE(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x8000")).size(), 255); // capped array
        QVERIFY(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x8001")).isEmpty());    // negative bounds
        // Elements below sub-index 0 are left out; the others keep their sub-index.
        QCOMPARE(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x8006")),
                 (QStringList{QStringLiteral("Low_0@0"), QStringLiteral("Low_1@1")}));
        QVERIFY(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x8002")).isEmpty());    // enumeration
        QVERIFY(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x8005")).isEmpty());    // unknown type
        // Self-referring types are cut where they recur; the rest still counts.
        QCOMPARE(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x8003")), QStringList{QStringLiteral("Self\\b@2")});
        QCOMPARE(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x8004")), QStringList{QStringLiteral("Loop\\b\\u@2")});
    }

    // PdoMapping letters count in either case; a sub-item without a name adds nothing to the name.
    void mappingFlagsAndUnnamedSubItems()
    {
        const QByteArray bytes =
            "<EtherCATInfo><Descriptions><Devices><Device><Name>D</Name><Profile><Dictionary><DataTypes>"
            "<DataType><Name>UINT</Name><BitSize>16</BitSize></DataType>"
            "<DataType><Name>REC</Name>"
            "<SubItem><SubIdx>1</SubIdx><Type>UINT</Type><Flags><PdoMapping>t</PdoMapping></Flags></SubItem>"
            "<SubItem><SubIdx>2</SubIdx><Name>b</Name><Type>UINT</Type><Flags><PdoMapping>r</PdoMapping></Flags></SubItem>"
            "</DataType></DataTypes><Objects>"
            "<Object><Index>#x2000</Index><Name>Rec</Name><Type>REC</Type></Object>"
            "<Object><Index>#x2001</Index><Name>Both</Name><Type>UINT</Type><Flags><PdoMapping>rT</PdoMapping></Flags></Object>"
            "</Objects></Dictionary></Profile></Device></Devices></Descriptions></EtherCATInfo>";
        QTemporaryDir dir;
        const auto prepared = Prepared_Bytes(dir, bytes);
        QVERIFY(prepared);
        const TESI_File &esi = *prepared;
        // Sub-item 1 has no name, so its element keeps the bare object name. Lowercase "t" still
        // counts as input, and lowercase "r" puts sub-item 2 in the output list.
        QCOMPARE(Names(esi.List_In_Elemnts_PDO, QStringLiteral("#x2000")), QStringList{QStringLiteral("Rec@1")});
        QCOMPARE(Names(esi.List_Out_Elemnts_PDO, QStringLiteral("#x2000")), QStringList{QStringLiteral("Rec\\b@2")});
        // "rT" holds both letters, so the plain UINT object appears in both lists with sub-index
        // 0.
        QCOMPARE(Names(esi.List_In_Elemnts_PDO, QStringLiteral("#x2001")), QStringList{QStringLiteral("Both@0")});
        QCOMPARE(Names(esi.List_Out_Elemnts_PDO, QStringLiteral("#x2001")), QStringList{QStringLiteral("Both@0")});
    }

    void coeObjects()
    {
        auto esi = Prepared();
        QVERIFY(esi);
        // Sub-index 0 takes bits 0-7 as USINT, then each 16-bit entry follows at 16 and 32.
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x1A00")),
                 (QStringList{"0 USINT 8 0", "1 UINT 16 16", "2 UINT 16 32"}));
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x6000")),
                 (QStringList{"1 UINT 16 0", "2 UINT 16 16", "3 UINT 16 32", "4 UINT 16 48"}));
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x7000")), QStringList{"0 UINT 16 0"});
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x8000")).size(), 255);
        QVERIFY(Coe_Rows(*esi, QStringLiteral("#x8001")).isEmpty());
        // Offsets start at 16: the element left out below sub-index 0 still takes its 16 bits.
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x8006")), (QStringList{"0 UINT 16 16", "1 UINT 16 32"}));
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x8007")), QStringList{"0 NOSIZE 24 0"}); // the object's size
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x8008")), QStringList{" USINT 8 0"}); // enumeration: sub-index as given
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x8002")), QStringList{"0 USINT 8 0"});
        // The recurring type is cut and this row has no bit offset, so its last field is empty.
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x8003")), QStringList{"2 UINT 16 "});
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x8004")), QStringList{"2 UINT 16 "});
        QVERIFY(Coe_Rows(*esi, QStringLiteral("#x8005")).isEmpty());
    }

    // Elements k get sub-index LBound + k; only sub-indices 0..255 exist.
    void arrayElements_data()
    {
        QTest::addColumn<QByteArray>("lbound");
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<QStringList>("subIndices"); // first and last, or none
        QTest::newRow("every sub-index") << QByteArray("0") << QByteArray("256") << QStringList{"0", "255"};
        QTest::newRow("more than exist") << QByteArray("0") << QByteArray("300") << QStringList{"0", "255"};
        // From 1 to 255 gives 255 sub-indices, however large the count.
        QTest::newRow("from 1, absurd count") << QByteArray("1") << QByteArray("2000000000") << QStringList{"1", "255"};
        // Elements -1, 0 and 1 are made, and only 0 and 1 remain.
        QTest::newRow("below 0") << QByteArray("-1") << QByteArray("3") << QStringList{"0", "1"};
        QTest::newRow("all above 255") << QByteArray("300") << QByteArray("2") << QStringList{};
        QTest::newRow("negative count") << QByteArray("-3") << QByteArray("-7") << QStringList{};
    }
    void arrayElements()
    {
        QFETCH(QByteArray, lbound);
        QFETCH(QByteArray, elements);
        QFETCH(QStringList, subIndices);
        const QByteArray array = "<DataType><Name>ARR</Name><BaseType>UINT</BaseType><ArrayInfo><LBound>" + lbound +
                                 "</LBound><Elements>" + elements + "</Elements></ArrayInfo></DataType>";
        QTemporaryDir dir;
        const auto esi = Prepared_Bytes(dir, Dictionary_Device(array, Object("#x2000", "ARR")));
        QVERIFY(esi);
        const QStringList coe = Coe_Rows(*esi, QStringLiteral("#x2000"));
        const QStringList mappable = Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x2000"));
        // CoE rows and mappable names come from the same element walk, so their counts must agree
        // in every row.
        QCOMPARE(coe.size(), mappable.size());
        if (subIndices.isEmpty()) {
            QVERIFY(coe.isEmpty());
            return;
        }
        // The rows are contiguous. For LBound -1 and 3 elements this is 1 - 0 + 1 = 2 rows.
        QCOMPARE(coe.size(), subIndices[1].toInt() - subIndices[0].toInt() + 1);
        QCOMPARE(coe.first().section(u' ', 0, 0), subIndices[0]);
        QCOMPARE(coe.last().section(u' ', 0, 0), subIndices[1]);
    }

    // Types nested without end, in a chain deeper than any real one or
    // doubling at every level, are cut off; the objects before them stay whole.
    void hostileNesting_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("subItems");
        QTest::newRow("chain of 30000 records") << 30000 << 1;
        QTest::newRow("doubling 40 times") << 40 << 2; // the last type is unknown: a huge walk, no rows
        QTest::newRow("wide records of unknown types") << 4 << 81; // 81^4 look-ups that find nothing
    }
    void hostileNesting()
    {
        QFETCH(int, levels);
        QFETCH(int, subItems);
        QByteArray types;
        // Builds T0 to T<levels-1>. Each type refers to the next, and the last one refers to an
        // undefined type.
        for (int i = 0; i < levels; ++i) types += Record_Type("T", i, subItems);
        QTemporaryDir dir;
        const auto esi =
            Prepared_Bytes(dir, Dictionary_Device(types, Object("#x2000", "UINT") + Object("#x3000", "T0")));
        QVERIFY(esi);
        QCOMPARE(Coe_Rows(*esi, QStringLiteral("#x2000")), QStringList{"0 UINT 16 0"});
        QCOMPARE(Names(esi->List_In_Elemnts_PDO, QStringLiteral("#x2000")), QStringList{"O@0"});
        // Whatever the walk meets, the CoE list never exceeds the walk's step limit.
        QVERIFY(esi->COE_Objects_List.size() <= std::size_t(esi::Type_Walk_Most_Steps));
    }

    // Many slots of many instances, each filled with a large default module:
    // the first slots are prepared in full, the whole stays bounded.
    void hostileSlots()
    {
        QByteArray slotXml, entries, commands;
        // Each slot allows 1024 instances, all defaulting to module #x1.
        for (int i = 0; i < 40; ++i)
            slotXml += "<Slot MaxInstances=\"1024\"><Name>S</Name><ModuleIdent Default=\"1\">#x1</ModuleIdent></Slot>";
        for (int i = 1; i <= 100; ++i)
            entries += "<Entry><Index>#x6000</Index><SubIndex>" + QByteArray::number(i) +
                       "</SubIndex><BitLen>8</BitLen><DataType>USINT</DataType></Entry>";
        for (int i = 0; i < 100; ++i)
            commands += "<InitCmd><Index>#x8000</Index><SubIndex>1</SubIndex><Data>01</Data></InitCmd>";
        const QByteArray bytes =
            "<EtherCATInfo><Descriptions><Devices><Device><Name>D</Name><Slots>" + slotXml +
            "</Slots></Device></Devices><Modules><Module><Type ModuleIdent=\"#x1\">M</Type>"
            "<TxPdo Sm=\"3\"><Index>#x1A00</Index>" + entries + "</TxPdo><Mailbox><CoE>" + commands +
            "</CoE></Mailbox></Module></Modules></Descriptions></EtherCATInfo>";
        QTemporaryDir dir;
        const auto esi = Prepared_Bytes(dir, bytes);
        QVERIFY(esi);
        QCOMPARE(esi->Slots_List.size(), std::size_t(40));
        QCOMPARE(esi->Slots_List[3].Select_Module.size(), std::size_t(1024));
        QCOMPARE(esi->Slots_List[3].Select_Module[1023].ModuleIdent, QStringLiteral("#x1"));
        // Only the first four slots get their 1024 instances filled. Slot 4 and later are left
        // with no selection.
        QVERIFY(esi->Slots_List[4].Select_Module.empty());
        std::size_t entriesMade = 0;
        for (const TPD_Def &pd : esi->PD_In_Slot_List) entriesMade += pd.Entry_List.size();
        // 4 slots of 1024 instances with 100 entries each would make 409,600 entries, more than
        // 1<<18 = 262,144. The count must pass 102,400 and still stay at or below that limit.
        QVERIFY(entriesMade > 100 * 1024 && entriesMade <= std::size_t(1) << 18);
        // 4096 filled instances with 100 commands each would give 409,600 commands. The list holds
        // exactly 65,536.
        QCOMPARE(esi->Init_Command_List.size(), std::size_t(1) << 16);
    }

    void mappingChangeRebuildsDeviceLists()
    {
        auto esi = Prepared();
        QVERIFY(esi);
        TDevice &dev = *esi->Device();
        // Marks the first entry as removed and queues one mappable element to add. This is how a
        // mapping change is expressed before the lists are rebuilt.
        dev.TxPdo_List[0].EntryList[0].Removed = true;
        dev.TxPdo_List[0].List_AddPDO.push_back(esi->List_In_Elemnts_PDO.at(0).get());
        // A selected PDO without entries still becomes a second input PDO, with an empty entry
        // list.
        dev.TxPdo_List[3].PDO_Map_Select = true; // selected but without entries
        // The old input list must be deleted before Create_List_PDO_In builds the new one.
        esi->Delete_List_PDO_In();
        esi->Create_List_PDO_In();
        QCOMPARE(esi->PD_In_List.size(), std::size_t(2));
        const TPD_Def &a = esi->PD_In_List[0];
        QCOMPARE(a.Entry_List.size(), std::size_t(2));
        // The removed entry stays in place as a gap with index #x0. The added element follows with
        // its own name and bit length.
        QCOMPARE(a.Entry_List[0].Index, QStringLiteral("#x0"));
        QCOMPARE(a.Entry_List[1].Name, QStringLiteral("Obj1A00\\SubIndex 001"));
        QCOMPARE(a.Entry_List[1].Bit_Len, QStringLiteral("16"));
        QVERIFY(esi->PD_In_List[1].Entry_List.empty());
    }

    // Outside the device list every operation leaves the slave empty.
    void noDeviceNoEffect()
    {
        // Device 7 does not exist in the fixture. Decoding still succeeds, but no list is filled.
        auto esi = Prepared(7);
        QVERIFY(esi);
        QVERIFY(esi->Slots_List.empty() && esi->PD_In_List.empty() && esi->COE_Objects_List.empty());
    }

    void indexText_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        // Values are padded to four upper-case hex digits. Longer values keep all their digits.
        QTest::newRow("padded") << qint64(0x1A) << "0x001A";
        QTest::newRow("four digits") << qint64(6656) << "0x1A00";
        QTest::newRow("more digits") << qint64(0x12345) << "0x12345";
        // -1 prints as its 32-bit pattern, not with a minus sign.
        QTest::newRow("negative as bit pattern") << qint64(-1) << "0xFFFFFFFF";
    }
    void indexText()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(Index_Text(value), text);
    }
};

// The test runs without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEsiPrepare)
#include "tst_esi_prepare.moc"
