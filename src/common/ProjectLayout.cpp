/*
 * Builds the paths of a project's files by joining the layout's names onto the project folder with
 * QDir, so the folder may be given with or without a trailing separator.
 */
#include "common/ProjectLayout.h"

#include <QDir>

namespace qx {

TProject_Files Project_Files_For(const QString &projectFolder)
{
    // An empty folder gives empty paths rather than paths in the working directory, which an empty
    // QDir would stand for.
    if (projectFolder.isEmpty()) return {};
    const QDir dir(projectFolder);
    const auto path = [&dir](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    // Brace initialisation fills TProject_Files in order, so this list follows the order of its
    // members.
    return {path(layout::ParGen_File),     path(layout::EtherCAT_Master_File), path(layout::SDO_Server_File),
            path(layout::SDO_Client_File), path(layout::PDO_File),             path(layout::Bin_Folder)};
}

QString EtherCAT_Master_Path(const QString &projectFolder)
{
    return QDir(projectFolder).filePath(QString::fromLatin1(layout::EtherCAT_Master_File));
}

QString ESI_Files_Path(const QString &projectFolder)
{
    // A '/' is always appended, so a file name can be added directly.
    return QDir(projectFolder).filePath(QString::fromLatin1(layout::ESI_Folder)) + u'/';
}

} // namespace qx
