/*
 * Tests saving and loading the EtherCAT master configuration file. Each case builds a temporary
 * project whose ESI_Files folder holds fixture copies. It then makes slaves from those copies with
 * New_Slave, or writes the master XML by hand with Write and Config. Next it reloads with
 * Load_Configuration and checks fields, skipped-entry reasons or the exact saved bytes. Slave
 * models need DecodeESI, then DeviceIndex, then PrepareDevice, in that order. The cache cases
 * count decodes through TESI_Decode_Cache to show that models share a decode yet stay independent.
 */
#include "FileBytes.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "ethercat/esi/EsiDecodeCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace qx;

namespace {

// Ends in a slash, so a fixture's file name is appended directly.
const QString Fixtures = QStringLiteral(QX_FIXTURES "/esi/");

// Creates the parent folders first, because QFile cannot open a path whose folder does not exist.
// A failed QVERIFY here returns only from this helper, but the calling test is already marked
// failed.
void Write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A project whose ESI_Files holds copies of the named fixtures.
struct Project {
    // The temporary folder is removed with the Project, so every case starts from an empty
    // project.
    QTemporaryDir dir;
    // Each copy keeps its fixture's name, which is the plain name that master entries and
    // New_Slave refer to.
    explicit Project(const QStringList &fixtures)
    {
        QDir().mkpath(ESI_Files_Path(dir.path()));
        for (const QString &f : fixtures) QFile::copy(Fixtures + f, ESI_Files_Path(dir.path()) + f);
    }
    QString path() const { return dir.path(); }
    // Path of the master file in this project; it exists only once a case saves it or writes it.
    QString file() const { return EtherCAT_Master_Path(dir.path()); }
};

// Decodes the project's copy rather than the fixture, so the slave refers to the file a later load
// resolves. DeviceIndex must be set before PrepareDevice, which builds the slave's lists for that
// device.
std::unique_ptr<TESI_File> New_Slave(const Project &p, const QString &fixture, int device)
{
    auto s = std::make_unique<TESI_File>();
    s->DecodeESI(ESI_Files_Path(p.path()) + fixture, ESI_Files_Path(p.path()));
    s->DeviceIndex = device;
    s->PrepareDevice();
    return s;
}

// An entry with the elements given (text inside EtherCAT_Device).
QByteArray Config(const QList<QByteArray> &entries)
{
    // Entry text is inserted as it is, unescaped, so callers pass ready XML fragments.
    QByteArray x = "<?xml version=\"1.0\"?><EtherCAT_Master><EtherCAT_List_Devices>";
    for (const QByteArray &e : entries) x += "<EtherCAT_Device>" + e + "</EtherCAT_Device>";
    return x + "</EtherCAT_List_Devices></EtherCAT_Master>";
}

} // namespace

