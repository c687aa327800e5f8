// Rebuilding the device's own process-data lists from the mapping state kept
// on its ESI PDOs.

#include "ethercat/slave/ESI_File.h"
#include "ethercat/slave/SlavePdoBuild.h"

namespace qx {

void TESI_File::Delete_List_PDO_In() { PD_In_List.clear(); }

void TESI_File::Delete_List_PDO_Out() { PD_Out_List.clear(); }

void TESI_File::Create_List_PDO_In()
{
    const TDevice *dev = Device();
    if (!dev) return;
    for (const TTxPdo &p : dev->TxPdo_List)
        if (p.PDO_Map_Select) PD_In_List.push_back(esi::Device_PD_Def(p, true));
}

void TESI_File::Create_List_PDO_Out()
{
    const TDevice *dev = Device();
    if (!dev) return;
    for (const TRxPdo &p : dev->RxPdo_List)
        if (p.PDO_Map_Select) PD_Out_List.push_back(esi::Device_PD_Def(p, false));
}

} // namespace qx
