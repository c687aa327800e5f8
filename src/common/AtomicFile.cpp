#include "common/AtomicFile.h"

#include <QDir>
#include <QSaveFile>

namespace qx {

bool Write_File_Atomic(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    auto fail = [&](const QString &reason) {
        if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (file.write(data) != data.size()) return fail(file.errorString());
    if (!file.commit()) return fail(file.errorString());
    return true;
}

} // namespace qx
