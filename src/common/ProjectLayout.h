#pragma once
// The layout of a configuration folder: where each file and folder of a
// configuration lies. Every reader and writer takes its paths from here.

#include <QString>

namespace qx {

namespace layout {
inline constexpr const char *Bin_Folder = "bin";
inline constexpr const char *ESI_Folder = "ESI_Files";
inline constexpr const char *ParGen_File = "ParGen.xml";
inline constexpr const char *EtherCAT_Master_File = "EtherCAT_Master.xml";
inline constexpr const char *SDO_Server_File = "SDO_Server_CANopen.xml";
inline constexpr const char *SDO_Client_File = "SDO_Client_CANopen.xml";
inline constexpr const char *PDO_File = "PDO_CANopen.xml";
inline constexpr const char *Bank1_File = "bank1.bin";
inline constexpr const char *Bank2_File = "bank2.bin";
} // namespace layout

// Paths of a configuration's files; all empty for an empty folder (no
// configuration active).
struct TProject_Files {
    QString ParGen;
    QString EtherCAT_Master;
    QString SDO_Server;
    QString SDO_Client;
    QString PDO;
    QString Bin_Folder; // where bank1.bin and bank2.bin go
};

TProject_Files Project_Files_For(const QString &projectFolder);

QString EtherCAT_Master_Path(const QString &projectFolder);
// The project's ESI_Files folder, ending with "/".
QString ESI_Files_Path(const QString &projectFolder);

} // namespace qx
