#pragma once
// Files are written whole: a failed or interrupted write leaves the previous
// file intact, and the failure comes back as a text naming the file.

#include <QByteArray>
#include <QString>

namespace qx {

// Writes data to path through a temporary file and a rename. Returns false and
// fills *error (when given) with "path: reason" on failure.
bool Write_File_Atomic(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace qx
