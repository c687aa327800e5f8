/*
 * Drives Add_Slave, which adds a slave from an ESI file to a project's device list, and checks
 * what it writes below the project and what it leaves in the list. Each case builds files in a
 * temporary folder and calls Add_Slave with a device chooser or a fixed device. It then compares
 * the status, the error or warnings, the list and the files on disk. The cases cover
 * info-reference files copied with the vendor file, references refused for leaving the folder or
 * being missing or broken, and file names the next load would refuse. They also cover the device
 * choice, replacing a copy other slaves use, and files that hold no usable device.
 */
#include "FileBytes.h"
#include "ethercat/master/AddSlave.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "lang/ProgramTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

// Folder of fixture ESI files set by QX_FIXTURES; simple.xml and modular.xml below come from here.
const QString Fixtures = QStringLiteral(QX_FIXTURES "/esi/");

// Creates any missing parent folders, then writes the data; a failed open records a failure
// through QVERIFY and returns from Write only.
void Write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Every file below folder, relative, sorted.
QStringList Files_Below(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// simple.xml naming one info-reference file.
QByteArray With_Reference(const QByteArray &name)
{
    QByteArray x = test::File_Bytes(Fixtures + "simple.xml");
    // Inserts an InfoReference element just before the first <Vendor>, so the fixture must contain
    // that tag; the name goes in as raw bytes, unescaped.
    x.replace("<Vendor>", "<InfoReference>" + name + "</InfoReference><Vendor>");
    return x;
}

// Chooser that always answers device 0, for cases where the choice does not matter.
const Device_Chooser First = [](const TESI_File &) { return 0; };

} // namespace

class TestAddSlave : public QObject {
    Q_OBJECT
private slots:
    // A vendor file whose modules live in an info-reference file in a subfolder.
    void infoReferenceInSubfolder()
    {
        // QX_ESI_CORPUS points at an outside set of vendor files; the test is skipped when the
        // needed file is not there.
        const QString corpus = QStringLiteral(QX_ESI_CORPUS "/ethercat-rs_ethercat-esi/");
        if (!QFileInfo::exists(corpus + "Weidmueller_UR20_FBC.xml")) QSKIP("ESI corpus not available");
        QTemporaryDir project;
        TDevList list;
        QCOMPARE(Add_Slave(project.path(), corpus + "Weidmueller_UR20_FBC.xml", {.ask = First}, list).status,
                 Add_Status::Added);
        // The info-reference file is copied with the vendor file and keeps its subfolder below the
        // project's ESI files folder.
        QCOMPARE(Files_Below(ESI_Files_Path(project.path())),
                 (QStringList{"UR20-IO-Modules/Weidmueller_UR20_IO.xml", "Weidmueller_UR20_FBC.xml"}));
        QVERIFY(!list[0]->Modules().empty());

        // The copy alone gives the same slave on the next load.
        QVERIFY(Save_Configuration(list, EtherCAT_Master_Path(project.path())));
        // This load reads only the project, so the module count matches only if the copied
        // reference file is found there.
        TDevList loaded;
        QVERIFY(Load_Configuration(project.path(), loaded));
        QCOMPARE(loaded.size(), std::size_t(1));
        QCOMPARE(loaded[0]->Modules().size(), list[0]->Modules().size());
    }

