#pragma once
// The product's identity: fixed texts (no language applies), the maker's logo
// and address, both opening the maker's home page.

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace qx {

class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget *parent = nullptr);

    QToolButton *I_Logo;
    QLabel *L_Software, *L_SW_Desc, *L_Version, *L_Version_Value, *L_SW_Code_Title, *L_SW_Code,
        *L_Doc_Code_Title, *L_Doc_Code, *L_Holvane;
    QPushButton *Btn_OK;
};

// The maker's logo, drawn at the given size.
QPixmap Maker_Logo(int size);

} // namespace qx
