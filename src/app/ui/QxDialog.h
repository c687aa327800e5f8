#pragma once
// The base of the program's modal dialogs: the title band, a body for the
// dialog's controls, OK and Cancel, and a reload of the dialog's data at
// every show.

#include "app/ui/DialogFrame.h"
#include "app/ui/LangWindows.h"

#include <QDialog>
#include <QStyle>

class QPushButton;
class QVBoxLayout;

namespace qx {

class TQX_Dialog : public QDialog, public ILang_Window {
public:
    TQX_Dialog(QWidget *parent, const char *objectName, QStyle::StandardPixmap okIcon);

    // Fills the controls from the dialog's data; runs at every show.
    virtual void FormShow() = 0;

    QPushButton *Btn_OK;
    QPushButton *Btn_Cancel;

protected:
    void showEvent(QShowEvent *event) override;

    TDialog_Title m_title;
    QVBoxLayout *m_body;
};

} // namespace qx
