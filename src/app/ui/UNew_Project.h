#pragma once
#include "app/ui/QxDialog.h"

class QLabel;
class QLineEdit;

namespace qx {

// Asks for a new configuration's name, creates its folder and activates it.
class TFNew_Project : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFNew_Project(QWidget *parent = nullptr);
    void Set_Lang() override;
    void FormShow() override;
    void Btn_OKClick();

    QLineEdit *E_New_Proj;

private:
    QLabel *Label1;
};

} // namespace qx
