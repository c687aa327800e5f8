#include "common/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace qx {

bool Staged_File::Fail(QString *error)
{
    // A full disk shows up when the buffer is written out, and Qt may have no
    // text for it by then; the system's is more use than "Unknown error".
    const int code = errno;
    QString reason = m_file.errorString();
    if ((reason.isEmpty() || reason == QLatin1String("Unknown error")) && code != 0)
        reason = QString::fromLocal8Bit(std::strerror(code));
    if (error) *error = QDir::toNativeSeparators(m_path) + QStringLiteral(": ") + reason;
    m_file.cancelWriting();
    return false;
}

bool Staged_File::Write(const QByteArray &data, QString *error)
{
    // The rename would put a plain file in place of a folder, a device or a
    // pipe (as root even /dev/null), instead of writing into it.
    const QFileInfo target(m_path);
    if (target.exists() && !target.isFile()) {
        if (error)
            *error = QDir::toNativeSeparators(m_path) +
                     (target.isDir() ? QStringLiteral(": is a folder") : QStringLiteral(": not a regular file"));
        return false;
    }
    // Said plainly: Qt's own text repeats the whole path.
    if (target.exists() && !target.isWritable()) {
        if (error) *error = QDir::toNativeSeparators(m_path) + QStringLiteral(": the file is read-only");
        return false;
    }
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly)) return Fail(error);
    if (m_file.write(data) != data.size() || !m_file.flush()) return Fail(error);
    return true;
}

bool Staged_File::Append(QByteArrayView data, QString *error)
{
    if (!m_file.isOpen()) return Write(data.toByteArray(), error);
    errno = 0;
    if (m_file.write(data.data(), data.size()) != data.size()) return Fail(error);
    return true;
}

bool Staged_File::Commit(QString *error)
{
    errno = 0;
    return m_file.commit() || Fail(error);
}

bool Write_File_Atomic(const QString &path, const QByteArray &data, QString *error)
{
    Staged_File file(path);
    return file.Write(data, error) && file.Commit(error);
}

} // namespace qx
