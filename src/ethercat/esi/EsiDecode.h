#pragma once
// Reading an ESI file into the object model.

#include "ethercat/esi/EsiModel.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace qx::esi {

// Reads path; info-reference files are looked for below originPath. nullptr
// for a missing file, malformed XML or no EtherCATInfo element; *error then
// names the file and the fault. The model keeps the parsed file: it holds the
// device list at once, and reads a device's body and the modules when asked
// (TDescriptions::Device_With_Body, Built_Modules), which finds no new fault.
std::unique_ptr<TEtherCATInfo> Decode_File(const QString &path, const QString &originPath, QString *error = nullptr);

// Same for content already read from path, so that a file checked before it
// is copied is the file copied.
std::unique_ptr<TEtherCATInfo> Decode_Content(const QString &path, const QByteArray &content,
                                              const QString &originPath, QString *error = nullptr);

} // namespace qx::esi
