/*
 * Checks how TESI_File decodes ESI XML: the fixture's fields, reading device bodies and modules
 * only when asked for, text encodings, shared and joined texts, refused files, rarer elements,
 * data-type look-up by name and modules taken from info-reference files. Most slots write a small
 * file into a QTemporaryDir with Write and decode it with DecodeESI. They pass the file's folder
 * with a trailing '/' as the base that references are resolved against, then compare fields.
 * Decoding reads only the heads, so a test must ask for a device or for the modules before it
 * looks at their bodies.
 */
#include "ethercat/slave/UESI_File_Decode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

namespace {

const QString Fixture = QStringLiteral(QX_FIXTURES "/esi/modular.xml");

// Parent folders are made first. The result is true only when the whole content was written.
bool Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Each Descriptions block holds one device named D. A value of 2 gives two blocks, with the info
// reference placed before them.
QByteArray Minimal_Esi(const QByteArray &infoReference, int descriptions = 1)
{
    const QByteArray d = "<Descriptions><Devices><Device><Name>D</Name></Device></Devices></Descriptions>";
    return "<EtherCATInfo>" + infoReference + d.repeated(descriptions) + "</EtherCATInfo>";
}

} // namespace

class TestEsiDecode : public QObject {
    Q_OBJECT
private slots:
    void decodesFixture()
    {
        TESI_File esi;
        QVERIFY(esi.DecodeESI(Fixture, QFileInfo(Fixture).absolutePath() + u'/'));
        QCOMPARE(esi.ESIFileName, QStringLiteral("modular.xml"));
        QCOMPARE(esi.EtherCATInfo->Version, QStringLiteral("1.6"));
        QCOMPARE(esi.EtherCATInfo->Vendor->Id, QStringLiteral("#x00000999")); // later text wins
        // Asking for both devices builds their bodies before Devices() is read below; otherwise
        // their sync managers and PDOs would still be empty.
        QVERIFY(esi.Device_At(0) && esi.Device_At(1)); // bodies are read when asked for
        const auto &devices = esi.Devices();
        QCOMPARE(devices.size(), std::size_t(2));
        QCOMPARE(devices[0].Name, QStringLiteral("Device"));     // LcId 1033 wins
        QCOMPARE(devices[1].Name, QStringLiteral("First text")); // otherwise the first
        QCOMPARE(devices[0].DeviceType.ProductCode, QStringLiteral("#x00001234"));
        QCOMPARE(devices[0].DeviceType.DevType, QStringLiteral("TD-1"));
        // The second sync manager of the first device.
        QCOMPARE(devices[0].Sm_List[1].Sm, QStringLiteral("Outputs"));
        QCOMPARE(devices[0].Sm_List[1].StartAddress, QStringLiteral("#x1100"));
        QVERIFY(devices[0].Mailbox.CoE && !devices[0].Mailbox.AoE);
        QCOMPARE(devices[0].Mailbox.CoE->PdoAssign, QStringLiteral("true"));

        const TTxPdo &in = devices[0].TxPdo_List[0];
        QCOMPARE(in.ExcludeList, QStringList{QStringLiteral("#x1A01")});
        QCOMPARE(in.EntryList.size(), std::size_t(2)); // the comment between them is no entry
        QCOMPARE(in.EntryList[1].Index_, QStringLiteral("#x0"));
        QCOMPARE(in.EntryList[1].DataType.DataType, QStringLiteral("INT"));
        QCOMPARE(in.EntryList[0].DataType.DataType, QStringLiteral("USINT"));

        const TDictionary &dict = devices[0].Profile_List[0].Dictionary;
        const TDicDataType *en = dict.GetDataType(QStringLiteral("DT_ENUM"));
        QVERIFY(en);
        QCOMPARE(en->EnumInfoList.size(), std::size_t(2));
        QCOMPARE(en->EnumInfoList[1].Text, QStringLiteral("On"));
        QCOMPARE(dict.GetDataType(QStringLiteral("DT_ARR"))->ArrayInfoList.at(0).Elements, QStringLiteral("4"));
        QCOMPARE(dict.GetDataType(QStringLiteral("DT1A00"))->SubItemList.at(1).Flags.PdoMapping, QStringLiteral("T"));
        // The look-up matches letter case exactly.
        QVERIFY(!dict.GetDataType(QStringLiteral("uint"))); // names match exactly

        QCOMPARE(esi.Modules().size(), std::size_t(2));
        QCOMPARE(esi.GetModuleByModuleIdent(QStringLiteral("#x200"))->Name, QStringLiteral("Module 200"));
        QCOMPARE(esi.GetModuleByName(QStringLiteral("DI"), false)->Name, QStringLiteral("Module 100"));
        QVERIFY(!esi.GetModuleByModuleIdent(QStringLiteral("#x300")));
        QCOMPARE(esi.Modules()[0].Mailbox->CoE->InitCmdList.at(0).Data, QStringLiteral("01"));
        // The first slot's first module ident keeps its Default_ text.
        QCOMPARE(devices[0].Slots.Slot_List.at(0).ModuleIdent_List.at(0).Default_, QStringLiteral("1"));
    }

