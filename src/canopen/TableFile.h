#pragma once
// The table files: a root, two sections in grid order, one `row` element per
// row of a grid's content with one attribute per data column in column order,
// each value the cell's text exactly as typed; then the version comment. UTF-8.

#include "canopen/TableDefs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qx::canopen {

// Rows of one section, each with the texts of data columns 1..n.
using TTable_Rows = std::vector<QStringList>;

struct TTable_File_Content {
    bool Exists = false;
    std::array<TTable_Rows, 2> Sections; // in grid order
};

// Reads the file as every reader of the tables does: the document element is
// the root whatever its name; each section is found by name (a missing one has
// no rows); each of its elements, in document order, is a row; a missing
// attribute is an empty cell. A missing file is no error (Exists false). A
// file that cannot be read or is not well-formed XML gives false with *error
// naming the file and the reason; content is then empty.
bool Read_Table_File(const TTable_Def &def, const QString &path, TTable_File_Content &content,
                     QString *error = nullptr);

// Empties the grids and fills them from the file's rows, as far as each grid has rows.
void Fill_Grids(const TTable_File_Content &content, TTable_Model &sga, TTable_Model &sgb);

// The file for the content of the two grids: rows up to each grid's table end.
QByteArray Table_File_Bytes(const TTable_Def &def, const TTable_Model &sga, const TTable_Model &sgb);

// Writes Table_File_Bytes whole in place of the file; false with *error on failure.
bool Save_Table_File(const TTable_Def &def, const QString &path, const TTable_Model &sga, const TTable_Model &sgb,
                     QString *error = nullptr);

// Where an unreadable table file is kept before a new one replaces it: the
// first free name of path + ".unreadable", ".unreadable.2", ...
QString Unreadable_Copy_Path(const QString &path);
// Copies the file there; false with *error naming both when the copy fails.
bool Keep_Unreadable_File(const QString &path, QString *keptAs = nullptr, QString *error = nullptr);
// What a dialog says when its file cannot be read (readError names file and reason).
QString Unreadable_Table_Message(const QString &path, const QString &readError);

} // namespace qx::canopen
