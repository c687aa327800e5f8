#include "lang/TextTable.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

static QString Language_File(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + QStringLiteral(".lng"));
}

void Load_Language(TText_Table &table, const QString &languageFolder, QString &languageName)
{
    // Defaults first, so an entry the file leaves out shows English, also after a switch.
    table.Build_Default_Texts();
    const QString chosen = Language_File(languageFolder, languageName);
    if (QFileInfo(chosen).isFile()) {
        table.Load_Language_File(chosen);
        return;
    }
    languageName = QStringLiteral("English");
    const QString english = Language_File(languageFolder, languageName);
    if (QFileInfo(english).isFile()) table.Load_Language_File(english);
}

} // namespace qx
