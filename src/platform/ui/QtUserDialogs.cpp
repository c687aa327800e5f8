/*
 * Shows each IUser_Dialogs request as a modal Qt message box or file dialog, parented to the
 * dialog on top or else the active window. Each call blocks until the user answers. It then maps
 * the button pressed or the file chosen onto the interface's bool, Answer or file name.
 */
#include "platform/ui/QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace qx {
namespace {
// A modal widget comes first, so a box raised from inside a dialog stacks above that dialog; with
// no active window the parent is null and the box is top-level.
QWidget *Parent_Window()
{
    if (QWidget *w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
} // namespace

void Qt_User_Dialogs::Show_Message(const QString &text, Msg_Icon icon)
{
    const auto qtIcon = icon == Msg_Icon::Error     ? QMessageBox::Critical
                        : icon == Msg_Icon::Warning ? QMessageBox::Warning
                                                    : QMessageBox::Information;
    // Every box carries the application's display name as its title.
    QMessageBox box(qtIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, Parent_Window());
    box.exec();
}

bool Qt_User_Dialogs::Ask_Yes_No(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, Parent_Window());
    return box.exec() == QMessageBox::Yes;
}

Answer Qt_User_Dialogs::Ask_Yes_No_Cancel(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Parent_Window());
    // Escape ends the box as Cancel, which the default branch below also covers.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

QString Qt_User_Dialogs::Open_File_Name(const QString &caption, const QString &startDir, const QString &filter)
{
    return QFileDialog::getOpenFileName(Parent_Window(), caption, startDir, filter);
}

QString Qt_User_Dialogs::Save_File_Name(const QString &caption, const QString &startDir, const QString &filter,
                                        const QString &defaultSuffix)
{
    QFileDialog dialog(Parent_Window(), caption, startDir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // The caller replaces an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A rejected dialog, or one with no selection, gives an empty name, which callers read as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace qx
