// Every real vendor file of the corpus decodes, and every device in it prepares.

#include "ethercat/slave/UESI_File_Decode.h"

#include <QDirIterator>
#include <QtTest>

using namespace qx;

namespace {

const QString Corpus = QStringLiteral(QX_ESI_CORPUS);

// The list must not decrease by Slot_No, then by Slot_InstanceNo; an empty or single-item list
// passes.
bool Ordered_By_Slot(const std::vector<TPD_Def> &list)
{
    for (std::size_t k = 1; k < list.size(); ++k) {
        const TPD_Def &a = list[k - 1], &b = list[k];
        if (a.Slot_No > b.Slot_No || (a.Slot_No == b.Slot_No && a.Slot_InstanceNo > b.Slot_InstanceNo)) return false;
    }
    return true;
}

// Lists each PDO index followed by its entry indices, so any index that renumbering changes shows
// in the comparison.
QStringList Slot_Indices(const std::vector<TPD_Def> &list)
{
    QStringList out;
    for (const TPD_Def &pd : list) {
        out << pd.Index;
        for (const TPD_Entry_Def &e : pd.Entry_List) out << e.Index;
    }
    return out;
}

QStringList Pdo_Heads(const std::vector<TPdo_Head> &heads)
{
    QStringList out;
    // Each head becomes "Sm|Index|has entries", the same form the template below makes from full
    // PDOs, so the two lists compare directly.
    for (const TPdo_Head &h : heads) out << h.Sm + u'|' + h.Index_ + u'|' + QString::number(h.HasEntries);
    return out;
}

template <class Pdo>
QStringList Pdo_Heads(const std::vector<Pdo> &pdos)
{
    QStringList out;
    // Serves both TxPdo and RxPdo lists; an empty EntryList gives 0.
    for (const Pdo &p : pdos) out << p.Sm + u'|' + p.Index_ + u'|' + QString::number(!p.EntryList.empty());
    return out;
}

} // namespace

class TestEsiCorpus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Skipping in initTestCase skips every slot of the class.
        if (!QFileInfo(Corpus).isDir()) QSKIP("ESI corpus not present");
    }

    void everyFile_data()
    {
        QTest::addColumn<QString>("path");
        // Searches subfolders too. The sort keeps the rows in a stable order, and each row is
        // named by its path relative to the corpus.
        QDirIterator it(Corpus, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) files << it.next();
        files.sort();
        for (const QString &f : files) QTest::newRow(qPrintable(QDir(Corpus).relativeFilePath(f))) << f;
    }
    void everyFile()
    {
        QFETCH(QString, path);
        TESI_File esi;
        QString error;
        // The second argument is the file's folder with '/', the base that info-reference paths
        // are resolved against.
        const bool decoded = esi.DecodeESI(path, QFileInfo(path).absolutePath() + u'/', &error);
        // This file is decoded as a refusal case because it is not an ESI file.
        if (path.endsWith(QLatin1String("Weidmueller_UR20_IO.xml"))) { // an info-reference file, not an ESI file
            QVERIFY(!decoded);
            return;
        }
        QVERIFY2(decoded, qPrintable(error));
        QVERIFY(!esi.Devices().empty());
        for (std::size_t d = 0; d < esi.Devices().size(); ++d) {
            // Each device is prepared in turn: DeviceIndex chooses it, and Slots_List is cleared
            // before PrepareDevice runs for it.
            esi.DeviceIndex = int(d);
            esi.Slots_List.clear();
            esi.PrepareDevice();
            // The list's warnings read the heads: they must say what the body says.
            const TDevice &dev = *esi.Device();
            QCOMPARE(Pdo_Heads(dev.TxPdo_List), Pdo_Heads(dev.TxPdo_Heads));
            QCOMPARE(Pdo_Heads(dev.RxPdo_List), Pdo_Heads(dev.RxPdo_Heads));
            // Every slot gets one selection per possible instance, MaxInstances of them.
            for (const TSlot_Def &s : esi.Slots_List) QCOMPARE(int(s.Select_Module.size()), s.MaxInstances);
            QVERIFY(Ordered_By_Slot(esi.PD_In_Slot_List));
            QVERIFY(Ordered_By_Slot(esi.PD_Out_Slot_List));
            // Renumbering a freshly prepared slave changes nothing.
            const QStringList in = Slot_Indices(esi.PD_In_Slot_List), out = Slot_Indices(esi.PD_Out_Slot_List);
            // Renumbering a freshly prepared slave must leave all slot indices as they were.
            esi.CalcNewIndex();
            QCOMPARE(Slot_Indices(esi.PD_In_Slot_List), in);
            QCOMPARE(Slot_Indices(esi.PD_Out_Slot_List), out);
        }
    }

    void knownFacts()
    {
        TESI_File fbc;
        const QString fbcPath = Corpus + QStringLiteral("/ethercat-rs_ethercat-esi/Weidmueller_UR20_FBC.xml");
        QVERIFY(fbc.DecodeESI(fbcPath, QFileInfo(fbcPath).absolutePath() + u'/'));
        // 82 modules from "UR20-IO-Modules\Weidmueller_UR20_IO.xml", then the file's own 2.
        QCOMPARE(fbc.Modules().size(), std::size_t(84));
        QVERIFY(fbc.GetModuleByModuleIdent(QStringLiteral("#x00091F84")));

        TESI_File elm; // declared ISO-8859-1
        const QString elmPath = Corpus + QStringLiteral("/DiamondLightSource_ethercat/Beckhoff ELM37xx.xml");
        QVERIFY(elm.DecodeESI(elmPath, QFileInfo(elmPath).absolutePath() + u'/'));
        // The file declares ISO-8859-1, so the enum text with the plus-minus sign must come out as
        // that character.
        const TDicDataType *t = elm.Device_At(0)->Profile_List.at(0).Dictionary.GetDataType(QStringLiteral("DT0800EN16"));
        QVERIFY(t && t->EnumInfoList.size() > 1);
        QCOMPARE(t->EnumInfoList[1].Text, QStringView(u"U \u00B160 V").toString());

        TESI_File ej6; // slots by identifier with default modules and module init commands
        const QString ej6Path = Corpus + QStringLiteral("/DiamondLightSource_ethercat/Beckhoff EJ6xxx.xml");
        QVERIFY(ej6.DecodeESI(ej6Path, QFileInfo(ej6Path).absolutePath() + u'/'));
        // The second device of the file is the one with slots.
        ej6.DeviceIndex = 1;
        ej6.PrepareDevice();
        // PrepareDevice fills the first slot with its default module.
        QCOMPARE(ej6.Slots_List.at(0).Select_Module.at(0).ModuleIdent, QStringLiteral("#x00101"));
        QVERIFY(!ej6.PD_In_Slot_List.empty());
        QVERIFY(!ej6.Init_Command_List.empty());
    }
};

QTEST_GUILESS_MAIN(TestEsiCorpus)
#include "tst_esi_corpus.moc"
