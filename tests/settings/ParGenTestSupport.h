/*
 * Turns a TParGen_Settings into a map from field name to text, so that QCOMPARE on two maps shows
 * every differing field at once. Defaults_With builds the expected map from the defaults plus
 * named changes. ParGen_With wraps child elements into a file body. Write_Bytes and Read_Bytes
 * move those bytes to and from disk.
 */
#pragma once
// Shared by the communication settings tests: a record as readable
// "field=value" lines, so a failing case shows what differs.

#include "settings/ParGenSettings.h"

#include <QFile>
#include <QMap>
#include <QStringList>

namespace qx::test {

// For example, {"10","0"," 1","20"} becomes "10| 0|..." written without dots, exactly "10|0|
// 1|20", with each text kept as stored.
inline QString Octets(const Octet_Texts &o) { return QStringList{o[0], o[1], o[2], o[3]}.join(u'|'); }

inline QMap<QString, QString> Described(const TParGen_Settings &s)
{
    // Flags appear as "1" or "0", so an octet field's change has to be written in that joined
    // form.
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return {{"Device_Name", s.Device_Name},
            {"DHCP_Cable", flag(s.DHCP_Cable)},
            {"DHCP_WiFi", flag(s.DHCP_WiFi)},
            {"Enable_DNS", flag(s.Enable_DNS)},
            {"Primary_DNS", Octets(s.Primary_DNS)},
            {"Secondary_DNS", Octets(s.Secondary_DNS)},
            {"ID_Device", s.ID_Device},
            {"Baudrate_Index", QString::number(s.Baudrate_Index)},
            {"Set_Operational", flag(s.Set_Operational)},
            {"Network_Start", flag(s.Network_Start)},
            {"Delay", s.Delay},
            {"SDO_Timeout", s.SDO_Timeout},
            {"IP", Octets(s.IP)},
            {"Mask", Octets(s.Mask)},
            {"Gateway", Octets(s.Gateway)},
            {"Enable_Gateway", flag(s.Enable_Gateway)}};
}

// The defaults with the changes "Field=value;Field=value" applied.
inline QMap<QString, QString> Defaults_With(const QString &changes)
{
    QMap<QString, QString> d = Described(TParGen_Settings{});
    // The text is split on ';' with empty pieces skipped, and each piece at its first '='. For
    // example, "Delay=5;Enable_DNS=1" sets two entries. The assertion stops a debug build at a
    // field name that Described does not produce.
    for (const QString &c : changes.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = c.indexOf(u'=');
        Q_ASSERT(d.contains(c.left(eq)));
        d[c.left(eq)] = c.mid(eq + 1);
    }
    return d;
}

// ParGen.xml with the given child elements.
inline QByteArray ParGen_With(const QString &elements)
{
    // The root element is followed by a version comment line, the same for every file these tests
    // write.
    return "<Par_Gen>" + elements.toUtf8() + "</Par_Gen>\n<!--SW_VERSION = 1.001-->\n";
}

inline bool Write_Bytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // The result is true only when the file opens and all bytes are written; WriteOnly truncates
    // an existing file first.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray Read_Bytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace qx::test