    // Decoding reads the heads only; a device's body is read the first time
    // the device is asked for, the modules the first time they are, and both
    // are kept.
    void bodiesReadWhenAskedFor()
    {
        TESI_File esi;
        QVERIFY(esi.DecodeESI(Fixture, QFileInfo(Fixture).absolutePath() + u'/'));
        // The reference is used again after Device() builds a body, so building a body must keep
        // the vector's elements in place.
        const std::vector<TDevice> &devices = esi.Devices();
        QCOMPARE(devices.size(), std::size_t(2));
        // Straight after decoding, no device has its body: no sync managers and no PDOs.
        for (const TDevice &d : devices) QVERIFY(!d.Body_Built && d.Sm_List.empty() && d.TxPdo_List.empty());
        QVERIFY(esi.EtherCATInfo->Descriptions->Modules.empty());
        QCOMPARE(devices[0].DeviceType.RevisionNo, QStringLiteral("#x00010000"));
        QCOMPARE(devices[0].TxPdo_Heads.size(), std::size_t(4));
        QCOMPARE(devices[0].TxPdo_Heads[2].Sm, QStringLiteral("2"));
        QCOMPARE(devices[0].TxPdo_Heads[2].Index_, QStringLiteral("#x1A02"));
        // The heads already know the sync manager, the index and whether a PDO has entries,
        // without the body being read.
        QVERIFY(devices[0].TxPdo_Heads[2].HasEntries && !devices[0].TxPdo_Heads[3].HasEntries);

        esi.DeviceIndex = 0;
        TDevice *first = esi.Device();
        // Only the device asked for is built.
        QVERIFY(first && first->Body_Built && !devices[1].Body_Built);
        QCOMPARE(first->TxPdo_List.size(), std::size_t(4));
        // Building a device does not read the modules. Modules() reads them into
        // Descriptions->Modules and returns that same list.
        QVERIFY(esi.EtherCATInfo->Descriptions->Modules.empty());
        QCOMPARE(esi.Modules().size(), std::size_t(2));
        QCOMPARE(&esi.Modules(), &esi.EtherCATInfo->Descriptions->Modules);
        first->TxPdo_List[0].Name = QStringLiteral("kept");
        // The change made through Device() is seen through Device_At, so the body is kept and not
        // rebuilt.
        QCOMPARE(esi.Device_At(0)->TxPdo_List[0].Name, QStringLiteral("kept"));
        // Indices outside the list give null.
        QVERIFY(!esi.Device_At(2) && !esi.Device_At(-1));
    }

