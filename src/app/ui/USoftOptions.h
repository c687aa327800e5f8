#pragma once
// The software options: language, the internet options and the two table
// behaviours. The program-wide values change only on OK.

#include "app/ui/QxDialog.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace qx {

class TFSoftOptions : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFSoftOptions(QWidget *parent = nullptr);
    void Set_Lang() override;
    void FormShow() override;

    void Btn_OKClick();
    void Btn_Check_UpdateClick();
    // A click on slot k's flag or name (k from 0).
    void Language_Click(int slot);
    void Btn_NextClick();
    void Btn_PrevClick();

    // The dialog's language until OK.
    QString Language() const { return m_language; }
    int Page() const { return m_page; }

    // The check Btn_Check_Update runs; true when a newer version exists.
    std::function<bool()> Version_Check;

    QTabWidget *PageControl1;
    QWidget *TS_Language, *TS_Con_Options, *TS_Soft_Settings;
    QLabel *I_L[6], *L_L[6];
    QLabel *L_Sel_Lang, *L_Page_Lang;
    QPushButton *Btn_Prev, *Btn_Next;
    QCheckBox *CB_En_Con, *CB_Update, *CB_Soft_Set_Jump_Table, *CB_DoubleClick_Auto_Size;
    QPushButton *Btn_Check_Update;
    QLabel *LL_Check_Update;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *Build_Language_Page();
    QWidget *Build_Connection_Page();
    QWidget *Build_Settings_Page();
    void Show_Language_Page();
    void Show_Check_Result();
    void Apply_Enabling();

    QStringList m_languages;
    int m_page = 1;
    QString m_language;
    int m_checkResult = -1; // -1 none yet, 0 no update, 1 newer version
};

} // namespace qx
