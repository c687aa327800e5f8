// The master dialog's check before saving, on slaves in memory and on a
// stored configuration, and the warnings about entries the dialog leaves out.
#include "CliRunner.h"
#include "common/ProjectLayout.h"
#include "ethercat/master/AddSlave.h"
#include "ethercat/master/CheckConfiguration.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

const QString Simple = QStringLiteral(QX_FIXTURES "/esi/simple.xml");

// simple.xml's device with every place filled and valid: inputs Status and
// Value, output Value, CoE objects Status (ro), Spare (ro), Gain (rw), all enabled.
std::unique_ptr<TESI_File> Valid_Slave()
{
    auto s = std::make_unique<TESI_File>();
    if (!s->DecodeESI(Simple, QFileInfo(Simple).absolutePath() + u'/')) return nullptr;
    s->DeviceIndex = 0;
    s->PrepareDevice();
    s->NodeAddress = QStringLiteral("1001");
    for (auto *list : {&s->PD_In_List, &s->PD_Out_List})
        for (TPD_Def &pd : *list)
            for (TPD_Entry_Def &e : pd.Entry_List) e.Position = QStringLiteral("10"), e.StartBit = QStringLiteral("7");
    // One slot PDO of one entry behind the device's own inputs.
    TPD_Def slot;
    slot.Is_Slot = true;
    slot.Entry_List.push_back({.Position = QStringLiteral("1999"), .StartBit = QStringLiteral("0")});
    s->PD_In_Slot_List.push_back(slot);
    for (TCOE_Object &o : s->COE_Objects_List) {
        o.Enable = true;
        o.PositionRead = o.PositionWrite = QStringLiteral("0");
        o.BitAddressRead = o.BitAddressWrite = QStringLiteral("0");
        o.TimeRead = o.TimeWrite = QStringLiteral("1000000000");
    }
    return s;
}

int Input_Entries(const TESI_File &s)
{
    int n = 0;
    for (const TPD_Def &pd : s.PD_In_List) n += int(pd.Entry_List.size());
    return n;
}

TCOE_Object *Object(TESI_File &s, const QString &name, int *row)
{
    for (std::size_t i = 0; i < s.COE_Objects_List.size(); ++i)
        if (s.COE_Objects_List[i].Name == name) {
            *row = int(i) + 1;
            return &s.COE_Objects_List[i];
        }
    return nullptr;
}

// Sets one field named "node", "in.pos" / "in.bit" (first input entry),
// "in2.bit" (second), "slot.pos" / "slot.bit", "out.pos" / "out.bit",
// or "NAME.field" of a CoE object (rpos, rbit, rtime, wpos, wbit, wtime, access, enable).
void Set(TESI_File &s, const QString &field, const QString &value)
{
    TPD_Entry_Def &in1 = s.PD_In_List[0].Entry_List[0];
    TPD_Entry_Def &in2 = s.PD_In_List[0].Entry_List[1];
    TPD_Entry_Def &slot = s.PD_In_Slot_List[0].Entry_List[0];
    TPD_Entry_Def &out = s.PD_Out_List[0].Entry_List[0];
    const QString f = field.section(u'.', 1);
    if (field == "node") s.NodeAddress = value;
    else if (field.startsWith("in.")) (f == "pos" ? in1.Position : in1.StartBit) = value;
    else if (field.startsWith("in2.")) (f == "pos" ? in2.Position : in2.StartBit) = value;
    else if (field.startsWith("slot.")) (f == "pos" ? slot.Position : slot.StartBit) = value;
    else if (field.startsWith("out.")) (f == "pos" ? out.Position : out.StartBit) = value;
    else {
        int row = 0;
        TCOE_Object *o = Object(s, field.section(u'.', 0, 0), &row);
        QVERIFY(o);
        if (f == "rpos") o->PositionRead = value;
        if (f == "rbit") o->BitAddressRead = value;
        if (f == "rtime") o->TimeRead = value;
        if (f == "wpos") o->PositionWrite = value;
        if (f == "wbit") o->BitAddressWrite = value;
        if (f == "wtime") o->TimeWrite = value;
        if (f == "access") o->Access = value;
        if (f == "enable") o->Enable = value == "1";
    }
}

} // namespace

class TestMasterCheck : public QObject {
    Q_OBJECT
private slots:
    void fixtureIsWhatTheCasesAssume()
    {
        auto s = Valid_Slave();
        QVERIFY(s);
        QVERIFY(Input_Entries(*s) >= 2);
        QVERIFY(!s->PD_Out_List.empty());
        int row = 0;
        for (const char *name : {"Status", "Gain"}) QVERIFY(Object(*s, name, &row));
        QCOMPARE(Object(*s, "Status", &row)->Access, QString("ro"));
        TDevList list;
        list.push_back(std::move(s));
        QVERIFY(Check_Configuration(list).ok());
    }

