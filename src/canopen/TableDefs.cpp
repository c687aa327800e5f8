/*
 * Builds each of the three table descriptions once, on first use, from small check builders.
 * Column_Of maps an attribute name back to its 1-based column, and Column_Defs turns a section
 * into the grid's titles, hints and editors. The checks refer to columns by number, so each column
 * list and its check list must change together.
 */
#include "canopen/TableDefs.h"

#include "canopen/CANopenTableNames.h"
#include "common/ProjectLayout.h"
#include "lang/ProgramTexts.h"

namespace qx::canopen {
namespace {

namespace n = canopen_xml;
using Rule = TRow_Check::Rule;

// Upper bound of the time columns that Range checks (send and poll times).
constexpr int Max_Time = 100000000;

// Brace order follows TRow_Check: Col, Kind, Text, then Min and Max; the other builders leave Min
// and Max at 0.
TRow_Check Range(int col, int min, int max, int text) { return {col, Rule::Range, text, min, max}; }
TRow_Check Size_124(int col, int text) { return {col, Rule::Size_124, text}; }
// An address cell, checked once the row's size (column sizeCol) reaches sizeFrom.
TRow_Check Address(int col, int text, int sizeCol = 0, int sizeFrom = 0)
{
    return {col, Rule::Address, text, 0, 0, sizeCol, sizeFrom};
}

TTable_Def Make_PDO()
{
    const std::vector<TTable_Column> addresses{{n::Address_B1}, {n::Address_B2}, {n::Address_B3}, {n::Address_B4},
                                               {n::Address_B5}, {n::Address_B6}, {n::Address_B7}, {n::Address_B8}};
    // Brace order is Name, Page, Page_Text, Header_Text, Hint_Text, then Columns and Checks, which
    // are filled below.
    TTable_Section receive{n::Receive_PDO, "TS_Receive_PDO", 2614, 2616, 2643, {}, {}};
    receive.Columns = {{n::COB_ID}, {n::Dimension}};
    receive.Columns.insert(receive.Columns.end(), addresses.begin(), addresses.end());
    receive.Columns.insert(receive.Columns.end(), {{n::TimeOut}, {n::Mnemonic}});
    // Columns: 1 COB-ID, 2 Dimension, 3..10 Add B1..B8, 11 TimeOut, 12 Mnemonic.
    receive.Checks = {Range(1, 0, 2047, 2669), Range(2, 1, 8, 2670), Address(3, 2671)};
    // B1 is checked unconditionally, since check 2 already holds Dimension to at least 1. B2..B8
    // sit in columns 4..10, are checked only once Dimension reaches their byte number, and take
    // texts 2672..2678.
    for (int k = 2; k <= 8; ++k) receive.Checks.push_back(Address(2 + k, 2670 + k, 2, k));
    receive.Checks.push_back(Range(11, 0, 65535, 2679));

    TTable_Section transmit{n::Transmit_PDO, "TS_Transmit_PDO", 2615, 2629, 2655, {}, {}};
    transmit.Columns = {{n::COB_ID}, {n::Dimension}};
    transmit.Columns.insert(transmit.Columns.end(), addresses.begin(), addresses.end());
    transmit.Columns.insert(transmit.Columns.end(),
                            {{n::Send_Time}, {n::On_Change, Cell_Editor::Check_Box}, {n::Mnemonic}});
    // Columns: 1 COB-ID, 2 Dimension, 3..10 Add B1..B8, 11 Send Time, 12 On Change, 13 Mnemonic.
    transmit.Checks = {Range(1, 0, 2047, 2680), Range(2, 1, 8, 2681)};
    // Here B1 also carries a size condition, from 1, so all eight addresses follow one rule; texts
    // run 2682..2689.
    for (int k = 1; k <= 8; ++k) transmit.Checks.push_back(Address(2 + k, 2681 + k, 2, k));
    transmit.Checks.push_back(Range(11, 0, Max_Time, 2690));

    // Fields in TTable_Def order: root, file, 30 rows per grid, text base, error-row text, delete
    // text, sections.
    return {n::PDO_CANopen, layout::PDO_File, 30, 2600, 2668, 2691, {receive, transmit}};
}

TTable_Def Make_SDO_Client()
{
    // Read columns: 1 ID Device, 2 Index, 3 SubIndex, 4 N Byte, 5 Poll Time, 6..9 Add Byte1..4, 10 Mnemonic.
    TTable_Section read{n::SDO_Read, "TS_SDO_Read", 2714, 2716, 2739, {}, {}};
    read.Columns = {{n::Device_ID}, {n::Index},      {n::SubIndex},   {n::NByte},      {n::Poll_Time},
                    {n::Address_B1}, {n::Address_B2}, {n::Address_B3}, {n::Address_B4}, {n::Mnemonic}};
    // Address Byte2 is checked from N Byte 2, and Bytes 3 and 4 from N Byte 4, matching the sizes
    // 1, 2 and 4 that Size_124 allows.
    read.Checks = {Range(1, 1, 127, 2761),      Range(2, 0x1000, 0xFFFF, 2762), Range(3, 0, 255, 2763),
                   Size_124(4, 2764),           Range(5, 1, Max_Time, 2765),    Address(6, 2766),
                   Address(7, 2767, 4, 2),      Address(8, 2768, 4, 4),         Address(9, 2769, 4, 4)};

    // Write columns: as read, with 6 On Change before the addresses (7..10) and 11 Mnemonic.
    TTable_Section write{n::SDO_Write, "TS_SDO_Write", 2715, 2727, 2749, {}, {}};
    write.Columns = {{n::Device_ID},  {n::Index},      {n::SubIndex},   {n::NByte},
                     {n::Poll_Time},  {n::On_Change, Cell_Editor::Check_Box},
                     {n::Address_B1}, {n::Address_B2}, {n::Address_B3}, {n::Address_B4}, {n::Mnemonic}};
    // These mirror the read checks shifted one column for On Change, except Poll Time, which may
    // be 0 here but must be at least 1 in the read section.
    write.Checks = {Range(1, 1, 127, 2770),      Range(2, 0x1000, 0xFFFF, 2771), Range(3, 0, 255, 2772),
                    Size_124(4, 2773),           Range(5, 0, Max_Time, 2774),    Address(7, 2775),
                    Address(8, 2776, 4, 2),      Address(9, 2777, 4, 4),         Address(10, 2778, 4, 4)};

    return {n::SDO_Client_CANopen, layout::SDO_Client_File, 256, 2700, 2760, 2779, {read, write}};
}

TTable_Def Make_SDO_Server()
{
    // Columns of both: 1 Index, 2 SubIndex, 3 N Byte, 4..7 Add Byte1..4, 8 Mnemonic.
    const std::vector<TTable_Column> columns{{n::Index},      {n::SubIndex},   {n::NByte},      {n::Address_B1},
                                             {n::Address_B2}, {n::Address_B3}, {n::Address_B4}, {n::Mnemonic}};
    // Both sections share the columns and the check shapes; only the texts differ, seven
    // consecutive numbers from firstText (2851..2857 for read, 2858..2864 for write).
    auto checks = [](int firstText) {
        return std::vector<TRow_Check>{Range(1, 0x2000, 0x5FFF, firstText), Range(2, 0, 255, firstText + 1),
                                       Size_124(3, firstText + 2),         Address(4, firstText + 3),
                                       Address(5, firstText + 4, 3, 2),    Address(6, firstText + 5, 3, 4),
                                       Address(7, firstText + 6, 3, 4)};
    };
    const TTable_Section read{n::SDO_Read, "TS_SDO_Read", 2814, 2816, 2834, columns, checks(2851)};
    const TTable_Section write{n::SDO_Write, "TS_SDO_Write", 2815, 2825, 2842, columns, checks(2858)};
    return {n::SDO_Server_CANopen, layout::SDO_Server_File, 500, 2800, 2850, 2865, {read, write}};
}

} // namespace

const TTable_Def &PDO_Table()
{
    // A function-local static is initialized once, on the first call, even when first calls race;
    // every caller then shares that one object.
    static const TTable_Def def = Make_PDO();
    return def;
}

const TTable_Def &SDO_Client_Table()
{
    static const TTable_Def def = Make_SDO_Client();
    return def;
}

const TTable_Def &SDO_Server_Table()
{
    static const TTable_Def def = Make_SDO_Server();
    return def;
}

int Column_Of(const TTable_Section &section, std::string_view attribute)
{
    // Linear scan in which the first column with the name wins. The result is 1-based to match
    // TRow_Check::Col, and 0 means absent.
    for (int c = 0; c < section.Col_Count(); ++c)
        if (attribute == section.Columns[std::size_t(c)].Attribute) return c + 1;
    return 0;
}

QList<TColumn_Def> Column_Defs(const TTable_Section &section)
{
    QList<TColumn_Def> columns;
    for (int c = 1; c <= section.Col_Count(); ++c) {
        TColumn_Def def;
        // Titles start at Header_Text + 1 because Header_Text itself titles column 0. With
        // Header_Text 2616, column 1's title is text 2617 and its hint is Hint_Text + 0.
        def.Title = Txt(section.Header_Text + c);
        def.Hint = Txt(section.Hint_Text + c - 1);
        def.Editor = section.Columns[std::size_t(c - 1)].Editor;
        columns << def;
    }
    return columns;
}

} // namespace qx::canopen
