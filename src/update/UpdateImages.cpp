/*
 * Builds both bank images from the project files and writes them to the bin folder. It then
 * reports their native paths and in-memory sizes, or the first error.
 */
#include "update/UpdateImages.h"

#include "image/ImageWrite.h"
#include "image/USaveBincc.h"

#include <QDir>

namespace qx::update {

TImages_Written Build_And_Write_Images(const TProject_Files &sources)
{
    TImages_Written r;
    const image::Image_Build_Result built = image::Build_Images(sources);
    if (!built.ok()) {
        r.error = built.error.message;
        return r;
    }
    // Warnings are copied before writing, so a write failure still returns them alongside the
    // error.
    r.warnings = built.warnings;
    image::Image_Error error;
    if (!image::Write_Images(sources.Bin_Folder, built.banks, &error)) {
        r.error = error.message;
        return r;
    }
    const QDir bin(sources.Bin_Folder);
    // The paths join the bin folder with the same layout names that Write_Images is given the
    // folder for.
    r.bank1_path = QDir::toNativeSeparators(bin.filePath(QString::fromLatin1(layout::Bank1_File)));
    r.bank2_path = QDir::toNativeSeparators(bin.filePath(QString::fromLatin1(layout::Bank2_File)));
    r.bank1_size = built.banks.bank1.size();
    r.bank2_size = built.banks.bank2.size();
    return r;
}

} // namespace qx::update
