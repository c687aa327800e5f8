#pragma once
// Files are written whole: a failed or interrupted write leaves the previous
// file intact, and the failure comes back as a text naming the file.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace qx {

// Writes data to path through a temporary file and a rename. Returns false and
// fills *error (when given) with "path: reason" on failure.
bool Write_File_Atomic(const QString &path, const QByteArray &data, QString *error = nullptr);

// A file written in full beside its target and put in its place only by
// Commit, so that files which belong together are all written before the
// first of them replaces its old version. Dropped uncommitted, the target
// stays as it was.
class Staged_File {
public:
    explicit Staged_File(const QString &path) : m_path(path), m_file(path) {}

    bool Write(const QByteArray &data, QString *error = nullptr);
    // Writes data after what earlier calls wrote; the first call checks and
    // opens the file as Write does.
    bool Append(QByteArrayView data, QString *error = nullptr);
    bool Commit(QString *error = nullptr);

private:
    bool Fail(QString *error);

    QString m_path;
    QSaveFile m_file;
};

} // namespace qx
