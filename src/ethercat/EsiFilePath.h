#pragma once

#include <QString>

namespace qx {

// The existing file an info-reference name denotes below originPath, or an
// empty text. Vendors write names with "\" or "/" between folders; on a
// case-sensitive file system a name whose letter case differs from the files
// on disk is still found, as it is on Windows.
QString Info_Reference_Path(const QString &originPath, const QString &name);

} // namespace qx
