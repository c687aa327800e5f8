#include "image/EtherCATRegion.h"

namespace qx::image {

// The slave records and their sub-records are not built yet: every
// configuration gets what a configuration without EtherCAT_Master.xml gets.
bool Build_EtherCAT_Region(const QString &path, std::uint32_t start, EtherCAT_Region &region, Image_Error *error)
{
    Q_UNUSED(path);
    Q_UNUSED(start);
    Q_UNUSED(error);
    region.bytes = QByteArray(EtherCAT_Slave_Record_Size, '\0');
    region.enabled_slaves = 0;
    return true;
}

} // namespace qx::image
