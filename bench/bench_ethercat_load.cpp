// Loading EtherCAT_Master.xml with 32 slaves whose ESI copy is the largest
// corpus file, against parsing that file 32 times with pugixml. Target: the
// ESI side costs at most 1.1x the parses, because slaves sharing an unchanged
// copy decode it once and read the body of their device once. Also shown: the same load decoding every slave's copy
// again (no cache), and saving the configuration. The load is split into
// its two parts: reading EtherCAT_Master.xml itself (which stores every CoE
// object of every slave, so its size follows the vendor's dictionary) and
// building the slaves from their ESI copy.

#include "ethercat/master/AddSlave.h"
#include "ethercat/slave/ESI_File.h"
#include "ethercat/esi/EsiDecodeCache.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchTiming.h"

using qx::bench::Best_Ms;

namespace {

constexpr int Slaves = 32;

QString Largest_Corpus_File()
{
    QString largest;
    QDirIterator it(QStringLiteral(QX_ESI_CORPUS), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (largest.isEmpty() || QFileInfo(f).size() > QFileInfo(largest).size()) largest = f;
    }
    return largest;
}

// 32 slaves of the file's devices in turn, each with a position on its first entries.
bool Write_Configuration(const QString &project, const QString &esi)
{
    qx::TDevList slaves;
    QString error;
    for (int i = 0; i < Slaves; ++i) {
        const auto choose = [i](const qx::TESI_File &f) { return int(std::size_t(i) % f.Devices().size()); };
        const qx::Slave_Add_Result added = qx::Add_Slave(project, esi, {.ask = choose}, slaves);
        if (added.status != qx::Add_Status::Added) {
            std::fprintf(stderr, "bench_ethercat_load: %s\n", qPrintable(added.error));
            return false;
        }
        qx::TESI_File &s = *slaves.back();
        s.NodeAddress = QString::number(1001 + i);
        for (qx::TPD_Def &pd : s.PD_In_List)
            for (qx::TPD_Entry_Def &e : pd.Entry_List) e.Position = QString::number(i * 16), e.StartBit = "0";
    }
    if (!qx::Save_Configuration(slaves, qx::EtherCAT_Master_Path(project), &error)) {
        std::fprintf(stderr, "bench_ethercat_load: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

int Report(const QString &esi)
{
    QTemporaryDir project;
    if (!Write_Configuration(project.path(), esi)) return 1;
    const QString copy = qx::ESI_Files_Path(project.path()) + QFileInfo(esi).fileName();
    const QByteArray copyName = QFile::encodeName(copy);

    const double parse = Best_Ms(5, [&] {
        for (int i = 0; i < Slaves; ++i) {
            pugi::xml_document doc;
            doc.load_file(copyName.constData(), pugi::parse_default);
        }
    });
    const QByteArray configName = QFile::encodeName(qx::EtherCAT_Master_Path(project.path()));
    const double configParse = Best_Ms(3, [&] {
        pugi::xml_document doc;
        doc.load_file(configName.constData(), qx::EtherCAT_Master_Parse_Options);
    });
    const double prepareOnly = Best_Ms(3, [&] {
        qx::TESI_Decode_Cache cache;
        qx::TDevList list;
        for (int i = 0; i < Slaves; ++i) {
            auto s = std::make_unique<qx::TESI_File>();
            s->DecodeESI(copy, qx::ESI_Files_Path(project.path()), nullptr, &cache);
            s->DeviceIndex = int(std::size_t(i) % s->Devices().size());
            s->PrepareDevice();
            list.push_back(std::move(s));
        }
    });
    std::size_t loaded = 0;
    const double load = Best_Ms(5, [&] {
        qx::TDevList list;
        qx::Load_Configuration(project.path(), list);
        loaded = list.size();
    });
    const double uncached = Best_Ms(2, [&] {
        qx::TDevList list;
        for (int i = 0; i < Slaves; ++i) {
            qx::TESI_Decode_Cache fresh; // a new cache per slave: every copy decoded again
            auto s = std::make_unique<qx::TESI_File>();
            s->DecodeESI(copy, qx::ESI_Files_Path(project.path()), nullptr, &fresh);
            s->DeviceIndex = int(std::size_t(i) % s->Devices().size());
            s->PrepareDevice();
            list.push_back(std::move(s));
        }
    });
    qx::TDevList slaves;
    qx::Load_Configuration(project.path(), slaves);
    const double save = Best_Ms(3, [&] { qx::Configuration_Xml(slaves); });

    std::printf("ESI file: %s (%.2f MB), %d slaves, %zu loaded, EtherCAT_Master.xml %.2f MB\n",
                qPrintable(QFileInfo(esi).fileName()), double(QFileInfo(esi).size()) / 1e6, Slaves, loaded,
                double(QFileInfo(qx::EtherCAT_Master_Path(project.path())).size()) / 1e6);
    std::printf("%-52s %9.1f ms\n", "parse the ESI file 32 times (pugixml)", parse);
    // The target is on the ESI side: the configuration file's own parse grows
    // with what the file stores (every CoE object of every slave), not with decoding.
    std::printf("%-52s %9.1f ms  %5.2fx\n", "Load_Configuration (one decode, 32 copies)", load, load / parse);
    std::printf("%-52s %9.1f ms  %5.2fx\n", "  of it: parse EtherCAT_Master.xml (pugixml)", configParse,
                configParse / parse);
    std::printf("%-52s %9.1f ms  %5.2fx  (target <= 1.10x)\n", "  of it: ESI side (one decode, 32 copies + preparations)",
                prepareOnly, prepareOnly / parse);
    std::printf("%-52s %9.1f ms  %5.2fx\n", "decode + prepare 32 times (no cache, reference)", uncached,
                uncached / parse);
    std::printf("%-52s %9.1f ms  %5.2fx\n\n", "Configuration_Xml of the 32 slaves", save, save / parse);
    return 0;
}

} // namespace

int main()
{
    const QString largest = Largest_Corpus_File();
    if (largest.isEmpty()) {
        std::fprintf(stderr, "bench_ethercat_load: no ESI corpus at %s\n", QX_ESI_CORPUS);
        return 1;
    }
    // The largest file expands to about 29,000 CoE objects per slave, all of
    // which the configuration file stores; a servo drive shows the common case.
    const QString servo = QStringLiteral(QX_ESI_CORPUS "/leducp_KickCAT/ingenia_esi.xml");
    int failed = Report(largest);
    if (QFileInfo::exists(servo)) failed |= Report(servo);
    return failed;
}
