#include "lang/TextTable.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

bool Is_Language_Name(const QString &name)
{
    // The name comes from a file the user can edit: it may only ever mean a
    // file directly inside the language folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return false;
    }
    return true;
}

QString Language_File_Path(const QString &folder, const QString &name)
{
    if (!Is_Language_Name(name)) return {};
    const QString path = QDir(folder).filePath(name + QStringLiteral(".lng"));
    // A link could lead anywhere, and a pipe or device would block the read.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile()) return {};
    return path;
}

void Load_Language(TText_Table &table, const QString &languageFolder, QString &languageName)
{
    // Defaults first, so an entry the file leaves out shows English, also after a switch.
    table.Build_Default_Texts();
    const QString chosen = Language_File_Path(languageFolder, languageName);
    if (!chosen.isEmpty()) {
        table.Load_Language_File(chosen);
        return;
    }
    languageName = QStringLiteral("English");
    const QString english = Language_File_Path(languageFolder, languageName);
    if (!english.isEmpty()) table.Load_Language_File(english);
}

} // namespace qx
