#include "ethercat/esi/EsiFilePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace qx {

static QStringList Path_Parts(const QString &name)
{
    QString relative = name.trimmed();
    relative.replace(u'\\', u'/');
    return relative.split(u'/', Qt::SkipEmptyParts);
}

// "..", and the names Windows reads as ".." once it drops trailing dots and blanks (". .", "...").
static bool Is_Parent_Part(const QString &part)
{
    if (part == QLatin1String(".")) return false;
    qsizetype n = part.size();
    while (n > 0 && (part[n - 1] == u'.' || part[n - 1] == u' ')) --n;
    return n == 0;
}

bool Is_Safe_Relative_Path(const QString &name)
{
    const QString t = name.trimmed();
    if (t.isEmpty() || t.startsWith(u'/') || t.startsWith(u'\\')) return false;
    if (t.contains(u':')) return false; // a drive ("C:x"), or a stream name on Windows
    const QStringList parts = Path_Parts(t);
    if (parts.isEmpty()) return false;
    for (const QString &p : parts)
        if (Is_Parent_Part(p)) return false;
    return true;
}

bool Is_Plain_File_Name(const QString &name)
{
    if (!Is_Safe_Relative_Path(name) || name.contains(u'/') || name.contains(u'\\')) return false;
    return name.trimmed() != QLatin1String(".");
}

QString Normalised_Relative_Path(const QString &name)
{
    QStringList parts = Path_Parts(name);
    parts.removeAll(QStringLiteral("."));
    return parts.join(u'/');
}

static QString Find_Ignoring_Case(const QString &folder, const QString &part)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &n : names)
        if (n.compare(part, Qt::CaseInsensitive) == 0) return n;
    return QString();
}

// The entry of that name in folder: the exact one when it is there, else the
// first whose name differs only in letter case; empty when none. Finding and
// placing files use this one rule, so they agree on look-alikes.
static QString Entry_In(const QString &folder, const QString &part)
{
    return QFileInfo::exists(QDir(folder).filePath(part)) ? part : Find_Ignoring_Case(folder, part);
}

QString Place_Below(const QString &folder, const QString &name)
{
    QString path = QDir::cleanPath(folder);
    bool existing = true; // inside folders that exist, names are matched as the search matches them
    for (const QString &part : Normalised_Relative_Path(name).split(u'/')) {
        QString found;
        if (existing) found = Entry_In(path, part);
        existing = !found.isEmpty();
        path = QDir(path).filePath(existing ? found : part);
    }
    return path;
}

bool All_Safe_Relative_Paths(const QStringList &names)
{
    return std::all_of(names.cbegin(), names.cend(), Is_Safe_Relative_Path);
}

QString Find_File_Below(const QString &folder, const QString &name)
{
    if (!Is_Safe_Relative_Path(name)) return QString();
    const QString relative = Normalised_Relative_Path(name);
    if (relative.isEmpty()) return QString();
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(u'/') && !base.endsWith(u'\\')) base += u'/';
    const QString direct = base + relative;
    if (QFileInfo(direct).isFile()) return direct;

    QString path = base.isEmpty() ? QStringLiteral(".") : base;
    for (const QString &part : relative.split(u'/')) {
        const QString found = Entry_In(path, part);
        if (found.isEmpty()) return QString();
        path = QDir(path).filePath(found);
    }
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace qx
