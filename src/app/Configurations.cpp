#include "app/Configurations.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

void Set_Files(TProgram_State &state) { state.Files = Project_Files_For(state.Project_Folder); }

void Activate_Configuration(TProgram_State &state, const QString &name)
{
    state.Settings.Project_Name = name;
    state.Project_Folder = name.isEmpty() ? QString() : QDir(state.Projects_Folder).filePath(name);
    Set_Files(state);
}

namespace {

// True when the name is one folder name that stays inside its parent.
bool Stays_Inside(const QString &name)
{
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':')) return false;
    if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
    return !QDir::isAbsolutePath(name);
}

// A name the program may create: it stays inside, Open lists it (no leading
// dot, which hides a folder here), and Windows accepts it too, so
// configurations move between the engineer's PC and this build.
bool Is_Plain_Folder_Name(const QString &name)
{
    if (!Stays_Inside(name) || name.startsWith(u'.')) return false;
    for (QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("<>\"|?*").contains(c)) return false;
    }
    return true;
}

} // namespace

QString Stored_Configuration_Folder(const QString &projectsFolder, const QString &name)
{
    // The settings file may have been edited: a name must not lead out of PROJECTS.
    if (name.isEmpty() || !Stays_Inside(name)) return {};
    const QString folder = QDir(projectsFolder).filePath(name);
    return QFileInfo(folder).isDir() ? folder : QString();
}

void Init_Program_Folders(TProgram_State &state, const QString &programFolder)
{
    QDir program(programFolder);
    state.Program_Folder = program.absolutePath();
    state.Master_Folder = program.filePath("MASTER");
    state.Projects_Folder = program.filePath("PROJECTS");
    state.Language_Folder = program.filePath("LANGUAGE");
    // A folder that cannot be created shows up later as a failed read or write.
    for (const char *sub : {"MASTER", "PROJECTS", "LANGUAGE"}) program.mkdir(QLatin1String(sub));
}

New_Project_Result Create_Project_Folder(const QString &projectsFolder, const QString &name)
{
    if (name.isEmpty()) return New_Project_Result::Empty_Name;
    if (!Is_Plain_Folder_Name(name)) return New_Project_Result::Not_Valid;
    QDir projects(projectsFolder);
    const QString folder = projects.filePath(name);
    if (QFileInfo(folder).isDir()) return New_Project_Result::Already_Exists;
    if (QFileInfo::exists(folder) || !projects.mkdir(name)) return New_Project_Result::Not_Valid;
    QDir(folder).mkpath(QString::fromLatin1(layout::Bin_Folder));
    return New_Project_Result::Created;
}

QStringList List_Configurations(const QString &projectsFolder)
{
    // Hidden folders are left out; the Windows listing is alphabetical.
    return QDir(projectsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

int Preselected_Configuration(const QStringList &names, const QString &projectFolder)
{
    if (names.isEmpty()) return -1;
    const QString active = QFileInfo(projectFolder).fileName();
    if (active.isEmpty()) return 0;
    // Here "Beta" and "beta" can both exist: the exact name wins.
    if (const int exact = int(names.indexOf(active)); exact >= 0) return exact;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(active, Qt::CaseInsensitive) == 0) return i;
    }
    return 0;
}

} // namespace qx
