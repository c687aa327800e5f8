#pragma once
#include "app/ui/DialogFrame.h"
#include "app/ui/LangWindows.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace qx {

// Lists the configurations below PROJECTS; the result is the chosen name.
class TFOpenConf : public QDialog, public ILang_Window {
    Q_OBJECT
public:
    explicit TFOpenConf(QWidget *parent = nullptr);
    void Set_Lang() override;
    void FormShow();

    // The selected configuration, empty when none.
    QString Name_Conf;

    QListWidget *ListBox1;
    QPushButton *Btn_OK;
    QPushButton *Btn_Cancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDialog_Title m_title;
    QLabel *Label1;
};

} // namespace qx
