#pragma once
#include "app/ui/DialogFrame.h"
#include "app/ui/LangWindows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qx {

// Asks for a new configuration's name, creates its folder and activates it.
class TFNew_Project : public QDialog, public ILang_Window {
    Q_OBJECT
public:
    explicit TFNew_Project(QWidget *parent = nullptr);
    void Set_Lang() override;
    void FormShow();
    void Btn_OKClick();

    QLineEdit *E_New_Proj;
    QPushButton *Btn_OK;
    QPushButton *Btn_Cancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDialog_Title m_title;
    QLabel *Label1;
};

} // namespace qx
