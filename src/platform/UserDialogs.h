#pragma once
// Message boxes, questions and file dialogs behind one interface: the program
// installs Qt's boxes, tests install a scripted double.

#include <QString>

namespace qx {

enum class Msg_Icon { Error, Warning, Information };
enum class Answer { Yes, No, Cancel };

class IUser_Dialogs {
public:
    virtual ~IUser_Dialogs() = default;
    // Modal box with one OK button.
    virtual void Show_Message(const QString &text, Msg_Icon icon) = 0;
    // Modal confirmation with Yes and No; true for Yes.
    virtual bool Ask_Yes_No(const QString &text) = 0;
    // Modal confirmation with Yes, No and Cancel; closing the box is Cancel.
    virtual Answer Ask_Yes_No_Cancel(const QString &text) = 0;
    // File dialogs; an empty result means the user cancelled.
    virtual QString Open_File_Name(const QString &caption, const QString &startDir, const QString &filter) = 0;
    virtual QString Save_File_Name(const QString &caption, const QString &startDir, const QString &filter,
                                   const QString &defaultSuffix) = 0;
};

// The installed implementation; never null once the program or a test set one.
IUser_Dialogs &User_Dialogs();
// Installs d (not owned) and returns the previous one.
IUser_Dialogs *Set_User_Dialogs(IUser_Dialogs *d);

inline void Show_Error(const QString &text) { User_Dialogs().Show_Message(text, Msg_Icon::Error); }
inline bool Ask_Confirm(const QString &text) { return User_Dialogs().Ask_Yes_No(text); }

} // namespace qx
