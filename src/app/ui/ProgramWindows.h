#pragma once
// The program's windows after the main window, created in their fixed order
// and wired to the main window's buttons: each button runs one action here.
// The program and the tests compose the program through this one class.

#include "app/ui/UAbout.h"
#include "app/ui/UNew_Project.h"
#include "app/ui/UOpenConf.h"
#include "settings/ui/UParGen.h"
#include "canopen/ui/USet_PDO_Access.h"
#include "canopen/ui/USet_SDO_Client_Access.h"
#include "canopen/ui/USet_SDO_Server_Access.h"
#include "app/ui/USoftOptions.h"
#include "update/ui/UBoot.h"
#include "ethercat/ui/UEtherCATMaster.h"

namespace qx {

class TFQuorvixFirmWare;

class TProgram_Windows {
public:
    explicit TProgram_Windows(TFQuorvixFirmWare &main);
    ~TProgram_Windows();
    TProgram_Windows(const TProgram_Windows &) = delete;
    TProgram_Windows &operator=(const TProgram_Windows &) = delete;

    // Members in the program's creation order.
    TFNew_Project New_Project;
    TFOpenConf Open_Conf;
    TFAbout About;
    TFSoftOptions Soft_Options;
    TFEtherCATMaster EtherCAT_Master;
    TFParGen Par_Gen;
    TFBoot Boot;
    TFSet_PDO_Access Set_PDO_Access;
    TFSet_SDO_Client_Access Set_SDO_Client_Access;
    TFSet_SDO_Server_Access Set_SDO_Server_Access;

private:
    void Wire_Steps();
    void Wire_EtherCAT_Master();
    QList<ILang_Window *> Lang_Windows();

    TFQuorvixFirmWare &m_main;
};

// Step 7: asks where to save the EDS file and writes it there.
void Export_EDS_Step();

// Step 8, first half: builds both images and writes them; false (after
// telling the user why) when the update must not go on.
bool Create_Bin_Step();

} // namespace qx
