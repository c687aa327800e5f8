/*
 * Stateless helpers behind the software options dialog. They copy settings to the four check boxes
 * and back, work out which connection controls are enabled, list the language files of a folder
 * and split them into pages of six, and build label texts from numbered program texts through Txt.
 * Page numbers start at 1.
 */
#include "app/SoftOptions.h"

#include "lang/ProgramTexts.h"
#include "lang/TextTable.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace qx {

TConnection_Enabling Connection_Enabling(bool internetTicked, bool updateTicked)
{
    // Unticking internet disables both controls even when update is ticked, since Check_Enabled
    // needs both.
    return {.Update_Enabled = internetTicked, .Check_Enabled = internetTicked && updateTicked};
}

TOption_Ticks Option_Ticks(const TProgram_Settings &s)
{
    return {s.Internet_Enabled, s.Update_Check_Enabled, s.Jump_Field_Tables, s.Double_Click_Auto_Size};
}

void Apply_Options(TProgram_Settings &settings, const TOption_Ticks &ticks, const QString &language)
{
    settings.Language = language;
    settings.Internet_Enabled = ticks.Internet;
    settings.Update_Check_Enabled = ticks.Update;
    settings.Jump_Field_Tables = ticks.Jump_Field;
    settings.Double_Click_Auto_Size = ticks.Auto_Size;
}

QStringList List_Languages(const QString &folder)
{
    const QString suffix = QStringLiteral(".lng");
    // Only names the loader finds: the suffix in the file system's letter case.
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    const QDir::Filters caseFilter;
#else
    // Elsewhere the pattern matches case-sensitively, so "Deutsch.LNG" is not listed.
    const QDir::Filters caseFilter = QDir::CaseSensitive;
#endif
    const QFileInfoList entries = QDir(folder).entryInfoList({QLatin1Char('*') + suffix},
                                                            QDir::Files | QDir::Hidden | QDir::NoSymLinks | caseFilter);
    QStringList names;
    for (const QFileInfo &entry : entries) {
        // A read-only file is not offered.
        if (!(entry.permissions() & QFileDevice::WriteOwner)) continue;
        // Strips the four characters of ".lng": "Italiano.lng" gives "Italiano".
        const QString name = entry.fileName().chopped(suffix.size());
        if (Is_Language_Name(name)) names << name;
    }
    // Names are ordered case-insensitively; names equal without case fall back to exact
    // comparison, so "Beta" sorts before "beta" and the order does not depend on the listing.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// Rounds up: 7 languages give 2 pages, 6 give 1, 0 give 0.
int Language_Page_Count(int count) { return (count + Languages_Per_Page - 1) / Languages_Per_Page; }

QStringList Languages_On_Page(const QStringList &languages, int page)
{
    // Page 2 starts at index 6; pages below 1 or past the end return an empty list.
    const qsizetype first = qsizetype(page - 1) * Languages_Per_Page;
    if (page < 1 || first >= languages.size()) return {};
    // mid stops at the list's end, so page 2 of 7 languages holds one name.
    return languages.mid(first, Languages_Per_Page);
}

// At the last page the page is kept: page 3 of 3 stays 3.
int Next_Language_Page(int page, int pageCount) { return pageCount >= page + 1 ? page + 1 : page; }

// Page 1 stays 1, since there is no page 0.
int Previous_Language_Page(int page) { return page - 1 > 0 ? page - 1 : page; }

QString Language_Page_Label(int page, int pageCount)
{
    // Texts 305 and 306 surround the page number, giving a label of the form "Page 2 / 3".
    return Txt(305) + QString::number(page) + Txt(306) + QString::number(pageCount);
}

QString Selected_Language_Label(const QString &language) { return Txt(304) + language; }

QString Change_Language_Question(const QString &from, const QString &to)
{
    return Txt(316) + from + Txt(317) + to + Txt(318);
}

QStringList Flag_Picture_Candidates(const QString &folder, const QString &language)
{
    const QDir dir(folder);
    QStringList found;
    // The language's own picture is tried first, then the default; missing files are left out, so
    // the list can be empty.
    for (const QString &name : {language + QStringLiteral(".bmp"), QStringLiteral("DefaultFlag.bmp")}) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isFile()) found << path;
    }
    return found;
}

} // namespace qx
