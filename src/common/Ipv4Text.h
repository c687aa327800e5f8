#pragma once
#include <QString>

namespace qx {

// Splits a dotted IPv4 text into four trimmed octet texts. The parts are set
// as they are cut off, so after a failure the parts already cut are filled.
// Success exactly when all four read as integers in 0..255.
bool Split_Ipv4_Text(const QString &text, QString &part1, QString &part2, QString &part3, QString &part4);

} // namespace qx
