// ParGen.xml and the three CANopen table files, picked by the first byte:
// whatever is read passes through the dialog's checks without a fault, and
// saving what was read and reading it again gives the same values.

#include "FuzzCheck.h"

#include "canopen/TableChecks.h"
#include "canopen/TableDefs.h"
#include "canopen/TableFile.h"
#include "canopen/TableValidate.h"
#include "settings/ParGenCheck.h"
#include "settings/ParGenSettings.h"

#include <QTemporaryDir>

using namespace qx;

namespace {

// A file that does not load ends the run; one that loads goes through both checks, is saved
// elsewhere, reloaded and must compare equal, and a mismatch shows both serialized documents.
void ParGen_Round_Trip(const QTemporaryDir &dir, const QByteArray &input)
{
    const QString in = dir.filePath(QStringLiteral("ParGen.xml")), out = dir.filePath(QStringLiteral("Saved.xml"));
    fuzz::Write_Part(in, input);
    const TParGen_Load loaded = Load_ParGen(in);
    if (!loaded.ok()) return;
    // The check results are discarded; the calls only have to finish without a fault on any loaded
    // input.
    Check_ParGen(loaded.settings);
    Check_ParGen_File(in);
    QString error;
    QX_FUZZ_CHECK(Save_ParGen(out, loaded.settings, &error), "ParGen.xml is written", error);
    const TParGen_Load again = Load_ParGen(out);
    QX_FUZZ_CHECK(again.ok(), "the saved ParGen.xml loads", again.error);
    QX_FUZZ_CHECK(again.settings == loaded.settings, "ParGen.xml saved and loaded keeps its values",
          QString::fromUtf8(ParGen_Xml(loaded.settings)) + QStringLiteral("\n---\n") +
              QString::fromUtf8(ParGen_Xml(again.settings)));
}

// One model per section of the table definition, each with def.Rows rows and that section's
// columns; it reads Sections[0] and Sections[1], so a definition needs two sections.
struct Grids {
    explicit Grids(const canopen::TTable_Def &def)
        : a(canopen::Column_Defs(def.Sections[0]), def.Rows), b(canopen::Column_Defs(def.Sections[1]), def.Rows)
    {
    }
    TTable_Model a, b;
};

// A table's rows up to its end, the rows the file keeps.
QStringList Content(const TTable_Model &grid)
{
    QStringList rows;
    // Rows are counted from 1 up to the content row count, and cells are joined with U+2502 so
    // each row compares as one string.
    for (int r = 1; r <= grid.Content_Row_Count(); ++r) rows << grid.Row(r).join(QChar(0x2502));
    return rows;
}

// A readable table file is filled into grids, checked, saved from those grids, read back into the
// same content object and filled into fresh grids, whose rows must match the first ones.
void Table_Round_Trip(const QTemporaryDir &dir, const canopen::TTable_Def &def, const QByteArray &input)
{
    const QString in = dir.filePath(QString::fromLatin1(def.File)), out = dir.filePath(QStringLiteral("Saved.xml"));
    fuzz::Write_Part(in, input);
    canopen::TTable_File_Content content;
    QString error;
    // Unreadable input ends the run; only content that reads is round-tripped.
    if (!canopen::Read_Table_File(def, in, content, &error)) return;
    Grids first(def);
    canopen::Fill_Grids(content, first.a, first.b);
    canopen::First_Table_Failure(def, first.a, first.b);
    canopen::First_Table_Error(def, in);
    QX_FUZZ_CHECK(canopen::Save_Table_File(def, out, first.a, first.b, &error), "the table file is written", error);
    // The saved file must also report Exists, so a save that leaves no file fails here.
    QX_FUZZ_CHECK(canopen::Read_Table_File(def, out, content, &error) && content.Exists, "the saved table file reads", error);
    Grids second(def);
    canopen::Fill_Grids(content, second.a, second.b);
    // Both sections are compared, and the message lists both row sets.
    for (auto [was, is] : {std::pair{&first.a, &second.a}, std::pair{&first.b, &second.b}})
        QX_FUZZ_CHECK(Content(*was) == Content(*is), "a table saved and read keeps its rows",
              Content(*was).join(u'\n') + QStringLiteral("\n---\n") + Content(*is).join(u'\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte chooses the target, so an empty input has nothing to pick with.
    if (size == 0) return 0;
    QTemporaryDir dir;
    QX_FUZZ_CHECK(dir.isValid(), "temporary folder");
    const QByteArray input = fuzz::Bytes(data + 1, size - 1);
    // The selector is the byte modulo 4: 0x05 gives 1, the PDO table, and 3, 7 or 0xFF fall to the
    // default, the SDO server table.
    switch (data[0] % 4) {
    case 0: ParGen_Round_Trip(dir, input); break;
    case 1: Table_Round_Trip(dir, canopen::PDO_Table(), input); break;
    case 2: Table_Round_Trip(dir, canopen::SDO_Client_Table(), input); break;
    default: Table_Round_Trip(dir, canopen::SDO_Server_Table(), input); break;
    }
    return 0;
}
