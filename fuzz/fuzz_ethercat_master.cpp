// EtherCAT_Master.xml and the ESI copies it names, cut from the input: load,
// save, load and save again give two identical files, so a save never loses
// or changes what the next load reads.

#include "FuzzCheck.h"

#include "common/ProjectLayout.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>
#include <QTemporaryDir>

using namespace qx;

// Each run writes the three cut parts into a fresh project folder, then demands that load, save,
// load and serialize give back the exact bytes of the first save.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    QX_FUZZ_CHECK(dir.isValid(), "temporary folder");
    const QString project = dir.path();
    const QString master = EtherCAT_Master_Path(project);
    QDir().mkpath(ESI_Files_Path(project));
    // The master file and two ESI copies are filled from parts 0 to 2 without a size check, so
    // this relies on Cut_Parts returning three entries.
    const std::vector<QByteArray> parts = fuzz::Cut_Parts(fuzz::Bytes(data, size), 3);
    fuzz::Write_Part(master, parts[0]);
    fuzz::Write_Part(ESI_Files_Path(project) + QStringLiteral("Acme_IO.xml"), parts[1]);
    fuzz::Write_Part(ESI_Files_Path(project) + QStringLiteral("Other.xml"), parts[2]);

    TDevList first;
    QString error;
    QStringList skipped;
    // A refused load is an accepted outcome; it must only come with an error text and an empty
    // device list.
    if (!Load_Configuration(project, first, &error, &skipped)) {
        QX_FUZZ_CHECK(!error.isEmpty() && first.empty(), "a refused load says why and loads nothing");
        return 0;
    }
    QX_FUZZ_CHECK(Save_Configuration(first, master, &error), "the first save", error);
    const QByteArray saved = fuzz::Read_Whole(master);
    // Since the file equals Configuration_Xml of the same list, the second list can be compared
    // through the serializer instead of a second save.
    QX_FUZZ_CHECK(saved == Configuration_Xml(first), "the file holds what was saved");

    TDevList second;
    // Emptied so a failing size check lists only slaves the second load skipped.
    skipped.clear();
    QX_FUZZ_CHECK(Load_Configuration(project, second, &error, &skipped), "the saved file loads", error);
    QX_FUZZ_CHECK(second.size() == first.size(), "the saved file loads every slave", skipped.join(u'\n'));
    const QByteArray again = Configuration_Xml(second);
    // The report shows up to 400 bytes of each side, starting 200 before the first differing byte
    // and clamped at 0: a difference at byte 50 shows bytes 0 to 399.
    if (again != saved) {
        qsizetype at = 0;
        while (at < saved.size() && at < again.size() && saved[at] == again[at]) ++at;
        fuzz::Fail("two saves of one configuration are identical",
                   QStringLiteral("first difference at byte %1:\n%2\n---\n%3")
                       .arg(at)
                       .arg(QString::fromUtf8(saved.mid(std::max<qsizetype>(0, at - 200), 400)),
                            QString::fromUtf8(again.mid(std::max<qsizetype>(0, at - 200), 400))));
    }
    return 0;
}
