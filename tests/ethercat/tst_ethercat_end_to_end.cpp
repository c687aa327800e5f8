// From vendor ESI files to bank 2: slaves added with the CLI, positions set
// and saved, images built with the CLI, and the EtherCAT region read back by
// its addresses must describe the same slaves, PDOs and entries.
#include "FileBytes.h"
#include "CliRunner.h"
#include "EtherCATRegionWalker.h"
#include "common/IntegerText.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

const QString Corpus = QStringLiteral(QX_ESI_CORPUS);

int Run_Cli(const QStringList &args, QString *err = nullptr)
{
    const test::Cli_Result r = test::Run_Cli(args);
    if (err) *err = r.err;
    return r.code;
}

std::uint32_t Number(const QString &text) { return std::uint32_t(StrToIntDef(Hex_Fix(text), 0)); }

// Gives every entry of every process-data list its own position, so that a
// mix-up of entries or PDOs shows in the region.
void Place_Entries(TESI_File &slave, int &position)
{
    for (auto *list : {&slave.PD_In_List, &slave.PD_In_Slot_List, &slave.PD_Out_List, &slave.PD_Out_Slot_List}) {
        for (TPD_Def &pd : *list) {
            for (TPD_Entry_Def &e : pd.Entry_List) {
                e.Position = QString::number(position++ % 2000);
                e.StartBit = QString::number(position % 8);
            }
        }
    }
}

// The PDOs of the region in the order the slave lists them: own, then slot.
void Compare_Pdos(const std::vector<TPD_Def> &own, const std::vector<TPD_Def> &slot,
                  const QList<test::Walked_PD> &walked)
{
    std::vector<const TPD_Def *> expected;
    for (const TPD_Def &pd : own) expected.push_back(&pd);
    for (const TPD_Def &pd : slot) expected.push_back(&pd);
    QCOMPARE(walked.size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < walked.size(); ++i) {
        const TPD_Def &pd = *expected[std::size_t(i)];
        QCOMPARE(walked[i].index, std::uint16_t(Number(pd.Index)));
        QCOMPARE(walked[i].entries.size(), qsizetype(pd.Entry_List.size()));
        for (qsizetype k = 0; k < walked[i].entries.size(); ++k) {
            const TPD_Entry_Def &e = pd.Entry_List[std::size_t(k)];
            const test::Walked_Entry &w = walked[i].entries[k];
            QCOMPARE(w.index, std::uint16_t(Number(e.Index)));
            QCOMPARE(w.subindex, std::uint8_t(Number(e.SubIndex)));
            QCOMPARE(w.bit_length, std::uint16_t(Number(e.Bit_Len)));
            QCOMPARE(w.position, std::uint16_t(Number(e.Position)));
            QCOMPARE(w.bit_address, std::uint8_t(Number(e.StartBit)));
        }
    }
}

// Enables every third CoE object, with its own read position.
void Enable_Some_Objects(TESI_File &slave)
{
    for (std::size_t i = 0; i < slave.COE_Objects_List.size(); i += 3) {
        TCOE_Object &o = slave.COE_Objects_List[i];
        o.Enable = true;
        o.PositionRead = QString::number(1000 + int(i));
        o.OnCMDWrite = true;
    }
}

void Compare_Objects(const TESI_File &slave, const QList<test::Walked_Object> &walked)
{
    QList<const TCOE_Object *> enabled;
    for (const TCOE_Object &o : slave.COE_Objects_List)
        if (o.Enable) enabled << &o;
    QCOMPARE(walked.size(), enabled.size());
    for (qsizetype i = 0; i < walked.size(); ++i) {
        QCOMPARE(walked[i].index, std::uint16_t(Number(enabled[i]->Index_)));
        QCOMPARE(walked[i].subindex, std::uint8_t(Number(enabled[i]->SubIndex)));
        QCOMPARE(walked[i].bit_size, Number(enabled[i]->BitLength));
        QCOMPARE(walked[i].position_read, std::uint16_t(Number(enabled[i]->PositionRead)));
        QCOMPARE(walked[i].options_write, std::uint8_t(2));
    }
}

// Vendor files when the corpus is at hand (a modular coupler with its module
// file, a servo drive with a large dictionary), else the project's own fixtures.
QList<QStringList> Slaves_To_Add()
{
    if (QDir(Corpus).exists())
        return {{Corpus + "/OpenEtherCATsociety_SOES/slave.xml"},
                {Corpus + "/ethercat-rs_ethercat-esi/Weidmueller_UR20_FBC.xml", "--device", "0"},
                {Corpus + "/leducp_KickCAT/ingenia_esi.xml"}};
    const QString own = QStringLiteral(QX_FIXTURES "/esi/");
    return {{own + "simple.xml"}, {own + "modular.xml", "--device", "1"}, {own + "modular.xml", "--device", "0"}};
}

} // namespace

class TestEtherCATEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void regionDescribesTheConfiguredSlaves()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Line");
        QVERIFY(QDir().mkpath(project + "/bin"));
        QString err;
        for (const QStringList &add : Slaves_To_Add())
            QVERIFY2(Run_Cli(QStringList{"add-slave", project} + add, &err) == 0, qPrintable(err));

        TDevList slaves;
        QVERIFY2(Load_Configuration(project, slaves, &err), qPrintable(err));
        QCOMPARE(slaves.size(), std::size_t(3));
        int position = 0;
        for (auto &s : slaves) {
            Place_Entries(*s, position);
            Enable_Some_Objects(*s);
        }
        slaves[1]->NodeAddress = "1002";
        slaves[1]->Enable = false; // a disabled slave leaves no gap
        QVERIFY2(Save_Configuration(slaves, EtherCAT_Master_Path(project), &err), qPrintable(err));

        QCOMPARE(Run_Cli({"build-images", project}, &err), 0);
        const QByteArray bank1 = test::File_Bytes(project + "/bin/bank1.bin");
        const QByteArray bank2 = test::File_Bytes(project + "/bin/bank2.bin");
        const test::Walked_Region region = test::Walk_EtherCAT_Region(bank1, bank2);
        QVERIFY2(region.ok(), qPrintable(region.problems()));
        QCOMPARE(region.slaves.size(), 2);

        TDevList reloaded;
        QVERIFY(Load_Configuration(project, reloaded, &err));
        const TESI_File *expected[] = {reloaded[0].get(), reloaded[2].get()};
        for (int i = 0; i < 2; ++i) {
            const TESI_File &slave = *expected[i];
            const test::Walked_Slave &w = region.slaves[i];
            QCOMPARE(w.vendor_id, Number(slave.EtherCATInfo->Vendor->Id));
            QCOMPARE(w.product_code, Number(slave.Device()->DeviceType.ProductCode));
            QCOMPARE(w.revision_number, Number(slave.Device()->DeviceType.RevisionNo));
            Compare_Pdos(slave.PD_In_List, slave.PD_In_Slot_List, w.inputs);
            Compare_Pdos(slave.PD_Out_List, slave.PD_Out_Slot_List, w.outputs);
            QVERIFY(!w.inputs.isEmpty() && !w.objects.isEmpty());
            Compare_Objects(slave, w.objects);
            QCOMPARE(w.init_commands.size(), qsizetype(slave.Init_Command_List.size()));
        }
    }
};

QTEST_GUILESS_MAIN(TestEtherCATEndToEnd)
#include "tst_ethercat_end_to_end.moc"
