/*
 * Holds the program-wide dialog implementation that User_Dialogs() returns. Until Set_User_Dialogs
 * installs another one, a console fallback answers: it prints each text to stderr and answers No,
 * Cancel or an empty file name without waiting for input.
 */
#include "platform/UserDialogs.h"

#include <cstdio>

namespace qx {
namespace {

// Used before a real implementation is installed (the CLI): prints, answers No.
class Console_Dialogs final : public IUser_Dialogs {
public:
    void Show_Message(const QString &text, Msg_Icon) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool Ask_Yes_No(const QString &text) override
    {
        std::fprintf(stderr, "%s [No]\n", qPrintable(text));
        return false;
    }
    Answer Ask_Yes_No_Cancel(const QString &text) override
    {
        std::fprintf(stderr, "%s [Cancel]\n", qPrintable(text));
        return Answer::Cancel;
    }
    QString Open_File_Name(const QString &, const QString &, const QString &) override { return {}; }
    QString Save_File_Name(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};

Console_Dialogs g_console;
IUser_Dialogs *g_current = &g_console;

} // namespace

IUser_Dialogs &User_Dialogs() { return *g_current; }

IUser_Dialogs *Set_User_Dialogs(IUser_Dialogs *d)
{
    IUser_Dialogs *old = g_current;
    // Passing null restores the console fallback, so g_current is never null and User_Dialogs()
    // can always dereference it.
    g_current = d ? d : &g_console;
    return old;
}

} // namespace qx