    // Changes to one field of the valid slave: the text that fails (0 when
    // the check passes) and the grid row it names. Several changes (";")
    // show which rule comes first.
    void firstViolation_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("rowOf"); // "" none, "in1", "in2", "slot", "out1", or a CoE object's name
        QTest::newRow("node empty") << "node=" << 5405 << "";
        QTest::newRow("node 65536") << "node=65536" << 5405 << "";
        QTest::newRow("node hex 0xFFFF") << "node=0xFFFF" << 0 << "";
        QTest::newRow("input position empty") << "in.pos=" << 5406 << "in1";
        QTest::newRow("input position 2000") << "in.pos=2000" << 5406 << "in1";
        QTest::newRow("input start bit 8") << "in.bit=8" << 5407 << "in1";
        QTest::newRow("second input start bit -1") << "in2.bit=-1" << 5407 << "in2";
        QTest::newRow("slot position text") << "slot.pos=ten" << 5408 << "slot";
        QTest::newRow("slot start bit 8") << "slot.bit=8" << 5409 << "slot";
        QTest::newRow("output position -1") << "out.pos=-1" << 5410 << "out1";
        QTest::newRow("output start bit 8") << "out.bit=8" << 5411 << "out1";
        QTest::newRow("ro read position empty") << "Status.rpos=" << 5414 << "Status";
        QTest::newRow("lower-case ro read bit 8") << "Status.rbit=8" << 5415 << "Status";
        QTest::newRow("ro read time too long") << "Status.rtime=1000000001" << 5416 << "Status";
        QTest::newRow("ro needs no write place") << "Status.wpos=;Status.wbit=;Status.wtime=" << 0 << "";
        QTest::newRow("rw write position 2000") << "Gain.wpos=2000" << 5417 << "Gain";
        QTest::newRow("rw write start bit 8 passes") << "Gain.wbit=8" << 0 << "";
        QTest::newRow("rw write start bit 9") << "Gain.wbit=9" << 5418 << "Gain";
        QTest::newRow("rw write time empty") << "Gain.wtime=" << 5419 << "Gain";
        QTest::newRow("padded upper WO needs no read place") << "Gain.access= WO ;Gain.rpos=" << 0 << "";
        QTest::newRow("other access needs nothing") << "Gain.access=const;Gain.wpos=" << 0 << "";
        QTest::newRow("disabled object needs nothing") << "Gain.enable=0;Gain.wpos=" << 0 << "";
        QTest::newRow("node before process data") << "in.pos=;node=" << 5405 << "";
        QTest::newRow("inputs before outputs") << "out.pos=;in2.bit=9" << 5407 << "in2";
        QTest::newRow("device inputs before slot inputs") << "slot.pos=;in2.pos=" << 5406 << "in2";
        QTest::newRow("process data before CoE") << "Status.rpos=;out.bit=8" << 5411 << "out1";
    }
    void firstViolation()
    {
        QFETCH(QString, changes);
        QFETCH(int, text);
        QFETCH(QString, rowOf);
        TDevList list;
        list.push_back(Valid_Slave());
        list.push_back(Valid_Slave());
        TESI_File &s = *list[1]; // the second slave: its number shows in the message
        for (const QString &change : changes.split(u';')) Set(s, change.section(u'=', 0, 0), change.section(u'=', 1));
        int row = 0;
        if (rowOf == "in1") row = 1;
        else if (rowOf == "in2") row = 2;
        else if (rowOf == "slot") row = Input_Entries(s) + 1;
        else if (rowOf == "out1") row = 1;
        else if (!rowOf.isEmpty()) Object(s, rowOf, &row);

        const Configuration_Fault fault = Check_Configuration(list);
        QCOMPARE(fault.text, text);
        if (text == 0) return;
        QCOMPARE(fault.slave, 2);
        QCOMPARE(fault.row, row);
        QVERIFY(fault.message.contains(QStringLiteral("Row 2")));
        QVERIFY(!fault.message.contains(QLatin1Char('%')));

        // A disabled slave is not looked at.
        s.Enable = false;
        QVERIFY(Check_Configuration(list).ok());
    }

    void messagesCarryTheirNumbers()
    {
        TDevList list;
        list.push_back(Valid_Slave());
        Set(*list[0], "in2.pos", "2000");
        QCOMPARE(Check_Configuration(list).message,
                 QString("EtherCAT Master Devices List Row 1. Process Data Input Row 2. Position Error!!! Position "
                         "must be between 0 and 1999"));
        Set(*list[0], "in2.pos", "0");
        Set(*list[0], "node", "x");
        QCOMPARE(Check_Configuration(list).message,
                 QString("Node Address Error!!! EtherCAT Master Devices List Row 1, the Node Address must be between 0 "
                         "and 65535"));
    }

    // What validate reports on a stored configuration, and what build-images
    // says about an entry whose ESI copy is gone.
    void storedConfiguration()
    {
        QTemporaryDir project;
        for (int i = 0; i < 2; ++i)
            QCOMPARE(Add_Slave_To_Project(project.path(), Simple, {}).status, Add_Status::Added);
        Stored_Configuration_Check stored = Check_Stored_Configuration(project.path());
        QVERIFY(stored.load_error.isEmpty());
        QVERIFY(stored.left_out.isEmpty());
        QCOMPARE(stored.fault.text, 5405); // a new slave has no node address yet
        QCOMPARE(stored.fault.slave, 1);

        const test::Cli_Result clean = test::Run_Cli({"build-images", project.path()});
        QCOMPARE(clean.code, 0);
        QVERIFY2(!clean.err.contains("leaves it out"), qPrintable(clean.err));

        // Both slaves name the same copy; an unsafe name is left out as well.
        QVERIFY(QFile::remove(ESI_Files_Path(project.path()) + "simple.xml"));
        stored = Check_Stored_Configuration(project.path());
        QCOMPARE(stored.left_out.size(), 2);
        QVERIFY(stored.left_out[0].contains("slave 1 left out"));
        QVERIFY(stored.fault.ok());

        const test::Cli_Result built = test::Run_Cli({"build-images", project.path()});
        QCOMPARE(built.code, 0);
        const QStringList warnings = built.err.split(u'\n', Qt::SkipEmptyParts).filter("leaves it out");
        QCOMPARE(warnings.size(), 2);
        QVERIFY2(warnings[1].startsWith("warning: ") && warnings[1].contains("slave 2 (\"Simple\")")
                     && warnings[1].contains("simple.xml not found"),
                 qPrintable(warnings[1]));
    }
};

QTEST_GUILESS_MAIN(TestMasterCheck)
#include "tst_master_check.moc"
