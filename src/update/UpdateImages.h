#pragma once
// The images of the "Update Device" step: built from the configuration's files
// and written to its bin folder. The main window's step, build-images and
// update all build through here.

#include "common/ProjectLayout.h"

#include <QStringList>

namespace qx::update {

struct TImages_Written {
    QString error;        // the build stopped or a file could not be written; nothing replaced then
    QStringList warnings; // said to the engineer; the images were written all the same
    QString bank1_path;   // native separators
    QString bank2_path;
    qsizetype bank1_size = 0;
    qsizetype bank2_size = 0;

    bool ok() const { return error.isEmpty(); }
};

TImages_Written Build_And_Write_Images(const TProject_Files &sources);

} // namespace qx::update
