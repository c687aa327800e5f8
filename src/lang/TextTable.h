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

// Rebuilds the defaults, then applies <folder>/<name>.lng. When that file does
// not exist, the name becomes "English" and <folder>/English.lng is applied if present.
void Load_Language(TText_Table &table, const QString &languageFolder, QString &languageName);

} // namespace qx
