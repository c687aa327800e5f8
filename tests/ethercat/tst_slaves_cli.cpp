// add-slave and show-slaves, end to end through qx4k90-cli.
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = qx::test::Cli_Result;

// Runs the command-line tool once and returns its exit code, its standard output split into lines
// and its error text.
Result Run(const QStringList &args) { return qx::test::Run_Cli(args); }

// Folder of the ESI fixtures; file names are appended directly, as in Fixtures + "simple.xml".
const QString Fixtures = QStringLiteral(QX_FIXTURES "/esi/");

// Creates any missing parent folders first. The result is true only when the file opens and every
// byte is written.
bool Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// simple.xml (one device), naming reference as its info reference when given.
QByteArray Simple_Esi(const QByteArray &reference = {})
{
    // If the fixture cannot be read, the result is an empty array and later writes produce an
    // empty ESI file.
    QFile f(Fixtures + "simple.xml");
    QByteArray esi = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // The InfoReference element is placed before each <Vendor> start tag, so the file names
    // reference as one of its module files.
    if (!reference.isEmpty()) esi.replace("<Vendor>", "<InfoReference>" + reference + "</InfoReference><Vendor>");
    return esi;
}

// A minimal module file with an empty Modules element. A copy spelled with <Modules></Modules>
// means the same but differs byte for byte, which counts as a different file.
const QByteArray Module_File = "<EtherCATModule><Modules/></EtherCATModule>";

} // namespace

class TestSlavesCli : public QObject {
    Q_OBJECT
private slots:
    void addThenShow()
    {
        QTemporaryDir project;
        const QString dir = project.path();
        // The first add needs no --device because simple.xml has one device; it becomes slave 1.
        QCOMPARE(Run({"add-slave", dir, Fixtures + "simple.xml"}).code, 0);
        // The --device=0 form is accepted as well as "--device", "0".
        const Result added = Run({"add-slave", dir, Fixtures + "modular.xml", "--device=0"});
        QCOMPARE(added.code, 0);
        QCOMPARE(added.out, QStringList{"slave 2 added: device 0 \"Device\" of modular.xml"});
        QVERIFY(QFile::exists(dir + "/ESI_Files/simple.xml"));

        const Result shown = Run({"show-slaves", dir});
        QCOMPARE(shown.code, 0);
        QCOMPARE(shown.err, QString());
        const QStringList &o = shown.out;
        // Only the slave rows, tab-separated; the empty last two fields are the unset node address
        // and mnemonic.
        QCOMPARE(o.filter(QRegularExpression("^slave\t")),
                 (QStringList{"slave\t1\tY\tSimple\tSimple Vendor\t#x0000ABCD\t#x00000002\t\t",
                              "slave\t2\tY\tDevice\tTest Vendor\t#x00001234\t#x00010000\t\t"}));
        // The first output line is the tab-separated header, starting with "# slave".
        QCOMPARE(o.first(), QString("# slave\tN\tEnable\tDevice Name\tVendor Name\tProduct Code\tRevision Number\t"
                                    "Node Address\tMnemonic"));
        QVERIFY(o.contains("pd_in\t1\t2\t\tSimple_In_Value\tUINT\t16\t\t\t"));
        // The slot's input is listed under slave 2 with Slot in the fourth field.
        QVERIFY(o.contains("pd_in\t2\t3\tSlot\tDevice_M100 In_a\tBOOL\t1\t\t\t"));
        QVERIFY(o.contains("pd_out\t1\t1\t\tSimple_Out_Value\tUINT\t16\t\t\t"));
        QVERIFY(o.contains("coe\t1\t3\tN\t#x8000\t0\tGain\t16\trw\t\t\t\t\t\tN\tN\tN\t\t"));
    }

    // A newer file of the same name replaces the copy, and the slaves using it are named.
    void replacingACopyInUse()
    {
        // The vendor folder holds modular.xml under the name simple.xml: the same name as the copy
        // already in the project, but different content.
        QTemporaryDir project, vendor;
        const QString dir = project.path(), other = vendor.filePath("simple.xml");
        QVERIFY(QFile::copy(Fixtures + "modular.xml", other));
        QCOMPARE(Run({"add-slave", dir, Fixtures + "simple.xml"}).code, 0);
        // Adding the same file again, here with a node address, must print nothing on the error
        // stream.
        const Result same = Run({"add-slave", dir, Fixtures + "simple.xml", "--node-address", "2"});
        QCOMPARE(same.code, 0);
        QCOMPARE(same.err, QString());
        // Device 0 of the new file replaces the device of both slaves that used the old copy, and
        // the warning names both.
        const Result replaced = Run({"add-slave", dir, other, "--device", "0"});
        QCOMPARE(replaced.code, 0);
        QVERIFY2(replaced.err.contains("simple.xml was replaced by a different file; slave(s) 1, 2 take their device "
                                       "and modules from the new one"),
                 qPrintable(replaced.err));
        // Built again from the new copy at once: the file and the images no longer hold the old device.
        QFile master(dir + "/EtherCAT_Master.xml");
        QVERIFY(master.open(QIODevice::ReadOnly));
        // #x0000ABCD is simple.xml's vendor id in the show-slaves output, so no trace of it may
        // remain anywhere in the saved configuration.
        QVERIFY(!master.readAll().toUpper().contains("ABCD"));
    }

