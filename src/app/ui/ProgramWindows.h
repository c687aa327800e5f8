#pragma once
// The program's windows after the main window, created in their fixed order
// and wired to the main window's buttons: each button runs one action here.
// The program and the tests compose the program through this one class.

#include "app/ui/UNew_Project.h"
#include "app/ui/UOpenConf.h"
#include "ethercat/ui/UEtherCATMaster.h"

namespace qx {

class TFQuorvixFirmWare;

class TProgram_Windows {
public:
    explicit TProgram_Windows(TFQuorvixFirmWare &main);
    ~TProgram_Windows();
    TProgram_Windows(const TProgram_Windows &) = delete;
    TProgram_Windows &operator=(const TProgram_Windows &) = delete;

    // Members in creation order.
    TFNew_Project New_Project;
    TFOpenConf Open_Conf;
    TFEtherCATMaster EtherCAT_Master;

private:
    void Wire_Steps();
    QList<ILang_Window *> Lang_Windows();

    TFQuorvixFirmWare &m_main;
};

// Step 8: builds both images and writes them; false (after telling the user
// why) when the update must not go on.
bool Create_Bin_Step();

} // namespace qx
