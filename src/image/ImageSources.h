#pragma once
// The configuration files an image build reads.

#include <QString>

namespace qx::image {

struct Image_Sources {
    QString par_gen;         // ParGen.xml
    QString ethercat_master; // EtherCAT_Master.xml
    QString sdo_server;      // SDO_Server_CANopen.xml
    QString sdo_client;      // SDO_Client_CANopen.xml
    QString pdo;             // PDO_CANopen.xml
    QString bin_folder;      // where bank1.bin and bank2.bin go
};

// The files at their places in a project folder.
Image_Sources Sources_Of_Project(const QString &projectDir);

} // namespace qx::image
