#pragma once
// How the bytes of a .lng file become text: a UTF-8 or UTF-16 byte-order mark
// decides; a file without one is UTF-8 when it is valid UTF-8, else Windows-1252
// (the ANSI code page of the machines the translators use).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qx {

QString Decode_Lng_Bytes(const QByteArray &bytes);

// Lines ended by CR LF, LF or CR.
QStringList Split_Lng_Lines(const QString &text);

} // namespace qx