    // A module file named in other letter case is the one already there, and
    // replacing it is said.
    void moduleFileInOtherLetterCase()
    {
        // A.xml names Sub/Mods.xml and B.xml names sub/mods.xml. The two module files differ only
        // in how the empty Modules element is written.
        QTemporaryDir project, first, second;
        QVERIFY(Write(first.filePath("A.xml"), Simple_Esi("Sub/Mods.xml")) &&
                Write(first.filePath("Sub/Mods.xml"), Module_File) &&
                Write(second.filePath("B.xml"), Simple_Esi("sub/mods.xml")) &&
                Write(second.filePath("sub/mods.xml"), "<EtherCATModule><Modules></Modules></EtherCATModule>"));
        QCOMPARE(Run({"add-slave", project.path(), first.filePath("A.xml")}).code, 0);
        const Result r = Run({"add-slave", project.path(), second.filePath("B.xml")});
        QCOMPARE(r.code, 0);
        // The warning uses the spelling already in the project.
        QVERIFY2(r.err.contains("Mods.xml was replaced by a different file; slave(s) 1"), qPrintable(r.err));
        // The second module file was written into the existing Sub folder; no lower-case folder
        // was made.
        QVERIFY(!QFileInfo::exists(project.filePath("ESI_Files/sub")));
    }

    // Names that differ only in letter case are one file where the vendor
    // files were written: a look-alike is placed into what is there, and
    // checked as a replacement of it.
    void letterCaseLookAlikes()
    {
        QTemporaryDir project, first, second;
        // First A.xml uses module file m.xml and B.xml uses mods/a.xml. Second M.xml has no module
        // file, and C.xml uses MODS/b.xml.
        QVERIFY(Write(first.filePath("A.xml"), Simple_Esi("m.xml")) && Write(first.filePath("m.xml"), Module_File) &&
                Write(first.filePath("B.xml"), Simple_Esi("mods/a.xml")) && Write(first.filePath("mods/a.xml"), Module_File) &&
                Write(second.filePath("M.xml"), Simple_Esi()) && Write(second.filePath("C.xml"), Simple_Esi("MODS/b.xml")) &&
                Write(second.filePath("MODS/b.xml"), Module_File));
        QCOMPARE(Run({"add-slave", project.path(), first.filePath("A.xml")}).code, 0);
        QCOMPARE(Run({"add-slave", project.path(), first.filePath("B.xml")}).code, 0);

        // M.xml would land on m.xml, slave 1's module file, in other letter case, so the add is
        // refused with code 1.
        const Result esiOverModules = Run({"add-slave", project.path(), second.filePath("M.xml")});
        QCOMPARE(esiOverModules.code, 1);
        QVERIFY2(esiOverModules.err.contains("slave(s) 1 use this file"), qPrintable(esiOverModules.err));

        // MODS/b.xml goes into the existing mods folder instead of making a second one.
        QCOMPARE(Run({"add-slave", project.path(), second.filePath("C.xml")}).code, 0);
        QVERIFY(QFileInfo::exists(project.filePath("ESI_Files/mods/b.xml")));
        QVERIFY(!QFileInfo::exists(project.filePath("ESI_Files/MODS")));

        // One file named twice in one ESI file is copied once.
        QByteArray twice = Simple_Esi("new/c.xml");
        // The same module file is now named a second time, in capitals and with a backslash.
        twice.replace("<Vendor>", "<InfoReference>NEW\\C.XML</InfoReference><Vendor>");
        QVERIFY(Write(second.filePath("D.xml"), twice) && Write(second.filePath("new/c.xml"), Module_File));
        QCOMPARE(Run({"add-slave", project.path(), second.filePath("D.xml")}).code, 0);
        // Exactly one folder, spelled as the first reference names it.
        QCOMPARE(QDir(project.filePath("ESI_Files")).entryList({"new", "NEW"}, QDir::Dirs), QStringList{"new"});
    }