    // Vendors declare UTF-8 or ISO-8859-1 in either case, or nothing, with or
    // without a byte-order mark and CR LF line ends: all give the same text.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The same name in UTF-8 and Latin-1 bytes. doc puts a given declaration, name and line
        // end together into a one-device file.
        const QByteArray utf8Name = QStringLiteral("Gerät Über ß").toUtf8();
        const QByteArray latinName = QStringLiteral("Gerät Über ß").toLatin1();
        auto doc = [](const QByteArray &decl, const QByteArray &name, const QByteArray &eol) {
            return decl + "<EtherCATInfo>" + eol + "<Descriptions><Devices><Device>" + eol + "<Name>" + name +
                   "</Name></Device></Devices></Descriptions></EtherCATInfo>" + eol;
        };
        QTest::newRow("utf-8 declared") << doc("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", utf8Name, "\n");
        // A byte-order mark before the declaration, with CR LF line ends.
        QTest::newRow("utf-8 with BOM") << doc("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", utf8Name, "\r\n");
        QTest::newRow("BOM, no declaration") << doc("\xEF\xBB\xBF", utf8Name, "\r\n");
        QTest::newRow("nothing declared") << doc("", utf8Name, "\r\n");
        QTest::newRow("ISO-8859-1") << doc("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n", latinName, "\r\n");
        QTest::newRow("iso-8859-1") << doc("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n", latinName, "\n");
        // windows-1252 is fed Latin-1 bytes; for these characters the two encodings agree.
        QTest::newRow("windows-1252") << doc("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", latinName, "\n");
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("enc.xml"));
        QVERIFY(Write(path, bytes));
        TESI_File esi;
        QVERIFY(esi.DecodeESI(path, dir.path() + u'/'));
        // Every row must decode to the same name.
        QCOMPARE(esi.Devices().at(0).Name, QStringLiteral("Gerät Über ß"));
    }

    // Equal texts are shared while decoding; texts that only begin alike must stay apart.
    void textsBeginningAlike()
    {
        // The names share beginnings: the 16-byte one, the 300-character texts that differ only in
        // a last character, and a repeat of an earlier name so that sharing is used.
        const QStringList names{QStringLiteral("Channel 1"),
                                QStringLiteral("Channel 1 Status"), // 16 bytes
                                QStringLiteral("Channel 1 Status."),
                                QStringLiteral("Channel 1 Status.Underrange"),
                                QStringLiteral("Channel 1 Status.Overrange"),
                                QString(300, u'x'),
                                QString(300, u'x') + u'y',
                                QStringLiteral("Channel 1 Status.Underrange")};
        QByteArray devices;
        for (const QString &n : names) devices += "<Device><Name>" + n.toUtf8() + "</Name></Device>";
        // Several text children are joined with the blanks between them; only the whole is trimmed.
        devices += "<Device><Name>Input <![CDATA[<1>]]> Status</Name></Device>";
        // The comment drops out and leaves the blanks on both sides, giving two spaces; the outer
        // newline and tab are trimmed.
        devices += "<Device><Name>\n  Error <!-- note --> Count\t\n</Name></Device>";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("texts.xml"));
        QVERIFY(Write(path, "<EtherCATInfo><Descriptions><Devices>" + devices + "</Devices></Descriptions></EtherCATInfo>"));
        TESI_File esi;
        QVERIFY(esi.DecodeESI(path, dir.path() + u'/'));
        // Two extra devices follow the names.
        QCOMPARE(esi.Devices().size(), std::size_t(names.size() + 2));
        for (qsizetype i = 0; i < names.size(); ++i) QCOMPARE(esi.Devices().at(std::size_t(i)).Name, names.at(i));
        QCOMPARE(esi.Devices().at(std::size_t(names.size())).Name, QStringLiteral("Input <1> Status"));
        QCOMPARE(esi.Devices().back().Name, QStringLiteral("Error  Count"));
    }

    void rejectsBadFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("reason");
        // Empty bytes mean no file is written, which tests the missing-file case.
        QTest::newRow("missing file") << QByteArray() << "file not found";
        // The parser's message, line number included, is carried into the error.
        QTest::newRow("malformed XML") << QByteArray("<EtherCATInfo>\n<Descriptions></EtherCATInfo>") << "not well-formed XML: Start-end tags mismatch at line 2";
        QTest::newRow("other root") << QByteArray("<Other/>") << "no EtherCATInfo element";
        QTest::newRow("module file") << QByteArray("<EtherCATModule><Modules/></EtherCATModule>") << "this is a module file";
        QTest::newRow("empty root") << QByteArray("<EtherCATInfo/>") << "empty";
        // With no declaration the bytes must be UTF-8; a byte that is not valid UTF-8 is refused.
        QTest::newRow("latin-1 without declaration") << QByteArray("<EtherCATInfo>\n<Vendor><Name>\xE9</Name></Vendor></EtherCATInfo>") << "not UTF-8";
        // Only blanks inside the root count as empty.
        QTest::newRow("only blanks") << QByteArray("<EtherCATInfo>\r\n  </EtherCATInfo>") << "empty";
    }

    // Comments and processing instructions are children: such a file decodes, with no devices.
    void markupOnlyRootHasNoDevices()
    {
        // A comment or a processing instruction inside the root counts as a child, so the root is
        // not refused as empty.
        for (const QByteArray &inner : {QByteArray("<!-- no devices yet -->"), QByteArray("<?tool x?>")}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("bare.xml"));
            QVERIFY(Write(path, "<EtherCATInfo>" + inner + "</EtherCATInfo>"));
            TESI_File esi;
            QVERIFY2(esi.DecodeESI(path, dir.path() + u'/'), inner.constData());
            QVERIFY(esi.Devices().empty());
        }
    }
    void rejectsBadFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.xml"));
        if (!bytes.isEmpty()) QVERIFY(Write(path, bytes));
        TESI_File esi;
        QString error;
        QVERIFY(!esi.DecodeESI(path, dir.path() + u'/', &error));
        // The error begins with the path it was given.
        QVERIFY2(error.startsWith(path) && error.contains(reason), qPrintable(error));
        if (bytes.isEmpty()) return;

        // The same bytes in hand are judged alike, whatever the file holds by now.
        QVERIFY(Write(path, Minimal_Esi("")));
        QString inHand;
        QVERIFY(!TESI_File().Decode_ESI_Content(path, bytes, dir.path() + u'/', &inHand));
        QCOMPARE(inHand, error);
    }

    // Elements the fixtures above leave out, each into its own field. Texts lose
    // the blanks and line breaks that lay them out, never those inside them.
    void lessCommonElements()
    {
        const QByteArray bytes =
            "<EtherCATInfo><Descriptions><Devices><Device Crc32=\"#x1234ABCD\"><Name>\n    Two  words\n  </Name>"
            "<TxPdo><Index>#x1A00 </Index><ExcludedSm>2</ExcludedSm><ExcludedSm>3</ExcludedSm>"
            "<Entry><Index>#x6000</Index><DataType DScale=\"+/-10\" SwapData=\"swapBytes\">INT</DataType></Entry></TxPdo>"
            "<Profile><Dictionary><Objects><Object><Index>#x6000</Index>"
            "<Flags><Access ReadRestrictions=\"PreOp\" WriteRestrictions=\"Op\">rw</Access></Flags>"
            "</Object></Objects></Dictionary></Profile>"
            "<Slots><Slot><Name>S</Name></Slot><SlotGroupData SlotGroup=\"1\"><Name>G</Name></SlotGroupData>"
            "<ModulePdoGroup Alignment=\"8\" RxPdo=\"#x1600\" TxPdo=\"#x1A00\">1</ModulePdoGroup>"
            "<SlotSelections><ModuleIdent>#x7</ModuleIdent><Name>Sel</Name></SlotSelections></Slots>"
            "</Device></Devices><Modules><Module Crc32=\"#x0F\"><Type ModuleIdent=\"#x7\">M</Type>"
            "<RxPdo SafetyPdoType=\"Safe\" SafetyConnNumber=\"2\"><Index>#x1600</Index>"
            "<Exclude DependOnSlot=\"1\" DependOnSlotGroup=\"2\">#x1601</Exclude></RxPdo>"
            "</Module></Modules></Descriptions></EtherCATInfo>";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rare.xml"));
        QVERIFY(Write(path, bytes));
        TESI_File esi;
        QVERIFY(esi.DecodeESI(path, dir.path() + u'/'));
        const TDevice &d = *esi.Device_At(0);
        const TTxPdo &pdo = d.TxPdo_List.at(0);
        const TFlags &flags = d.Profile_List.at(0).Dictionary.Objects_List.at(0).Flags;
        const TSlots &sl = d.Slots;
        const TModule &m = esi.Modules().at(0);
        const TModuleRxPdo &mp = m.ModuleRxPdo_List.at(0);
        // Each field is paired with the text it must hold. "#x1A00 " loses its trailing blank,
        // while "Two  words" keeps the double blank inside it.
        const std::pair<QString, const char *> fields[] = {
            {d.CRC, "#x1234ABCD"},
            {d.Name, "Two  words"},
            {pdo.Index_, "#x1A00"},
            {pdo.ExcludeSmList.join(u','), "2,3"},
            {pdo.EntryList.at(0).DataType.DScale, "+/-10"},
            {pdo.EntryList.at(0).DataType.SwapData, "swapBytes"},
            {flags.Access, "rw"},
            {flags.AccReadRest, "PreOp"},
            {flags.AccWriteRest, "Op"},
            {sl.SlotGroupData_List.at(0).SlotGroup, "1"},
            {sl.SlotGroupData_List.at(0).Name, "G"},
            {sl.ModulePdoGroup_List.at(0).DataType, "1"},
            {sl.ModulePdoGroup_List.at(0).Alignment, "8"},
            {sl.ModulePdoGroup_List.at(0).RxPdo, "#x1600"},
            {sl.ModulePdoGroup_List.at(0).TxPdo, "#x1A00"},
            {sl.SlotSelections_List.at(0).ModuleIdent, "#x7"},
            {sl.SlotSelections_List.at(0).Name, "Sel"},
            {m.CRC, "#x0F"},
            {mp.SafetyPdoType, "Safe"},
            {mp.SafetyConnNumber, "2"},
            {mp.ExcludeList.at(0).DataType, "#x1601"},
            {mp.ExcludeList.at(0).DependOnSlot, "1"},
            {mp.ExcludeList.at(0).DependOnSlotGroup, "2"},
        };
        for (const auto &[got, expected] : fields) QCOMPARE(got, QString::fromUtf8(expected));
    }

    // Look-ups by name, whether or not the name shares the dictionary's own text.
    void dataTypeByName()
    {
        // A static array, so the fromRawData strings point at storage that outlives them.
        static const QChar chars[] = {u'U', u'I', u'N', u'T', u'8'};
        TDictionary dict;
        dict.DataTypes_List.resize(3);
        // Items 0 and 2 share one buffer of characters, and item 1 has its own copy of the same
        // name.
        dict.DataTypes_List[0].Name = QString::fromRawData(chars, 5);     // "UINT8"
        dict.DataTypes_List[1].Name = QStringLiteral("UINT8");             // same name, other text
        dict.DataTypes_List[2].Name = QString::fromRawData(chars, 4);      // "UINT", same characters
        const TDicDataType *first = &dict.DataTypes_List[0];
        // Of two items with one name, the first is returned, whichever text object is passed.
        QCOMPARE(dict.GetDataType(dict.DataTypes_List[1].Name), first); // the first of a name wins
        QCOMPARE(dict.GetDataType(QStringLiteral("UINT8")), first);
        // "UINT" over the same characters as "UINT8" must find item 2, so lengths count and not
        // just the start of the buffer.
        QCOMPARE(dict.GetDataType(QString::fromRawData(chars, 4)), &dict.DataTypes_List[2]);
        QVERIFY(!dict.GetDataType(QString::fromRawData(chars, 3)));
        // Three characters or an empty name find nothing.
        QVERIFY(!dict.GetDataType(QString()));

        dict.DataTypes_List.emplace_back().Name = QStringLiteral("REAL");
        QCOMPARE(dict.GetDataType(QStringLiteral("REAL")), &dict.DataTypes_List.back()); // grown list indexed again
        // After the list grows, the first item of a duplicated name still wins.
        QCOMPARE(dict.GetDataType(dict.DataTypes_List[1].Name), &dict.DataTypes_List[0]);
    }

    // Modules come from the first info-reference file when Descriptions has none.
    void infoReferenceModules_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<int>("descriptions");
        QTest::addColumn<int>("modules");
        // Backslash and slash both separate folders, letter case is ignored, and surrounding
        // blanks are trimmed. A missing file gives no modules and does not fail decoding. With two
        // Descriptions blocks, the modules still come from the reference.
        QTest::newRow("backslash folder") << QByteArray("Sub Folder\\Mods.xml") << 1 << 1;
        QTest::newRow("slash folder") << QByteArray("Sub Folder/Mods.xml") << 1 << 1;
        QTest::newRow("other letter case") << QByteArray("sub folder\\MODS.xml") << 1 << 1;
        QTest::newRow("missing file") << QByteArray("Sub Folder\\Nothing.xml") << 1 << 0;
        QTest::newRow("second Descriptions") << QByteArray("Sub Folder/Mods.xml") << 2 << 1;
        QTest::newRow("laid out on lines") << QByteArray("\n    Sub Folder\\Mods.xml\n  ") << 1 << 1;
    }
    void infoReferenceModules()
    {
        QFETCH(QByteArray, reference);
        QFETCH(int, descriptions);
        QFETCH(int, modules);
        QTemporaryDir dir;
        const QString main = dir.filePath(QStringLiteral("Main.xml"));
        // The referenced folder name contains a space.
        QVERIFY(Write(main, Minimal_Esi("<InfoReference>" + reference + "</InfoReference>", descriptions)));
        QVERIFY(Write(dir.filePath(QStringLiteral("Sub Folder/Mods.xml")),
                      "<EtherCATModule><Modules><Module><Type ModuleIdent=\"#x7\">M</Type><Name>Ref module</Name>"
                      "</Module></Modules></EtherCATModule>"));
        TESI_File esi;
        QVERIFY(esi.DecodeESI(main, dir.path() + u'/'));
        QCOMPARE(int(esi.Modules().size()), modules);
        // The module is found by its ident only when the reference was read.
        QCOMPARE(esi.GetModuleByModuleIdent(QStringLiteral("#x7")) != nullptr, modules == 1);
    }
};

QTEST_GUILESS_MAIN(TestEsiDecode)
#include "tst_esi_decode.moc"
