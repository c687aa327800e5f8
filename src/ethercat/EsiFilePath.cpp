/*
 * Finds the existing file an info-reference name points to below originPath. The name is first
 * tried exactly as written, with backslashes turned into slashes. Failing that, each folder part
 * is matched against the folder's listing without regard to letter case, so "Modules/X.xml" can
 * find "modules/x.XML". A part with no match ends the search with an empty result.
 */
#include "ethercat/EsiFilePath.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

static QString Find_Ignoring_Case(const QString &folder, const QString &part)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &n : names)
        if (n.compare(part, Qt::CaseInsensitive) == 0) return n;
    return QString();
}

QString Info_Reference_Path(const QString &originPath, const QString &name)
{
    QString relative = name.trimmed();
    relative.replace(u'\\', u'/');
    if (relative.isEmpty()) return QString();
    QString base = originPath;
    if (!base.isEmpty() && !base.endsWith(u'/') && !base.endsWith(u'\\')) base += u'/';
    const QString direct = base + relative;
    if (QFileInfo(direct).isFile()) return direct;

    QString folder = base.isEmpty() ? QStringLiteral(".") : base;
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString found = Find_Ignoring_Case(folder, part);
        if (found.isEmpty()) return QString();
        folder = QDir(folder).filePath(found);
    }
    // The walk can end on a folder rather than a file, so the last step is checked again.
    return QFileInfo(folder).isFile() ? folder : QString();
}

} // namespace qx
