#pragma once
// Test double for message boxes and file dialogs: records every text and
// gives the next scripted answer (No / empty name when the script runs dry).

#include "platform/UserDialogs.h"

#include <QQueue>
#include <QStringList>

namespace qx::test {

class Scripted_Dialogs final : public IUser_Dialogs {
public:
    Scripted_Dialogs() { m_previous = Set_User_Dialogs(this); }
    ~Scripted_Dialogs() override { Set_User_Dialogs(m_previous); }

    QStringList messages;          // every Show_Message text, in order
    QList<Msg_Icon> icons;         // icon of each message
    QStringList questions;         // every question's text, in order
    QQueue<bool> answers;          // next answers to questions
    QQueue<Answer> choices;        // next answers to Yes/No/Cancel questions (Cancel when dry)
    QQueue<QString> fileNames;     // next answers to file dialogs

    void Show_Message(const QString &text, Msg_Icon icon) override
    {
        messages << text;
        icons << icon;
    }
    bool Ask_Yes_No(const QString &text) override
    {
        questions << text;
        return answers.isEmpty() ? false : answers.dequeue();
    }
    Answer Ask_Yes_No_Cancel(const QString &text) override
    {
        questions << text;
        return choices.isEmpty() ? Answer::Cancel : choices.dequeue();
    }
    QString Open_File_Name(const QString &, const QString &, const QString &) override { return Next_File(); }
    QString Save_File_Name(const QString &, const QString &, const QString &, const QString &) override
    {
        return Next_File();
    }

private:
    QString Next_File() { return fileNames.isEmpty() ? QString() : fileNames.dequeue(); }
    IUser_Dialogs *m_previous = nullptr;
};

} // namespace qx::test
