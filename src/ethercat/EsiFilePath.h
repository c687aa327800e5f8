#pragma once

#include <QString>

namespace qx {

// A name that stays inside the folder it is joined to: relative, no drive,
// no ".." component. "\" and "/" both separate folders, as vendors write both.
bool Is_Safe_Relative_Path(const QString &name);

// A file name without any folder part (what a slave's ESI copy is named by).
bool Is_Plain_File_Name(const QString &name);

// The name with "/" between its folders and without empty or "." parts.
QString Normalised_Relative_Path(const QString &name);

// The existing file an info-reference name denotes below originPath, or an
// empty text; an unsafe name (see Is_Safe_Relative_Path) is never followed.
// On a case-sensitive file system a name whose letter case differs from the
// files on disk is still found, as it is on Windows.
QString Info_Reference_Path(const QString &originPath, const QString &name);

} // namespace qx
