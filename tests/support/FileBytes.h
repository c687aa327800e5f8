#pragma once
// A file's whole content, empty when it cannot be read: what the tests compare.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qx::test {

inline QByteArray File_Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace qx::test
