/*
 * Joins the fixed configuration file names and the bin subfolder onto the project folder path;
 * nothing is checked for existence here, so missing files surface only when read.
 */
#include "image/ImageSources.h"

#include <QDir>

namespace qx::image {

Image_Sources Sources_Of_Project(const QString &projectDir)
{
    const QDir dir(projectDir);
    return Image_Sources{
        dir.filePath(QStringLiteral("ParGen.xml")),
        dir.filePath(QStringLiteral("EtherCAT_Master.xml")),
        dir.filePath(QStringLiteral("SDO_Server_CANopen.xml")),
        dir.filePath(QStringLiteral("SDO_Client_CANopen.xml")),
        dir.filePath(QStringLiteral("PDO_CANopen.xml")),
        dir.filePath(QStringLiteral("bin")),
    };
}

} // namespace qx::image
