#include "ethercat/master/CheckConfiguration.h"

#include "common/IntegerText.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "lang/ProgramTexts.h"

#include <initializer_list>
#include <tuple>

namespace qx {
namespace {

constexpr int Time_Most = 1000000000;

// An empty or non-numeric cell reads -1 and so breaks every rule.
bool Within(const QString &text, int low, int high)
{
    const std::int32_t v = StrToIntDef(text, -1);
    return v >= low && v <= high;
}

// The texts hold C-style "%d" for the slave row, then the grid row, then the
// largest position; a translation may leave a number out.
Configuration_Fault Format(int text, int slave, int row)
{
    const int values[] = {slave, row, Exchange_Array_Last_Position};
    QString message = Txt(text);
    std::size_t next = 0;
    for (qsizetype at = message.indexOf(QLatin1String("%d")); at >= 0 && next < std::size(values);
         at = message.indexOf(QLatin1String("%d"), at)) {
        const QString value = QString::number(values[next++]);
        message.replace(at, 2, value);
        at += value.size();
    }
    return {text, slave, row, message};
}

// Position and start bit of every entry of lists, rows counted on from *row.
Configuration_Fault Check_Entries(const std::vector<TPD_Def> &list, int slave, int &row, int positionText)
{
    for (const TPD_Def &pd : list)
        for (const TPD_Entry_Def &e : pd.Entry_List) {
            ++row;
            if (!Within(e.Position, 0, Exchange_Array_Last_Position)) return Format(positionText, slave, row);
            if (!Within(e.StartBit, 0, 7)) return Format(positionText + 1, slave, row);
        }
    return {};
}

Configuration_Fault Check_CoE(const TESI_File &s, int slave)
{
    int row = 0;
    for (const TCOE_Object &o : s.COE_Objects_List) {
        ++row;
        if (!o.Enable) continue;
        const QString access = o.Access.trimmed().toUpper();
        const bool read = access == QLatin1String("RO") || access == QLatin1String("RW");
        const bool write = access == QLatin1String("WO") || access == QLatin1String("RW");
        if (read) {
            if (!Within(o.PositionRead, 0, Exchange_Array_Last_Position)) return Format(5414, slave, row);
            if (!Within(o.BitAddressRead, 0, 7)) return Format(5415, slave, row);
            if (!Within(o.TimeRead, 0, Time_Most)) return Format(5416, slave, row);
        }
        if (write) {
            if (!Within(o.PositionWrite, 0, Exchange_Array_Last_Position)) return Format(5417, slave, row);
            // The write bit may be 8: the gateway reads that as "whole byte".
            if (!Within(o.BitAddressWrite, 0, 8)) return Format(5418, slave, row);
            if (!Within(o.TimeWrite, 0, Time_Most)) return Format(5419, slave, row);
        }
    }
    return {};
}

Configuration_Fault Check_Slave(const TESI_File &s, int slave)
{
    if (!Valid_Node_Address(s.NodeAddress)) return Format(5405, slave, 0);
    // Device PDOs then slot PDOs, each direction counted from 1 on its own.
    int in = 0, out = 0;
    for (auto [list, row, text] : {std::tuple{&s.PD_In_List, &in, 5406}, std::tuple{&s.PD_In_Slot_List, &in, 5408},
                                   std::tuple{&s.PD_Out_List, &out, 5410}, std::tuple{&s.PD_Out_Slot_List, &out, 5412}})
        if (Configuration_Fault f = Check_Entries(*list, slave, *row, text); !f.ok()) return f;
    return Check_CoE(s, slave);
}

} // namespace

bool Valid_Node_Address(const QString &text) { return Within(text, 0, 65535); }

Configuration_Fault Check_Configuration(const TDevList &slaves)
{
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        if (!slaves[i]->Enable) continue;
        if (Configuration_Fault f = Check_Slave(*slaves[i], int(i) + 1); !f.ok()) return f;
    }
    return {};
}

Stored_Configuration_Check Check_Stored_Configuration(const QString &projectFolder)
{
    Stored_Configuration_Check result;
    TDevList slaves;
    if (!Load_Configuration(projectFolder, slaves, &result.load_error, &result.left_out)) return result;
    result.fault = Check_Configuration(slaves);
    return result;
}

} // namespace qx