class TestEtherCATMasterFile : public QObject {
    Q_OBJECT
private slots:
    // A modular slave with other modules and a slave with a changed mapping,
    // positions and CoE settings come back the same, down to the saved bytes.
    void roundTrip()
    {
        // Both fixtures are copied because each slave is decoded from its own file in ESI_Files.
        Project p({"modular.xml", "simple.xml"});
        TDevList slaves;
        slaves.push_back(New_Slave(p, "modular.xml", 0));
        TESI_File &modular = *slaves[0];
        // Replaces the module at place 1 of slot 0 and empties place 2. The three Prepare calls
        // then rebuild process data, CoE objects and init commands from the new selection.
        modular.Slots_List[0].Select_Module[1] = {"#x200", "DI", "Module 200", "Term_1"};
        modular.Slots_List[0].Select_Module[2] = {};
        modular.Prepare_ProcessDataLists();
        modular.Prepare_COE_Objects();
        modular.Prepare_Init_Command();
        // Set only after the rebuild, which would otherwise replace the entry and lose this
        // position.
        modular.PD_In_Slot_List[1].Entry_List[0].Position = "40";

        slaves.push_back(New_Slave(p, "simple.xml", 0));
        TESI_File &simple = *slaves[1];
        TDevice &dev = *simple.Device();
        // Unmaps the second input PDO, removes one ESI entry and adds the element at index 1.
        // Delete and Create then rebuild PD_In_List, giving one PDO of two entries as checked
        // below.
        dev.TxPdo_List[1].PDO_Map_Select = false;
        dev.TxPdo_List[0].EntryList[0].Removed = true;
        dev.TxPdo_List[0].List_AddPDO = {simple.List_In_Elemnts_PDO[1].get()};
        simple.Delete_List_PDO_In();
        simple.Create_List_PDO_In();
        simple.PD_In_List[0].Entry_List[0].Position = "10";
        simple.PD_In_List[0].Entry_List[0].StartBit = "3";
        simple.PD_In_List[0].Entry_List[0].Mnemonic = "level";
        simple.PD_Out_List[0].Entry_List[0].Position = "0x20";
        TCOE_Object &gain = simple.COE_Objects_List[2];
        gain.Enable = true;
        gain.PositionWrite = "100";
        gain.BitAddressWrite = "8";
        gain.OnTimerWrite = true;
        gain.TimeWrite = "250";
        gain.Mnemonic = "  "; // blanks only are the user's text too
        simple.Enable = false;
        simple.NodeAddress = "1001";
        // Non-ASCII text and the XML characters & and < must survive escaping on save and
        // unescaping on load.
        simple.Mnemonic = "Ä & <b>";

        QString error;
        QVERIFY2(Save_Configuration(slaves, p.file(), &error), qPrintable(error));
        // Kept so the re-save at the end can prove that load followed by save reproduces the file
        // byte for byte.
        const QByteArray first = test::File_Bytes(p.file());

        TDevList loaded;
        QStringList skipped;
        QVERIFY(Load_Configuration(p.path(), loaded, &error, &skipped));
        QCOMPARE(skipped, QStringList());
        QCOMPARE(loaded.size(), std::size_t(2));
        QCOMPARE(loaded[0]->Slots_List[0].Select_Module[1].ModuleIdent, QString("#x200"));
        QVERIFY(loaded[0]->Slots_List[0].Select_Module[2].ModuleIdent.isEmpty());
        // The name comes from module #x200, so it shows that the slot selection, not the ESI
        // default, drove the reload.
        QCOMPARE(loaded[0]->PD_In_Slot_List[1].Name, QString("M200 In"));
        QCOMPARE(loaded[0]->PD_In_Slot_List[1].Entry_List[0].Position, QString("40"));
        const TESI_File &s = *loaded[1];
        QVERIFY(!s.Enable);
        QCOMPARE(s.Mnemonic, QString("Ä & <b>"));
        QCOMPARE(s.PD_In_List.size(), std::size_t(1));
        QCOMPARE(s.PD_In_List[0].Entry_List.size(), std::size_t(2)); // one ESI entry removed, one added
        QCOMPARE(s.PD_In_List[0].Entry_List[0].StartBit, QString("3"));
        // A pointer comparison: the added PDO must point to an element owned by the reloaded slave
        // itself.
        QCOMPARE(s.Device()->TxPdo_List[0].List_AddPDO.front(), s.List_In_Elemnts_PDO[1].get());
        QCOMPARE(s.COE_Objects_List[2].TimeWrite, QString("250"));
        QCOMPARE(s.COE_Objects_List[2].Mnemonic, QString("  "));
        QVERIFY(s.COE_Objects_List[2].OnTimerWrite && s.COE_Objects_List[2].Enable);

        QVERIFY(Save_Configuration(loaded, p.file(), &error));
        QCOMPARE(test::File_Bytes(p.file()), first);
    }

    // The stored encodings the image build reads.
    void encodings()
    {
        // Checks the literal text the image build parses, so padding, capitalisation and
        // indentation all count. For example, the vendor id is eight hex digits after 0x, and the
        // mailbox address keeps the #x form.
        Project p({"simple.xml"});
        TDevList slaves;
        slaves.push_back(New_Slave(p, "simple.xml", 0));
        // Disabled so that the written Enable element reads False.
        slaves[0]->Enable = false;
        const QByteArray x = Configuration_Xml(slaves);
        for (const char *expected :
             {"<Vendor_ID>0x00000777</Vendor_ID>", "<Product_Code>0x0000ABCD</Product_Code>", "<Enable>False</Enable>",
              "<Alignment>0</Alignment>", "<Mailbox_Conf>\n        <Start_Address_In>#x1080</Start_Address_In>",
              "<Slot_Number>-1</Slot_Number>", "<CompleteAccess>false</CompleteAccess>", "<!--SW_VERSION = 1.001-->"})
            QVERIFY2(x.contains(expected), expected);
    }

