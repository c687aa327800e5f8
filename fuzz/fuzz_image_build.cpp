// The image build on a configuration whose five files are cut from the input
// (ParGen.xml, EtherCAT_Master.xml, the SDO server, SDO client and PDO tables):
// a refused build writes nothing, a good one writes a bank 1 of 2048 bytes and
// a bank 2 within the device's room.

#include "FuzzCheck.h"

#include "common/ProjectLayout.h"
#include "image/ImageLayout.h"
#include "update/UpdateImages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    QX_FUZZ_CHECK(dir.isValid(), "temporary folder");
    const TProject_Files files = Project_Files_For(dir.path());
    QDir().mkpath(files.Bin_Folder);
    const std::vector<QByteArray> parts = fuzz::Cut_Parts(fuzz::Bytes(data, size), 5);
    const QString *paths[] = {&files.ParGen, &files.EtherCAT_Master, &files.SDO_Server, &files.SDO_Client, &files.PDO};
    for (std::size_t i = 0; i < parts.size(); ++i) fuzz::Write_Part(*paths[i], parts[i]);

    const update::TImages_Written written = update::Build_And_Write_Images(files);
    const QFileInfo bank1(QDir(files.Bin_Folder).filePath(QString::fromLatin1(layout::Bank1_File)));
    const QFileInfo bank2(QDir(files.Bin_Folder).filePath(QString::fromLatin1(layout::Bank2_File)));
    if (!written.ok()) {
        QX_FUZZ_CHECK(QDir(files.Bin_Folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              "a refused build writes nothing", written.error);
        return 0;
    }
    QX_FUZZ_CHECK(bank1.size() == image::Bank1_Size && written.bank1_size == image::Bank1_Size, "bank 1 has 2048 bytes",
          QString::number(bank1.size()));
    QX_FUZZ_CHECK(bank2.size() == written.bank2_size && bank2.size() >= image::Tables_Size &&
              bank2.size() <= image::Bank2_Max_Size,
          "bank 2 holds the tables and fits the device", QString::number(bank2.size()));
    return 0;
}
