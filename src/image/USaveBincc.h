#pragma once
// The image build: bank 1 (the general settings record) and bank 2 (six
// CANopen tables, then the EtherCAT region) from a configuration's files.
// Nothing is kept between builds, so a build depends on its files only.

#include "image/ImageError.h"
#include "common/ProjectLayout.h"
#include "image/ImageWrite.h"

#include <QByteArray>
#include <QStringList>

namespace qx::image {

struct Image_Build_Result {
    Image_Banks banks; // bank1 is 2048 bytes, bank2 0xE000 bytes plus the EtherCAT region
    Image_Error error; // set when the build stopped; the banks are then empty
    QStringList warnings; // said to the engineer; the banks are built all the same

    bool ok() const { return !error.isSet(); }
};

Image_Build_Result Build_Images(const TProject_Files &sources);
Image_Build_Result Build_Images(const QString &projectDir);

} // namespace qx::image
