// Quorvix.xml can be edited by hand: whatever it names, the configuration
// opened at start lies inside PROJECTS and the language file read lies in
// LANGUAGE. A file written from the values read reads back the same.

#include "FuzzCheck.h"

#include "app/Configurations.h"
#include "app/SettingsFile.h"
#include "lang/TextTable.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace qx;

namespace {

// Names an edited file might aim at: folders and language files inside,
// and a folder, a language file and a link to a file outside.
void Make_Program_Folder(const QDir &program)
{
    for (const char *folder : {"PROJECTS/Plant", "PROJECTS/Plant/bin", "PROJECTS/.hidden", "LANGUAGE/sub",
                               "Outside", "Outside/Plant"})
        program.mkpath(QLatin1String(folder));
    for (const char *file : {"LANGUAGE/Italiano.lng", "LANGUAGE/English.lng", "Outside.lng", "Outside/Evil.lng",
                             "LANGUAGE/sub/Deep.lng"}) {
        QFile f(program.filePath(QLatin1String(file)));
        if (f.open(QIODevice::WriteOnly)) f.write("STR1 = \xC2\xB6x\xC2\xB6\r\n");
    }
    QFile::link(program.filePath("Outside.lng"), program.filePath("LANGUAGE/Link.lng"));
}

// True when path, links resolved, lies below folder (itself excluded).
bool Inside(const QString &path, const QString &folder, bool directly)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || base.isEmpty() || !real.startsWith(base + u'/')) return false;
    return !directly || !real.mid(base.size() + 1).contains(u'/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    QX_FUZZ_CHECK(dir.isValid(), "temporary folder");
    const QDir program(dir.path());
    Make_Program_Folder(program);
    const QString file = program.filePath(QString::fromLatin1(Settings_File_Name));
    fuzz::Write_Part(file, fuzz::Bytes(data, size));

    const TProgram_Settings settings = Read_Settings(file);
    const QString projects = program.filePath("PROJECTS"), languages = program.filePath("LANGUAGE");
    const QString project = Stored_Configuration_Folder(projects, settings.Project_Name);
    if (!project.isEmpty())
        QX_FUZZ_CHECK(Inside(project, projects, false), "the configuration lies inside PROJECTS", settings.Project_Name);
    const QString language = Language_File_Path(languages, settings.Language);
    if (!language.isEmpty())
        QX_FUZZ_CHECK(Inside(language, languages, true), "the language file lies in LANGUAGE", settings.Language);

    const QString again = program.filePath("again.xml");
    QString error;
    QX_FUZZ_CHECK(Write_Settings(again, settings, &error), "the settings are written", error);
    const TProgram_Settings read = Read_Settings(again);
    QX_FUZZ_CHECK(read == settings, "written settings read back the same",
          QStringLiteral("project '%1' -> '%2', language '%3' -> '%4', ip '%5' -> '%6'")
              .arg(settings.Project_Name, read.Project_Name, settings.Language, read.Language,
                   settings.Last_Ip_Address, read.Last_Ip_Address));
    return 0;
}