    // References that leave the ESI file's folder are neither followed nor
    // copied, and every reference must be there and be XML; else the add fails
    // with text 5420 and nothing is written.
    void unsafeOrMissingReference_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("fault");
        // The rows cover backslash separators with .. and a drive letter, which are refused like
        // their slash and absolute forms on every platform.
        QTest::newRow("parent folder") << QByteArray("../outside.xml") << "not a relative path";
        QTest::newRow("parent inside") << QByteArray("sub\\..\\..\\outside.xml") << "not a relative path";
        QTest::newRow("absolute") << QByteArray("/tmp/outside.xml") << "not a relative path";
        QTest::newRow("drive") << QByteArray("C:\\outside.xml") << "not a relative path";
        QTest::newRow("missing") << QByteArray("sub/missing.xml") << "not found";
        QTest::newRow("cut off") << QByteArray("sub/cut.xml") << "cut.xml: not well-formed XML";
    }
    void unsafeOrMissingReference()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, fault);
        QTemporaryDir root;
        const QString vendor = root.path() + "/vendor/";
        Write(vendor + "device.xml", With_Reference(name));
        // A real file sits where ../outside.xml points, so the refusal cannot come from the file
        // being absent.
        Write(root.path() + "/outside.xml", "<EtherCATModule/>");
        // Elements opened but never closed: the file exists but is not well-formed XML.
        Write(vendor + "sub/cut.xml", "<EtherCATModule><Modules><Module>");
        const QString project = root.path() + "/project";
        QDir().mkpath(project);

        TDevList list;
        const Slave_Add_Result r = Add_Slave(project, vendor + "device.xml", {.ask = First}, list);
        const QString &error = r.error;
        QCOMPARE(r.status, Add_Status::Failed);
        QVERIFY(list.empty());
        QVERIFY2(error.startsWith(Txt(5420)) && error.contains(fault) && error.contains("device.xml"),
                 qPrintable(error));
        // Files_Below lists files only, so the empty project folder does not show, but any copied
        // file would.
        QCOMPARE(Files_Below(root.path()), (QStringList{"outside.xml", "vendor/device.xml", "vendor/sub/cut.xml"}));
    }

    void alreadyInESIFiles()
    {
        QTemporaryDir project;
        // The file is put straight into the project's ESI files folder before the add.
        const QString copy = ESI_Files_Path(project.path()) + "device.xml";
        Write(copy, With_Reference("sub/modules.xml")); // the reference is missing: not looked at again
        TDevList list;
        QCOMPARE(Add_Slave(project.path(), copy, {.ask = First}, list).status, Add_Status::Added);
        // Only the file itself is listed: an add from the ESI files folder neither copies it again
        // nor writes the configuration.
        QCOMPARE(Files_Below(project.path()), QStringList{"ESI_Files/device.xml"});
        QCOMPARE(list[0]->DeviceIndex, 0);
        QVERIFY(!list[0]->PD_In_List.empty()); // prepared
    }

    // Files the next load would refuse are refused when added, so no slave
    // is accepted only to vanish when the configuration is opened again.
    void refusedBeforeTheLoadWould_data()
    {
        QTest::addColumn<QString>("folder"); // below the temporary root
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QString>("fault");
        // A file already in ESI_Files is still checked for references that leave its folder,
        // unlike the missing reference in alreadyInESIFiles.
        QTest::newRow("in ESI_Files, reference outside")
            << "project/ESI_Files" << "device.xml" << QByteArray("../outside.xml") << "not a relative path";
#ifndef Q_OS_WIN
        QTest::newRow("colon in the name") << "vendor" << "EL:1.xml" << QByteArray() << "rename the file";
        QTest::newRow("backslash in the name") << "vendor" << "a\\b.xml" << QByteArray() << "rename the file";
        QTest::newRow("blank at the start of the name") << "vendor" << " simple.xml" << QByteArray() << "rename the file";
        QTest::newRow("blank at the end of the name") << "vendor" << "simple.xml " << QByteArray() << "rename the file";
#endif
    }
    void refusedBeforeTheLoadWould()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QByteArray, reference);
        QFETCH(QString, fault);
        QTemporaryDir root;
        const QString esi = root.path() + u'/' + folder + u'/' + file;
        // Rows without a reference use simple.xml as it stands, so only the file name can cause
        // the refusal.
        Write(esi, reference.isEmpty() ? test::File_Bytes(Fixtures + "simple.xml") : With_Reference(reference));
        const QString project = root.path() + "/project";
        QDir().mkpath(ESI_Files_Path(project));
        TDevList list;
        const Slave_Add_Result r = Add_Slave(project, esi, {.ask = First}, list);
        const QString &error = r.error;
        QCOMPARE(r.status, Add_Status::Failed);
        QVERIFY(list.empty());
        QVERIFY2(error.startsWith(Txt(5420)) && error.contains(fault) && error.contains(file), qPrintable(error));
        const QStringList left = Files_Below(ESI_Files_Path(project));
        // A file the row itself wrote into ESI_Files stays; for the vendor rows nothing appears
        // there.
        QCOMPARE(left, folder.startsWith("project") ? QStringList{file} : QStringList{});
    }

    void deviceChoice_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("device"); // -1: nothing added
        // simple.xml holds one device, so the chooser is never called and its answer of 5 is
        // ignored.
        QTest::newRow("one device, not asked") << "simple.xml" << 5 << 0 << 0;
        QTest::newRow("second of two") << "modular.xml" << 1 << 1 << 1;
        QTest::newRow("choice cancelled") << "modular.xml" << -1 << 1 << -1;
        // 2 is past the last of modular.xml's two devices and ends like a cancel, with Not_Chosen
        // and nothing added.
        QTest::newRow("choice out of range") << "modular.xml" << 2 << 1 << -1;
    }
    void deviceChoice()
    {
        QFETCH(QString, fixture);
        QFETCH(int, answer);
        QFETCH(int, asked);
        QFETCH(int, device);
        QTemporaryDir project;
        TDevList list;
        int calls = 0;
        const Slave_Add_Result r = Add_Slave(
            project.path(), Fixtures + fixture, {.ask = [&](const TESI_File &) { return ++calls, answer; }}, list);
        QCOMPARE(calls, asked);
        QCOMPARE(r.status, device < 0 ? Add_Status::Not_Chosen : Add_Status::Added);
        QCOMPARE(list.empty() ? -1 : list[0]->DeviceIndex, device);
        // Without a device nothing is copied, so no copy in use is replaced.
        QCOMPARE(Files_Below(project.path()).isEmpty(), device < 0);
    }

    // The dialog's list may hold unsaved edits. An add that replaces the ESI
    // copy slaves use builds them anew from the new copy at once, edits kept,
    // and leaves the configuration file to the dialog's save.
    void replacedCopyRebuiltInTheList()
    {
        QTemporaryDir project, vendor;
        TDevList list;
        // Empty options need no chooser, since simple.xml holds one device.
        QCOMPARE(Add_Slave(project.path(), Fixtures + "simple.xml", {}, list).status, Add_Status::Added);
        // Adding the same file again gives a second slave and no warnings.
        const Slave_Add_Result same = Add_Slave(project.path(), Fixtures + "simple.xml", {}, list);
        QCOMPARE(same.status, Add_Status::Added);
        QCOMPARE(same.warnings, QStringList());
        // Unsaved edits on slave 1, which the rebuild below must keep.
        list[0]->NodeAddress = "7";
        list[0]->Mnemonic = "edited";
        list[0]->PD_In_List[0].Entry_List[0].Position = "12";
        const QString newer = vendor.filePath("simple.xml");
        // A different file with the same name, so adding it replaces the copy slaves 1 and 2 use.
        QVERIFY(QFile::copy(Fixtures + "modular.xml", newer));

        // .device = 0 picks the device without asking.
        const Slave_Add_Result r = Add_Slave(project.path(), newer, {.device = 0}, list);
        QCOMPARE(r.status, Add_Status::Added);
        QCOMPARE(r.Description(), QString("slave 3 added: device 0 \"Device\" of simple.xml"));
        QCOMPARE(r.warnings.size(), 2);
        QVERIFY2(r.warnings[0].contains("slave(s) 1, 2 take their device"), qPrintable(r.warnings[0]));
        // The new device has a TxPDO on the outputs' sync manager, which the preparation leaves out.
        QVERIFY2(r.warnings[1].startsWith("device 0 \"Device\": TxPDO #x1A02 on sync manager 2;"),
                 qPrintable(r.warnings[1]));
        // All three slaves now take their device from the new copy.
        QCOMPARE(list.size(), std::size_t(3));
        for (const auto &s : list) QCOMPARE(s->Device()->Name, QString("Device"));
        QCOMPARE(list[0]->NodeAddress, QString("7"));
        QCOMPARE(list[0]->Mnemonic, QString("edited"));
        QCOMPARE(list[0]->PD_In_List[0].Entry_List[0].Position, QString("12"));
        // The second slave had no edits, so its node address stays empty after the rebuild.
        QCOMPARE(list[1]->NodeAddress, QString());
        // Add_Slave replaces the copy but still writes no configuration file.
        QVERIFY(!QFile::exists(EtherCAT_Master_Path(project.path())));
    }

    // A file that cannot become a slave is refused before it is copied, so it
    // never replaces the copy of the same name that other slaves use.
    void undecodable_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("malformed") << QByteArray("<EtherCATInfo>");
        QTest::newRow("not an ESI file") << QByteArray("<Other/>");
        QTest::newRow("no device") << QByteArray("<EtherCATInfo><Vendor/></EtherCATInfo>");
    }
    void undecodable()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir root;
        const QString project = root.path() + "/project";
        // An existing copy named simple.xml is placed in the project first.
        QVERIFY(QDir().mkpath(project + "/ESI_Files"));
        QVERIFY(QFile::copy(Fixtures + "simple.xml", project + "/ESI_Files/simple.xml"));
        QVERIFY(QDir().mkpath(root.path() + "/new"));
        // The new file has the same name as that copy, so copying it would overwrite the copy.
        Write(root.path() + "/new/simple.xml", content);
        TDevList list;
        const Slave_Add_Result r = Add_Slave(project, root.path() + "/new/simple.xml", {.ask = First}, list);
        const QString &error = r.error;
        QCOMPARE(r.status, Add_Status::Failed);
        QVERIFY(list.empty());
        QVERIFY2(error.startsWith(Txt(5420)) && error.contains("simple.xml"), qPrintable(error));
        QFile kept(project + "/ESI_Files/simple.xml"), original(Fixtures + "simple.xml");
        QVERIFY(kept.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        // Equal bytes show the existing copy was left as it was.
        QCOMPARE(kept.readAll(), original.readAll());
    }
};

QTEST_GUILESS_MAIN(TestAddSlave)
#include "tst_add_slave.moc"
