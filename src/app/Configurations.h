#pragma once
// Configurations: one folder per configuration below PROJECTS.

#include "app/ProgramState.h"

#include <QStringList>

namespace qx {

// Recomputes the per-table file paths from the state's project folder.
void Set_Files(TProgram_State &state);

// Makes name the active configuration (empty name = none active).
void Activate_Configuration(TProgram_State &state, const QString &name);

// Creates the MASTER, PROJECTS and LANGUAGE folders under the program folder.
void Init_Program_Folders(TProgram_State &state, const QString &programFolder);

// The folder of the configuration the settings file names, or empty when the
// name leads out of PROJECTS or no such folder exists.
QString Stored_Configuration_Folder(const QString &projectsFolder, const QString &name);

enum class New_Project_Result { Created, Empty_Name, Already_Exists, Not_Valid };

// Creates PROJECTS/name and its bin folder. A name that would leave PROJECTS
// (separator, "..", absolute path, drive) or that Open would not list (a
// leading dot) is Not_Valid and nothing is created.
New_Project_Result Create_Project_Folder(const QString &projectsFolder, const QString &name);

// Names of the configuration folders, alphabetical without regard to case.
QStringList List_Configurations(const QString &projectsFolder);

// Index of the entry to preselect for the active configuration, or -1.
int Preselected_Configuration(const QStringList &names, const QString &projectFolder);

} // namespace qx
