#pragma once
#include "app/ui/QxDialog.h"

class QLabel;
class QListWidget;

namespace qx {

// Lists the configurations below PROJECTS; the result is the chosen name.
class TFOpenConf : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFOpenConf(QWidget *parent = nullptr);
    void Set_Lang() override;
    void FormShow() override;

    // The selected configuration, empty when none.
    QString Name_Conf;

    QListWidget *ListBox1;

private:
    QLabel *Label1;
};

} // namespace qx