    // Only the exact text False disables a slave; lower-case false, True or no element at all
    // leave it enabled.
    void enableText_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("False") << QByteArray("<Enable>False</Enable>") << false;
        QTest::newRow("false is not False") << QByteArray("<Enable>false</Enable>") << true;
        QTest::newRow("True") << QByteArray("<Enable>True</Enable>") << true;
        QTest::newRow("missing") << QByteArray() << true;
    }
    void enableText()
    {
        QFETCH(QByteArray, element);
        QFETCH(bool, enabled);
        Project p({"simple.xml"});
        Write(p.file(), Config({"<ESI_FileName>simple.xml</ESI_FileName><Device_Index>0</Device_Index>" + element}));
        TDevList loaded;
        QVERIFY(Load_Configuration(p.path(), loaded));
        QCOMPARE(loaded.size(), std::size_t(1));
        QCOMPARE(loaded[0]->Enable, enabled);
    }

    // Entries whose slave cannot be built are left out; a name that leaves
    // ESI_Files is never followed, even when a file lies where it points.
    void skippedEntries_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("reason");
        auto e = [](const char *name, const char *index) {
            return QByteArray("<ESI_FileName>") + name + "</ESI_FileName><Device_Index>" + index + "</Device_Index>";
        };
        // Each path form must be refused by the name check before any file is opened.
        QTest::newRow("parent folder") << e("../simple.xml", "0") << "not a plain file name";
        QTest::newRow("subfolder") << e("sub\\simple.xml", "0") << "not a plain file name";
        QTest::newRow("absolute") << e(QX_FIXTURES "/esi/simple.xml", "0") << "not a plain file name";
        QTest::newRow("drive") << e("C:simple.xml", "0") << "not a plain file name";
        QTest::newRow("empty name") << e("", "0") << "not a plain file name";
        // A plain name with no copy in ESI_Files.
        QTest::newRow("copy deleted") << e("gone.xml", "0") << "not found";
        QTest::newRow("negative index") << e("simple.xml", "-1") << "Device_Index";
        QTest::newRow("no index") << QByteArray("<ESI_FileName>simple.xml</ESI_FileName>") << "Device_Index";
        QTest::newRow("index past devices") << e("simple.xml", "1") << "no device 1";
        // plain.xml is well-formed XML but has another root, written in skippedEntries.
        QTest::newRow("not an ESI file") << e("plain.xml", "0") << "no EtherCATInfo";
        // escape.xml is modular.xml with an InfoReference to ../simple.xml, which points out of
        // ESI_Files.
        QTest::newRow("unsafe info reference") << e("escape.xml", "0") << "outside its folder";
    }
    void skippedEntries()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, reason);
        Project p({"simple.xml"});
        // A real file lies where ../simple.xml points, so a skip proves the name was refused and
        // not merely missing.
        QFile::copy(Fixtures + "simple.xml", p.path() + "/simple.xml"); // beside ESI_Files, must stay unread
        QFile::copy(Fixtures + "simple.xml", p.path() + "/ESI_Files/sub/simple.xml");
        Write(ESI_Files_Path(p.path()) + "plain.xml", "<Other/>");
        // Inserts the InfoReference just before the Vendor element of an otherwise valid ESI copy.
        QByteArray escape = test::File_Bytes(Fixtures + "modular.xml");
        escape.replace("<Vendor>", "<InfoReference>../simple.xml</InfoReference><Vendor>");
        Write(ESI_Files_Path(p.path()) + "escape.xml", escape);
        // The bad entry comes first, so the message must name slave 1 and the good second entry
        // must still load.
        Write(p.file(), Config({entry, "<ESI_FileName>simple.xml</ESI_FileName><Device_Index>0</Device_Index>"}));

        TDevList loaded;
        QStringList skipped;
        QVERIFY(Load_Configuration(p.path(), loaded, nullptr, &skipped));
        QCOMPARE(loaded.size(), std::size_t(1)); // the good entry after the bad one still loads
        QCOMPARE(skipped.size(), 1);
        QVERIFY2(skipped[0].contains(reason) && skipped[0].contains("EtherCAT_Master.xml: slave 1"),
                 qPrintable(skipped[0]));
    }

    // Written on Windows, where letter case does not matter: the copy is found all the same.
    void copyNameInOtherLetterCase()
    {
        Project p({"simple.xml"});
        // The name differs from the copy only in letter case.
        Write(p.file(), Config({"<ESI_FileName>SIMPLE.xml</ESI_FileName><Device_Index>0</Device_Index>"}));
        TDevList loaded;
        QVERIFY(Load_Configuration(p.path(), loaded));
        QCOMPARE(loaded.size(), std::size_t(1));
        QCOMPARE(loaded[0]->ESIFileName, QString("simple.xml")); // saved as on disk from now on
    }

    void deletedCopyDisappears()
    {
        Project p({"modular.xml", "simple.xml"});
        TDevList slaves;
        slaves.push_back(New_Slave(p, "modular.xml", 0));
        slaves.push_back(New_Slave(p, "simple.xml", 0));
        // Both entries are saved before the modular copy is deleted.
        QVERIFY(Save_Configuration(slaves, p.file()));
        QVERIFY(QFile::remove(ESI_Files_Path(p.path()) + "modular.xml"));
        TDevList loaded;
        QVERIFY(Load_Configuration(p.path(), loaded));
        QCOMPARE(loaded.size(), std::size_t(1));
        QCOMPARE(loaded[0]->ESIFileName, QString("simple.xml"));
        QVERIFY(Save_Configuration(loaded, p.file()));
        // Save writes only the slaves that loaded, so the dropped entry's file name disappears
        // from the file.
        QVERIFY(!test::File_Bytes(p.file()).contains("modular.xml"));
    }

    // A hand-written entry without the elements the program always writes:
    // defaults, with the slave prepared from its ESI copy.
    void minimalEntry()
    {
        Project p({"modular.xml"});
        // Holds an empty Selected_Module, a TxPdo without its flag, three entries of which only
        // the first has a position, and a CoE object with a comment inside its mnemonic.
        Write(p.file(), Config({"<ESI_FileName>modular.xml</ESI_FileName><Device_Index>0</Device_Index>"
                                "<Slots_Conf><Slot_Conf><Selected_Modules><Selected_Module/></Selected_Modules>"
                                "</Slot_Conf></Slots_Conf><PDO_Mapping><PDO_Mapping_Inputs><TxPdo/>"
                                "</PDO_Mapping_Inputs></PDO_Mapping><ProcessData_List_Input><ProcessData_Input>"
                                "<Entry_List><Entry><Position>7</Position></Entry><Entry/><Entry/></Entry_List>"
                                "</ProcessData_Input></ProcessData_List_Input><CoE><CoE_Object_List><CoE_Object>"
                                "<Enable>1</Enable><Mnemonic>le<!-- hand-edited -->vel</Mnemonic></CoE_Object>"
                                "</CoE_Object_List></CoE>"}));
        TDevList loaded;
        QVERIFY(Load_Configuration(p.path(), loaded));
        QCOMPARE(loaded.size(), std::size_t(1));
        const TESI_File &s = *loaded[0];
        QVERIFY(s.NodeAddress.isEmpty() && s.Enable);
        QVERIFY(s.Slots_List[0].Select_Module[0].ModuleIdent.isEmpty()); // emptied by the empty Selected_Module
        QCOMPARE(s.Slots_List[0].Select_Module[1].ModuleIdent, QString("#x100"));
        QVERIFY(!s.Device()->TxPdo_List[0].PDO_Map_Select); // missing flag clears it
        QVERIFY(!s.COE_Objects_List.empty() && s.COE_Objects_List[0].Enable);
        QCOMPARE(s.COE_Objects_List[0].Mnemonic, QString("level")); // a text split by a comment comes back whole

        // Second round with name and index only, to check that the ESI default modules still give
        // prepared lists.
        Write(p.file(), Config({"<ESI_FileName>modular.xml</ESI_FileName><Device_Index>0</Device_Index>"}));
        loaded.clear();
        QVERIFY(Load_Configuration(p.path(), loaded));
        QCOMPARE(loaded.size(), std::size_t(1));
        QVERIFY(!loaded[0]->PD_Out_List.empty()); // no Slots_Conf: default modules, still prepared
        QVERIFY(!loaded[0]->PD_In_Slot_List.empty());
    }

    void unreadableFile()
    {
        Project p({});
        TDevList loaded;
        QString error;
        QVERIFY(Load_Configuration(p.path(), loaded, &error)); // no file: no slave, no error
        QVERIFY(loaded.empty());
        // Truncated XML: the load must fail and name the file.
        Write(p.file(), "<EtherCAT_Master><EtherCAT_List_Devices>");
        QVERIFY(!Load_Configuration(p.path(), loaded, &error));
        QVERIFY2(error.contains("EtherCAT_Master.xml"), qPrintable(error));
        // A failed parse leaves no partly built slaves behind.
        QVERIFY(loaded.empty());
    }

    // The pieces of a large file go out while the next is built: a failure
    // in any of them is reported, for no slaves as for several.
    void failedWriteReported_data()
    {
        QTest::addColumn<int>("slaves");
        QTest::newRow("none") << 0;
        // Three slaves make the file long enough to be written in several pieces.
        QTest::newRow("three") << 3;
    }
    void failedWriteReported()
    {
        QFETCH(int, slaves);
        Project p({"simple.xml"});
        TDevList list;
        for (int i = 0; i < slaves; ++i) list.push_back(New_Slave(p, "simple.xml", 0));
        QString error;
        // The folder does not exist, so the very first write fails whatever the slave count.
        QVERIFY(!Save_Configuration(list, p.path() + "/no/such/folder/EtherCAT_Master.xml", &error));
        QVERIFY2(error.contains("EtherCAT_Master.xml"), qPrintable(error));
    }

    // Slaves of one unchanged copy cost one decode, yet own independent models.
    void decodeCache()
    {
        Project p({"simple.xml"});
        TESI_Decode_Cache cache;
        const QString copy = ESI_Files_Path(p.path()) + "simple.xml";
        TESI_File a, b;
        // Both decodes go through one cache, so the second reuses the first's parse.
        QVERIFY(a.DecodeESI(copy, ESI_Files_Path(p.path()), nullptr, &cache));
        QVERIFY(b.DecodeESI(copy, ESI_Files_Path(p.path()), nullptr, &cache));
        QCOMPARE(cache.Decodes(), 1);
        QCOMPARE(b.ESIFileName, QString("simple.xml"));
        a.DeviceIndex = b.DeviceIndex = 0;
        a.PrepareDevice();
        b.PrepareDevice();
        // Changes made to a's model after PrepareDevice must not reach b, which is checked next.
        a.Device()->TxPdo_List[0].PDO_Map_Select = false;
        a.COE_Objects_List[0].Enable = true;
        QVERIFY(b.Device()->TxPdo_List[0].PDO_Map_Select);
        QVERIFY(!b.COE_Objects_List[0].Enable);

        QByteArray changed = test::File_Bytes(copy);
        // Changing the copy's content makes the cache decode it again: the count goes to 2 and c
        // sees the new name.
        changed.replace("<Name>Simple</Name>", "<Name>Simple, changed</Name>");
        Write(copy, changed);
        TESI_File c;
        QVERIFY(c.DecodeESI(copy, ESI_Files_Path(p.path()), nullptr, &cache));
        QCOMPARE(cache.Decodes(), 2);
        QCOMPARE(c.Devices()[0].Name, QString("Simple, changed"));
    }

    // Copies of one decode share its parsed file: each gets the file's body,
    // whichever copy asks first and on whichever thread, and none sees
    // another's changes.
    void copiesGetTheFilesBody()
    {
        Project p({"modular.xml"});
        const QString copy = ESI_Files_Path(p.path()) + "modular.xml";
        TESI_Decode_Cache cache;
        TESI_File changed;
        QVERIFY(changed.DecodeESI(copy, ESI_Files_Path(p.path()), nullptr, &cache));
        changed.DeviceIndex = 0;
        changed.PrepareDevice();
        // Edits the first model's device entry and module before any copy exists; the copies must
        // still get the file's values.
        changed.Device()->TxPdo_List[0].EntryList[0].Name = "changed";
        changed.EtherCATInfo->Descriptions->Modules[0].Name = "changed";

        std::vector<TESI_File> copies(4);
        for (TESI_File &c : copies) {
            QVERIFY(c.DecodeESI(copy, ESI_Files_Path(p.path()), nullptr, &cache));
            c.DeviceIndex = 0;
        }
        QCOMPARE(cache.Decodes(), 1);
        std::vector<std::thread> threads;
        // Four models prepare at the same time from the one shared decode.
        for (TESI_File &c : copies) threads.emplace_back([&c] { c.PrepareDevice(); });
        for (std::thread &t : threads) t.join();

        TESI_File alone; // without the cache: the body is read straight into its model
        QVERIFY(alone.DecodeESI(copy, ESI_Files_Path(p.path())));
        alone.DeviceIndex = 0;
        alone.PrepareDevice();
        QCOMPARE(alone.Device()->TxPdo_List[0].EntryList[0].Name, QString("i1"));
        // Wrapped in a TDevList so Configuration_Xml can compare it. alone is moved out and not
        // touched afterwards.
        const TDevList one = [&] {
            TDevList l;
            l.push_back(std::make_unique<TESI_File>(std::move(alone)));
            return l;
        }();
        for (TESI_File &c : copies) {
            QCOMPARE(c.Device()->TxPdo_List[0].EntryList[0].Name, QString("i1"));
            QCOMPARE(c.Modules()[0].Name, one[0]->Modules()[0].Name);
            TDevList l;
            // Moving c ends its use; the loop only reads it before this line.
            l.push_back(std::make_unique<TESI_File>(std::move(c)));
            QCOMPARE(Configuration_Xml(l), Configuration_Xml(one));
        }
    }

    // Distinct ESI copies are decoded side by side; the slaves still come in
    // the file's order, and a copy that cannot be decoded is told at its place.
    void loadsDistinctCopiesInOrder()
    {
        // modular.xml serves two slaves with devices 1 and 0, so four slaves need three decodes.
        Project p({"modular.xml", "simple.xml", "mapping.xml"});
        TDevList slaves;
        slaves.push_back(New_Slave(p, "simple.xml", 0));
        slaves.push_back(New_Slave(p, "modular.xml", 1));
        slaves.push_back(New_Slave(p, "mapping.xml", 0));
        slaves.push_back(New_Slave(p, "modular.xml", 0));
        QVERIFY(Save_Configuration(slaves, p.file()));

        TESI_Decode_Cache cache;
        TDevList loaded;
        QStringList skipped;
        QVERIFY(Load_Configuration(p.path(), loaded, nullptr, &skipped, &cache));
        QCOMPARE(cache.Decodes(), 3);
        QVERIFY(skipped.isEmpty());
        // Identical XML shows that the slaves came back in the saved order, whatever order the
        // copies were decoded in.
        QCOMPARE(Configuration_Xml(loaded), Configuration_Xml(slaves));

        // Truncated so mapping.xml, the copy of slave 3, fails to parse.
        Write(ESI_Files_Path(p.path()) + "mapping.xml", "<EtherCATInfo>\n<Descriptions>");
        loaded.clear();
        // No cache is passed, so the broken copy is decoded afresh rather than taken from the
        // earlier parse.
        QVERIFY(Load_Configuration(p.path(), loaded, nullptr, &skipped));
        QCOMPARE(loaded.size(), std::size_t(3));
        // Later slaves move up one place, so the fourth entry, modular.xml, is now at index 2.
        QCOMPARE(loaded[2]->ESIFileName, QString("modular.xml"));
        QCOMPARE(skipped.size(), 1);
        QVERIFY2(skipped[0].contains("slave 3 left out") && skipped[0].contains("mapping.xml: not well-formed XML"),
                 qPrintable(skipped[0]));
    }
};

// Builds a main without a GUI application, as these cases need no widgets.
QTEST_GUILESS_MAIN(TestEtherCATMasterFile)
#include "tst_ethercat_master_file.moc"
