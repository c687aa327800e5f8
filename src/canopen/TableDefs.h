#pragma once
// One description of each CANopen table: its file, root and sections, the
// grid of each section (columns, attributes, editors, row count, texts) and the
// checks its OK runs. The dialogs, the image build, `qx4k90-cli validate` and
// the EDS generator all read the tables through these.

#include "table/TableModel.h"

#include <QList>
#include <array>
#include <string_view>
#include <vector>

namespace qx::canopen {

// Bytes of each part of the exchange array that the address columns point
// into (the dialogs' PROFINET_NByte_IN / _OUT); addresses run 0..size - 1.
inline constexpr int Exchange_Area_Size = 1500;

// A data column of a grid: the attribute that keeps it in the file.
struct TTable_Column {
    const char *Attribute;
    Cell_Editor Editor = Cell_Editor::Text;
};

// One check of a row. The cell is read as an integer text (default -1).
struct TRow_Check {
    enum class Rule {
        Range,     // Min..Max
        Size_124,  // 1, 2 or 4
        Address,   // 0..area size - 1; the message ends with that highest address
    };
    int Col;  // the checked cell, from 1
    Rule Kind;
    int Text; // message (text table) when the cell fails
    int Min = 0;
    int Max = 0;
    // Checked only when the row's size cell (column Size_Col, checked before)
    // holds at least Size_From: the addresses of bytes the row does not use are
    // kept but never checked.
    int Size_Col = 0;
    int Size_From = 0;
};

struct TTable_Section {
    const char *Name;        // section element in the file
    const char *Page;        // tab page (objectName)
    int Page_Text;           // tab caption
    int Header_Text;         // title of column 0; column c's title is Header_Text + c
    int Hint_Text;           // hint of column 1; column c's hint is Hint_Text + c - 1
    std::vector<TTable_Column> Columns; // data columns 1..n; column 1 is the key
    std::vector<TRow_Check> Checks;     // in the order they run

    int Col_Count() const { return int(Columns.size()); }
};

struct TTable_Def {
    const char *Root;
    const char *File;         // file name in the configuration folder
    int Rows;                 // data rows of each grid
    int Text_Base;            // caption; +1 description, +2..+7 button captions, +8..+13 button hints
    int Error_Row_Text;       // "Error row "
    int Delete_Text;          // "Are you sure to delete the Row number "
    std::array<TTable_Section, 2> Sections; // in grid order: sga, sgb
};

const TTable_Def &PDO_Table();
const TTable_Def &SDO_Client_Table();
const TTable_Def &SDO_Server_Table();

// Data column (from 1) kept in the attribute, 0 when the section has none.
int Column_Of(const TTable_Section &section, std::string_view attribute);

// The grid's column descriptions, titles and hints from the text table.
QList<TColumn_Def> Column_Defs(const TTable_Section &section);

} // namespace qx::canopen
