#pragma once
// The ESI unit: object model, decoder and slave preparation of one slave.

#include "ethercat/slave/ESI_File.h"    // TESI_File: DecodeESI, queries, preparation, slot and mapping changes
#include "ethercat/slave/SlaveConvert.h"  // Hex_Fixed_Int, Index_Text
#include "ethercat/slave/SlaveDerived.h"  // TPD_Def, TPD_Entry_Def, TCOE_Object, TInitCmdDef, TSlot_Def, ...
#include "ethercat/esi/EsiFilePath.h" // Find_File_Below
#include "ethercat/esi/EsiModel.h"    // TEtherCATInfo and the ESI element classes
