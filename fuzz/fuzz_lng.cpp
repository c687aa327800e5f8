// .lng files from translators: any file loads without a fault, and the
// template exported from what was loaded loads back to the same table.

#include "FuzzCheck.h"

#include "lang/LngExport.h"
#include "lang/TextTable.h"

#include <QTemporaryDir>

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    QX_FUZZ_CHECK(dir.isValid(), "temporary folder");
    const QString in = dir.filePath(QStringLiteral("in.lng")), out = dir.filePath(QStringLiteral("out.lng"));
    fuzz::Write_Part(in, fuzz::Bytes(data, size));

    TText_Table loaded;
    QString error;
    if (!loaded.Load_Language_File(in, &error)) return 0; // an empty input: no file
    // A text a line cannot carry is refused by the export, and said so.
    if (!Export_Language_Template(loaded, out, &error)) {
        QX_FUZZ_CHECK(!error.isEmpty(), "a refused export says why");
        return 0;
    }
    TText_Table again;
    QX_FUZZ_CHECK(again.Load_Language_File(out, &error), "the exported template loads", error);
    for (int i = 0; i < TText_Table::Size; ++i)
        QX_FUZZ_CHECK(again.Text(i) == loaded.Text(i), "the template loads back to the same table",
              QStringLiteral("entry %1: '%2' became '%3'").arg(i).arg(loaded.Text(i), again.Text(i)));
    return 0;
}
