#pragma once

#include <QString>
#include <QStringList>

namespace qx {

// A name that stays inside the folder it is joined to: relative, no drive,
// no ".." component. "\" and "/" both separate folders, as vendors write both.
bool Is_Safe_Relative_Path(const QString &name);

// A file name without any folder part (what a slave's ESI copy is named by).
bool Is_Plain_File_Name(const QString &name);

// The name with "/" between its folders and without empty or "." parts.
QString Normalised_Relative_Path(const QString &name);

// The existing file a relative name (an info reference, an ESI copy) denotes
// below folder, or an empty text; an unsafe name (see Is_Safe_Relative_Path)
// is never followed. On a case-sensitive file system a name whose letter case
// differs from the files on disk is still found, as it is on Windows, where
// the names were written.
QString Find_File_Below(const QString &folder, const QString &name);

// Where a file of that safe relative name goes below folder: into the file
// or folders already there whose names differ only in letter case, so that
// Find_File_Below finds this one and no look-alike stays beside it.
QString Place_Below(const QString &folder, const QString &name);

// True when every name stays inside the folder it is joined to.
bool All_Safe_Relative_Paths(const QStringList &names);

} // namespace qx
