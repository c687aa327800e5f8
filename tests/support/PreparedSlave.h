#pragma once
// Slaves for the EtherCAT tests: decoded from an ESI file and prepared as a
// newly added slave is, and their PDO lists as comparable texts.

#include "ethercat/slave/UESI_File_Decode.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace qx::test {

// Device `device` of path, info references looked for below origin; nullptr
// when the file does not decode.
inline std::unique_ptr<TESI_File> Prepared_Slave(const QString &path, const QString &origin, int device = 0)
{
    auto esi = std::make_unique<TESI_File>();
    if (!esi->DecodeESI(path, origin)) return nullptr;
    esi->DeviceIndex = device;
    esi->PrepareDevice();
    return esi;
}

// A fixture of tests/fixtures/esi.
inline std::unique_ptr<TESI_File> Prepared_Fixture(const QString &name, int device = 0)
{
    const QString folder = QStringLiteral(QX_FIXTURES "/esi/");
    return Prepared_Slave(folder + name, folder, device);
}

// "slot.instance:index/entry,entry;..." of a PDO list, for whole-list comparisons.
inline QString Pdo_Indices(const std::vector<TPD_Def> &list)
{
    QStringList pdos;
    for (const TPD_Def &pd : list) {
        QStringList entries;
        for (const TPD_Entry_Def &e : pd.Entry_List) entries << e.Index;
        pdos << QStringLiteral("%1.%2:%3/%4").arg(pd.Slot_No).arg(pd.Slot_InstanceNo).arg(pd.Index, entries.join(u','));
    }
    return pdos.join(u';');
}

} // namespace qx::test
