#pragma once
// Writing the built banks to bin/bank1.bin and bin/bank2.bin.

#include "image/ImageError.h"

#include <QByteArray>
#include <QString>

namespace qx::image {

struct Image_Banks {
    QByteArray bank1;
    QByteArray bank2;
};

// Writes both files whole into binFolder (created when missing). Both are
// written out before either replaces its old file; when bank2.bin cannot take
// its place after bank1.bin did, the previous bank1.bin is put back, so the
// pair on disk does not mix two builds.
// Returns false with *error naming the file and the reason.
bool Write_Images(const QString &binFolder, const Image_Banks &banks, Image_Error *error);

} // namespace qx::image