    // The configuration file is not written through a link either, however the project is named.
    void configurationLinkRefused()
    {
        QTemporaryDir project, elsewhere;
        // A relative project name, so the link check is made however the path is given.
        const QString dir = QDir::current().relativeFilePath(project.path());
        QCOMPARE(Run({"add-slave", dir, Fixtures + "simple.xml"}).code, 0);
        const QString outside = elsewhere.filePath("master.xml");
        // The real configuration moves outside the project, and a link to it takes its place.
        QVERIFY(QFile::rename(dir + "/EtherCAT_Master.xml", outside));
        QVERIFY(QFile::link(outside, dir + "/EtherCAT_Master.xml"));
        QFile before(outside);
        QVERIFY(before.open(QIODevice::ReadOnly));
        // Kept, so the refused add can be shown not to have written through the link.
        const QByteArray kept = before.readAll();
        before.close();
        const Result r = Run({"add-slave", dir, Fixtures + "simple.xml"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("EtherCAT_Master.xml: is a link to"), qPrintable(r.err));
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), kept);
    }

    // An ESI file must not land on the module file other slaves take their modules from.
    void esiFileOverModuleFile()
    {
        QTemporaryDir project, first, second;
        // The second mods.xml is an ESI file whose copy would take the name of slave 1's module
        // file.
        QVERIFY(Write(first.filePath("A.xml"), Simple_Esi("mods.xml")) && Write(first.filePath("mods.xml"), Module_File) &&
                Write(second.filePath("mods.xml"), Simple_Esi()));
        QCOMPARE(Run({"add-slave", project.path(), first.filePath("A.xml")}).code, 0);
        const Result r = Run({"add-slave", project.path(), second.filePath("mods.xml")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("slave(s) 1 use this file"), qPrintable(r.err));
    }

    // An add that would cost a slave its device, or could not write all its
    // files, changes nothing: not the ESI copies, not the configuration.
    void replacementRefused_data()
    {
        QTest::addColumn<QString>("newFile");   // below the vendor folder, added second
        QTest::addColumn<QString>("moduleFile"); // written beside it when not empty
        QTest::addColumn<QString>("device");     // of the slave added first, from modular.xml
        QTest::addColumn<QString>("message");
        // The first slave uses device 1 of modular.xml, but the replacing file under that name
        // holds one device only.
        QTest::newRow("fewer devices") << "modular.xml" << "" << "1" << "does not give them their device or modules";
        // other.xml names modular.xml as its module file, which would overwrite the ESI copy slave
        // 1 uses.
        QTest::newRow("module file over an ESI copy") << "other.xml" << "modular.xml" << "0" << "does not give them their device or modules";
        // The folder in the way is made by the mkpath call in replacementRefused, for every row.
        QTest::newRow("a folder in a module file's place") << "modular.xml" << "Sub/Mods.xml" << "0" << "Mods.xml: is a folder";
#ifdef Q_OS_UNIX
        QTest::newRow("a link in a module file's place") << "modular.xml" << "Sub/Linked.xml" << "0" << "Linked.xml: is a link to";
        QTest::newRow("a linked folder on the way") << "modular.xml" << "Lnk/Mods.xml" << "0" << "Lnk: is a link to";
#endif
    }
    void replacementRefused()
    {
        QFETCH(QString, newFile);
        QFETCH(QString, moduleFile);
        QFETCH(QString, device);
        QFETCH(QString, message);
        QTemporaryDir project, vendor;
        const QString dir = QDir::current().relativeFilePath(project.path()); // names compare all the same
        QCOMPARE(Run({"add-slave", dir, Fixtures + "modular.xml", "--device", device}).code, 0);
        // Makes Sub/Mods.xml a folder, not a file.
        QVERIFY(QDir(dir).mkpath("ESI_Files/Sub/Mods.xml")); // only in the way of the last rows
        QFile outside(vendor.filePath("outside.xml"));
        QVERIFY(Write(outside.fileName(), "kept"));
        // The results of both link calls are not checked; only the Unix rows rely on them.
        QFile::link(outside.fileName(), dir + "/ESI_Files/Sub/Linked.xml");
        QVERIFY(QDir(vendor.path()).mkdir("elsewhere"));
        QFile::link(vendor.filePath("elsewhere"), dir + "/ESI_Files/Lnk");
        // One device only, and naming moduleFile as its info reference.
        const QString added = vendor.filePath(newFile);
        // With moduleFile empty, Simple_Esi adds no InfoReference.
        QVERIFY(Write(added, Simple_Esi(moduleFile.toUtf8())));
        if (!moduleFile.isEmpty()) QVERIFY(Write(vendor.filePath(moduleFile), Module_File));
        const auto bytes = [&](const QString &name) {
            QFile f(dir + "/" + name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
        };
        const QByteArray copyBefore = bytes("ESI_Files/modular.xml"), masterBefore = bytes("EtherCAT_Master.xml");

        const Result r = Run({"add-slave", dir, added});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(bytes("ESI_Files/modular.xml"), copyBefore);
        QCOMPARE(bytes("EtherCAT_Master.xml"), masterBefore);
        // The refused add must not leave the ESI copy of the new file behind.
        QVERIFY(!QFile::exists(dir + "/ESI_Files/other.xml"));
        QVERIFY(outside.open(QIODevice::ReadOnly));
        QCOMPARE(outside.readAll(), QByteArray("kept"));
        // Nothing may be written through the linked folder.
        QVERIFY(QDir(vendor.filePath("elsewhere")).isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString m = Fixtures + "modular.xml";
        // "@" stands for the project folder and is replaced before the run. Code 1 is a refused
        // command; code 2 is an argument fault.
        QTest::newRow("several devices, none chosen") << QStringList{"add-slave", "@", m} << 1 << "--device";
        QTest::newRow("device out of range") << QStringList{"add-slave", "@", m, "--device", "2"} << 1 << "no device 2";
        QTest::newRow("ESI file missing") << QStringList{"add-slave", "@", "/no/such.xml"} << 1 << "/no/such.xml";
        // unsafe.xml names ../x.xml, a file outside its own folder.
        QTest::newRow("unsafe reference") << QStringList{"add-slave", "@", "@/unsafe.xml"} << 1
                                          << "Error!! File Malformed or No All Reference Files Found";
        QTest::newRow("project missing") << QStringList{"show-slaves", "/no/such/project"} << 1 << "not found";
        // Argument faults say what is wrong before the usage.
        QTest::newRow("missing ESI file") << QStringList{"add-slave", "@"} << 2 << "add-slave: missing ESI_FILE\nusage";
        QTest::newRow("missing project") << QStringList{"show-slaves"} << 2 << "show-slaves: missing PROJECT_DIR";
        QTest::newRow("negative device") << QStringList{"add-slave", "@", m, "--device", "-3"} << 2
                                         << "--device: '-3' is not a device number";
        QTest::newRow("device not a number") << QStringList{"add-slave", "@", m, "--device=x"} << 2
                                             << "--device: 'x' is not a device number";
        QTest::newRow("device without number") << QStringList{"add-slave", "@", m, "--device"} << 2
                                               << "--device needs a device number";
        QTest::newRow("misspelt option") << QStringList{"add-slave", "@", m, "--devices", "0"} << 2
                                         << "unknown option '--devices'";
        QTest::newRow("one argument too many") << QStringList{"show-slaves", "@", "x"} << 2
                                               << "unexpected argument 'x'";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir project;
        // Written for every row so the unsafe reference case has its file.
        QFile unsafe(project.path() + "/unsafe.xml");
        QVERIFY(unsafe.open(QIODevice::WriteOnly));
        unsafe.write("<EtherCATInfo><InfoReference>../x.xml</InfoReference></EtherCATInfo>");
        unsafe.close();
        args.replaceInStrings("@", project.path());
        const Result r = Run(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Whatever the failure, neither the configuration nor the ESI folder may appear.
        QVERIFY(!QFile::exists(project.path() + "/EtherCAT_Master.xml"));
        QVERIFY(!QFile::exists(project.path() + "/ESI_Files")); // a refused add copies nothing
    }

    // add-slave never writes over a configuration it could not read whole: the
    // save would lose what it left out.
    void configurationNotReadWhole_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not well-formed") << QByteArray("<EtherCAT_Master>") << "not well-formed XML";
        QTest::newRow("another document") << QByteArray("<Conf_Settings/>")
                                          << "no EtherCAT_Master/EtherCAT_List_Devices element";
        // A configuration naming an ESI copy, gone.xml, that the project does not hold.
        QTest::newRow("ESI copy gone")
            << QByteArray("<EtherCAT_Master><EtherCAT_List_Devices><Device><ESI_FileName>gone.xml</ESI_FileName>"
                          "<Device_Index>0</Device_Index><Node_Address>7</Node_Address></Device>"
                          "</EtherCAT_List_Devices></EtherCAT_Master>")
            << "slave 1 left out: ESI copy";
    }
    void configurationNotReadWhole()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir project;
        QFile f(project.path() + "/EtherCAT_Master.xml");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const Result r = Run({"add-slave", project.path(), Fixtures + "simple.xml"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("EtherCAT_Master.xml") && r.err.contains(reason), qPrintable(r.err));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The configuration must be byte for byte as written.
        QCOMPARE(f.readAll(), content);
        QVERIFY(!QFile::exists(project.path() + "/ESI_Files/simple.xml")); // nothing copied either
        // Only the malformed file also makes show-slaves fail.
        if (QTest::currentDataTag() == QByteArray("not well-formed"))
            QCOMPARE(Run({"show-slaves", project.path()}).code, 1);
    }
};

// No widgets are used, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestSlavesCli)
#include "tst_slaves_cli.moc"
