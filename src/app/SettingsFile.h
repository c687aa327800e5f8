#pragma once
// Quorvix.xml: the program's own settings beside the executable.

#include "app/ProgramState.h"

namespace qx {

inline constexpr const char *Settings_File_Name = "Quorvix.xml";

// Missing file, unparsable file or missing elements give the defaults.
TProgram_Settings Read_Settings(const QString &path);

// The file's exact bytes: fixed element order, no declaration, no indentation.
QByteArray Settings_Document(const TProgram_Settings &settings);

// Writes the file whole; false with *error filled when it cannot be written.
bool Write_Settings(const QString &path, const TProgram_Settings &settings, QString *error = nullptr);

} // namespace qx
