#pragma once
// The title band every dialog carries: the product code large, the dialog's
// one-line description under it.

#include <QLabel>
#include <QWidget>

class QPushButton;

namespace qx {

struct TDialog_Title {
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
};

// Builds the band into parent and returns its labels (objectNames set).
QWidget *Make_Title_Band(QWidget *parent, TDialog_Title &title);

// A push button with its objectName set.
QPushButton *Make_Button(QWidget *parent, const char *name, const QIcon &icon = {});

} // namespace qx
