#pragma once
#include "platform/UserDialogs.h"

namespace qx {

// Qt's modal boxes and file dialogs, parented to the active window.
class Qt_User_Dialogs final : public IUser_Dialogs {
public:
    void Show_Message(const QString &text, Msg_Icon icon) override;
    bool Ask_Yes_No(const QString &text) override;
    Answer Ask_Yes_No_Cancel(const QString &text) override;
    QString Open_File_Name(const QString &caption, const QString &startDir, const QString &filter) override;
    QString Save_File_Name(const QString &caption, const QString &startDir, const QString &filter,
                           const QString &defaultSuffix) override;
};

} // namespace qx
