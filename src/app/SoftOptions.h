#pragma once
// What the software options dialog decides: which connection controls can be
// used, what OK stores, and the Language page's list, pages and texts.

#include "app/ProgramState.h"

#include <QStringList>

namespace qx {

// The connection page: the update option needs the internet option, and the
// check button needs the update option (a disabled box keeps its tick).
struct TConnection_Enabling {
    bool Update_Enabled = false;
    bool Check_Enabled = false;
    bool operator==(const TConnection_Enabling &) const = default;
};
TConnection_Enabling Connection_Enabling(bool internetTicked, bool updateTicked);

// The dialog's four check boxes.
struct TOption_Ticks {
    bool Internet = false;
    bool Update = false;
    bool Jump_Field = false;
    bool Auto_Size = false;
};
TOption_Ticks Option_Ticks(const TProgram_Settings &settings);
// OK: the ticks (a ticked but disabled update box counts) and the dialog's
// language become the program's.
void Apply_Options(TProgram_Settings &settings, const TOption_Ticks &ticks, const QString &language);

inline constexpr int Languages_Per_Page = 6;

// The languages offered: <folder>/*.lng that are plain, writable files (no
// folder, link, device or read-only file), names without ".lng", sorted
// without regard to case.
QStringList List_Languages(const QString &folder);

// (count + 5) / 6: an empty list has no pages.
int Language_Page_Count(int count);
// Up to six names of page (from 1).
QStringList Languages_On_Page(const QStringList &languages, int page);
// Next and Previous: the page to show; unchanged at the ends.
int Next_Language_Page(int page, int pageCount);
int Previous_Language_Page(int page);

// "Page 2 / 3"
QString Language_Page_Label(int page, int pageCount);
// "Selected Language : English"
QString Selected_Language_Label(const QString &language);
// "Do you want to change the Language from English to Italiano?"
QString Change_Language_Question(const QString &from, const QString &to);

// The pictures that may show a language's flag, in the order to try them:
// its own <name>.bmp, then DefaultFlag.bmp; only files that exist.
QStringList Flag_Picture_Candidates(const QString &folder, const QString &language);

} // namespace qx
