/*
 * Validates a settings record in a fixed order and stops at the first failure, returning its text
 * number, the control name to focus and the message text. The file check loads ParGen.xml first
 * and reports the load error in place of the checks when loading fails.
 */
#include "settings/ParGenCheck.h"

#include "common/IntegerText.h"
#include "lang/ProgramTexts.h"
#include "settings/ParGenDialogRules.h"

namespace qx {
namespace ui = pargen_ui;

namespace {

bool In_Range(const QString &text, int low, int high)
{
    // A non-number reads as -1, which is below every low bound used here (0 or 1), so "abc" fails
    // any range.
    const int v = StrToIntDef(text, -1);
    return v >= low && v <= high;
}

TParGen_Fault Fault(int text, const char *control) { return {text, control, Txt(text)}; }

// Octets 1 to 4, each 0..255; the messages follow one another from firstText.
TParGen_Fault Check_Octets(const Octet_Texts &octets, ui::Octet_Controls &controls, int firstText)
{
    // Octet i fails with text firstText + i: a bad third primary DNS octet gives 1051 + 2 = 1053
    // and names Primary_DNS[2].
    for (int i = 0; i < 4; ++i)
        if (!In_Range(octets[std::size_t(i)], 0, 255)) return Fault(firstText + i, controls[i]);
    return {};
}

} // namespace

TParGen_Fault Check_ParGen(const TParGen_Settings &s)
{
    if (s.Enable_DNS) {
        if (auto f = Check_Octets(s.Primary_DNS, ui::Primary_DNS, 1051); !f.ok()) return f;
        if (auto f = Check_Octets(s.Secondary_DNS, ui::Secondary_DNS, 1055); !f.ok()) return f;
    }
    if (!In_Range(s.ID_Device, 1, 127)) return Fault(1134, ui::E_CANopen_IDDevice);
    if (s.Network_Start && !In_Range(s.Delay, 0, 255)) return Fault(1135, ui::E_CANopen_NetOpe_Delay);
    if (!In_Range(s.SDO_Timeout, 0, 100000)) return Fault(1136, ui::E_CANopen_SDO_Timeout);
    if (auto f = Check_Octets(s.IP, ui::IP_Address, 1142); !f.ok()) return f;
    if (auto f = Check_Octets(s.Mask, ui::Subnet_Mask, 1146); !f.ok()) return f;
    if (s.Enable_Gateway)
        if (auto f = Check_Octets(s.Gateway, ui::Gateway, 1150); !f.ok()) return f;
    return {};
}

TParGen_File_Check Check_ParGen_File(const QString &path)
{
    const TParGen_Load load = Load_ParGen(path);
    TParGen_File_Check check;
    check.exists = load.exists;
    check.message = load.ok() ? Check_ParGen(load.settings).message : load.error;
    return check;
}

} // namespace qx
