#pragma once
// The numbered texts every window shows: built-in English defaults, replaced
// entry by entry by a language file.

#include <QList>
#include <QString>

namespace qx {

class TText_Table {
public:
    static constexpr int Size = 5900;

    TText_Table();

    // Every entry back to its English default (" " where there is none).
    void Build_Default_Texts();

    // Applies one .lng file over the table. False (and *error, when given,
    // naming the file) when the file cannot be read; the table is then unchanged.
    bool Load_Language_File(const QString &path, QString *error = nullptr);

    // Applies .lng text that is already in memory (the built-in defaults use it).
    void Apply_Language_Text(const QString &text);

    // Entry n, valid until the table next changes; a single blank for an index
    // outside the table.
    const QString &Text(int n) const;
    int Count() const { return int(Entries.size()); }

    void Set_Text(int n, const QString &text);

private:
    QList<QString> Entries;
};

// True when name can only mean a file directly inside the language folder:
// not empty, not "." or "..", no separator, drive colon or control character.
bool Is_Language_Name(const QString &name);

// <folder>/<name>.lng when name is a language name and that is a regular file
// (not a link, folder, pipe or device); empty otherwise.
QString Language_File_Path(const QString &folder, const QString &name);

// Rebuilds the defaults, then applies <folder>/<name>.lng. When that is no
// language file (missing, or the name reaches outside the folder), the name
// becomes "English" and <folder>/English.lng is applied if present.
void Load_Language(TText_Table &table, const QString &languageFolder, QString &languageName);

} // namespace qx
