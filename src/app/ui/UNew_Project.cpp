/*
 * Dialog that asks for a new project name, creates that project's folder under the projects folder
 * and makes it the active configuration. The name box is cleared and focused at every show, and
 * all texts come from Set_Lang.
 */
#include "app/ui/UNew_Project.h"

#include "app/Configurations.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx {

TFNew_Project::TFNew_Project(QWidget *parent) : TQX_Dialog(parent, "FNew_Project", QStyle::SP_DialogOkButton)
{
    Label1 = Make_Label(this, "Label1");
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setMinimumWidth(360);
    m_body->addWidget(Label1);
    m_body->addWidget(E_New_Proj);
    // Enter in the name box confirms, like the OK button.
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    // Set_Lang runs once here so the texts are in place before any later language change reaches
    // this dialog.
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(Txt(100));
    m_title.L_SW_Desc->setText(Txt(101));
    Label1->setText(Txt(102));
    Btn_OK->setText(Txt(103));
    Btn_Cancel->setText(Txt(104));
    E_New_Proj->setToolTip(Txt(108));
    Btn_OK->setToolTip(Txt(109));
    Btn_Cancel->setToolTip(Txt(110));
}

void TFNew_Project::FormShow()
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    TProgram_State &state = Program();
    const QString name = E_New_Proj->text();
    // Each failure shows its text and returns without accept, so the dialog stays open for another
    // name; only Created goes on.
    switch (Create_Project_Folder(state.Projects_Folder, name)) {
    case New_Project_Result::Empty_Name: Show_Error(Txt(107)); return;
    case New_Project_Result::Already_Exists: Show_Error(Txt(106)); return;
    case New_Project_Result::Not_Valid: Show_Error(Txt(105)); return;
    case New_Project_Result::Created: break;
    }
    // The new project is activated before accept, so the caller's Show_Active_Configuration
    // already sees it.
    Activate_Configuration(state, name);
    accept();
}

} // namespace qx
