/*
 * Writes the two bank files so that a failure leaves the previous pair on disk rather than a mix
 * of two builds. Write_Images stages both files, snapshots the current bank1.bin, then commits
 * bank1 before bank2. If the second commit fails, Restore either deletes a bank1.bin that did not
 * exist before or rewrites the saved bytes. Read_Previous and Restore share only the Previous_File
 * snapshot.
 */
#include "image/ImageWrite.h"

#include "common/ProjectLayout.h"

#include "common/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace qx::image {
namespace {

// What bank1.bin held before, to put back if bank2.bin cannot be written.
struct Previous_File {
    bool existed = false;
    // Stays empty when the old file existed but could not be read; Restore then cannot put it back
    // and returns false.
    std::optional<QByteArray> data;
};

Previous_File Read_Previous(const QString &path)
{
    Previous_File previous;
    previous.existed = QFileInfo::exists(path);
    QFile file(path);
    if (previous.existed && file.open(QIODevice::ReadOnly)) previous.data = file.readAll();
    return previous;
}

bool Restore(const QString &path, const Previous_File &previous)
{
    // There was no bank1.bin before this build, so putting it back means removing the new one.
    if (!previous.existed) return QFile::remove(path);
    return previous.data && Write_File_Atomic(path, *previous.data);
}

} // namespace

bool Write_Images(const QString &binFolder, const Image_Banks &banks, Image_Error *error)
{
    const QDir dir(binFolder);
    const QString bank1 = dir.filePath(QString::fromLatin1(layout::Bank1_File));
    const QString bank2 = dir.filePath(QString::fromLatin1(layout::Bank2_File));
    QString why;
    if (!QDir().mkpath(binFolder)) {
        if (error)
            *error = File_Error(binFolder, QDir::toNativeSeparators(binFolder)
                                               + QStringLiteral(": the folder cannot be created"));
        return false;
    }
    // Both are written out before either replaces its old file, so only the
    // two renames stand between a whole old pair and a whole new one.
    Staged_File staged1(bank1), staged2(bank2);
    if (!staged1.Write(banks.bank1, &why)) {
        if (error) *error = File_Error(bank1, why);
        return false;
    }
    if (!staged2.Write(banks.bank2, &why)) {
        if (error) *error = File_Error(bank2, why);
        return false;
    }
    // Taken only after both staged writes succeeded, right before the first commit, so it holds
    // exactly the file that commit replaces.
    const Previous_File previous = Read_Previous(bank1);
    if (!staged1.Commit(&why)) {
        if (error) *error = File_Error(bank1, why);
        return false;
    }
    if (!staged2.Commit(&why)) {
        if (!Restore(bank1, previous))
            why += QStringLiteral("; %1 could not be put back as it was").arg(QDir::toNativeSeparators(bank1));
        if (error) *error = File_Error(bank2, why);
        return false;
    }
    return true;
}

} // namespace qx::image
