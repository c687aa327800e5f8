#pragma once
// Why a path the user gave is not what it should be, in plain words: a folder
// given for a file reads better as such than as "file not found".

#include <QString>

namespace qx {

// "file not found", "is a folder, not a file", or "not a regular file"; empty
// when path is an existing file.
QString Not_A_File_Reason(const QString &path);
// "folder not found" or "is a file, not a folder"; empty when path is a folder.
QString Not_A_Folder_Reason(const QString &path);

} // namespace qx
