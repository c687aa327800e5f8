/*
 * Explains, with one QFileInfo query per call, why a path is not the expected kind; an empty text
 * means the path fits.
 */
#include "common/PathFaults.h"

#include <QFileInfo>

namespace qx {

QString Not_A_File_Reason(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile()) return QString();
    if (!info.exists()) return QStringLiteral("file not found");
    // Reached for an existing path that is neither a file nor a folder, such as a device or a
    // pipe.
    return info.isDir() ? QStringLiteral("is a folder, not a file") : QStringLiteral("not a regular file");
}

QString Not_A_Folder_Reason(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir()) return QString();
    return info.exists() ? QStringLiteral("is a file, not a folder") : QStringLiteral("folder not found");
}

} // namespace qx
