#pragma once
// Program-wide state held by the main window for the whole run and read by
// the dialogs.

#include "common/ProductInfo.h"
#include "common/ProjectLayout.h"

#include <QString>

namespace qx {

inline constexpr const char *Default_Ip_Address = "192.168.2.205";
inline constexpr const char *Default_Language = "English";

// The values stored in the program settings file.
struct TProgram_Settings {
    QString Project_Name;
    QString Last_Ip_Address = QString::fromLatin1(Default_Ip_Address);
    QString Language = QString::fromLatin1(Default_Language);
    bool Internet_Enabled = false;
    bool Update_Check_Enabled = false;
    bool Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;

    bool operator==(const TProgram_Settings &) const = default;
};

struct TProgram_State {
    QString Program_Folder;
    QString Master_Folder;
    QString Projects_Folder;
    QString Language_Folder;
    QString Project_Folder; // empty = no configuration active
    TProject_Files Files;
    TProgram_Settings Settings;
    int Update_Option_Index = 0;
    bool Update_Read_Back = true;

    bool Is_Project_Active() const { return !Project_Folder.isEmpty(); }
};

} // namespace qx

namespace qx {
// The one program-wide state; the main window fills it at start.
TProgram_State &Program();
} // namespace qx
