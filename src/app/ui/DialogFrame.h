#pragma once
// The title band every dialog carries: the product code large, the dialog's
// one-line description under it.

#include <QLabel>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace qx {

struct TDialog_Title {
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
};

// Builds the band into parent and returns its labels (objectNames set).
QWidget *Make_Title_Band(QWidget *parent, TDialog_Title &title);

// A push button with its objectName set.
QPushButton *Make_Button(QWidget *parent, const char *name, const QIcon &icon = {});

// The frame of a small dialog: title band on top, a body for the dialog's
// own controls, and OK / Cancel at the bottom right.
struct TDialog_Frame {
    TDialog_Title title;
    QVBoxLayout *body = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};
TDialog_Frame Make_Dialog_Frame(QWidget *dialog, const QIcon &okIcon);

// A named QLabel.
QLabel *Make_Label(QWidget *parent, const char *name);

} // namespace qx
