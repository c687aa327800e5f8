/*
 * Checks a table file without its dialog: it reads the file, fills two fresh grids the size of the
 * dialog's, and runs the OK checks with the default exchange area size for both grids.
 */
#include "canopen/TableValidate.h"

#include "canopen/TableChecks.h"
#include "canopen/TableFile.h"

#include <QDir>

namespace qx::canopen {

QString First_Table_Error(const TTable_Def &def, const QString &path)
{
    TTable_File_Content content;
    QString error;
    if (!Read_Table_File(def, path, content, &error)) return error;
    TTable_Model sga(Column_Defs(def.Sections[0]), def.Rows);
    TTable_Model sgb(Column_Defs(def.Sections[1]), def.Rows);
    Fill_Grids(content, sga, sgb);
    const auto failure = First_Table_Failure(def, sga, sgb);
    // The path is shown with native separators, like the read errors.
    return failure ? QDir::toNativeSeparators(path) + QStringLiteral(": ") + failure->Message : QString();
}

} // namespace qx::canopen
