/*
 * Builds both banks in memory in a fixed order. Reset_Record and Reset_Tables run first, then the
 * communication settings and table contents are read in, and the EtherCAT region is built at the
 * address just after the tables. The first failing step returns a result that holds only its
 * error. The size check comes before the slave count is stored, and the region is appended to bank
 * 2 last.
 */
#include "image/USaveBincc.h"

#include "image/CANopenTables.h"
#include "image/EtherCATRegion.h"
#include "image/GeneralSettingsRecord.h"
#include "image/ImageLayout.h"
#include "image/LittleEndian.h"

namespace qx::image {

static Image_Build_Result Stopped(Image_Error error)
{
    Image_Build_Result result;
    result.error = std::move(error);
    return result;
}

Image_Build_Result Build_Images(const TProject_Files &sources)
{
    QByteArray record;
    QByteArray bank2;
    EtherCAT_Region ethercat;
    Image_Error error;

    Reset_Record(record);
    Reset_Tables(bank2);
    if (!Read_Communication_Settings(sources.ParGen, record, &error)) return Stopped(error);
    Store_Directory(record);
    if (!Read_CANopen_Tables(sources, bank2, record, &error)) return Stopped(error);
    if (!Build_EtherCAT_Region(sources.EtherCAT_Master, EtherCAT_Region_Address, ethercat, &error))
        return Stopped(error);
    // The sum is taken in qint64 so it is compared with Bank2_Max_Size without int overflow.
    const qint64 size = qint64(bank2.size()) + ethercat.bytes.size();
    if (size > Bank2_Max_Size) return Stopped(Bank2_Too_Large(size));
    Put_U32(record, EtherCAT_Slave_Count_Offset, ethercat.enabled_slaves);
    // The checksum covers the row and slave counts, so it comes last.
    Finish_Record(record);

    bank2.append(ethercat.bytes);
    Image_Build_Result result;
    result.banks = Image_Banks{record, bank2};
    result.warnings = ethercat.warnings;
    return result;
}

Image_Build_Result Build_Images(const QString &projectDir) { return Build_Images(Project_Files_For(projectDir)); }

} // namespace qx::image
