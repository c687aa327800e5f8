/*
 * Lets the user pick one of the configurations found under the projects folder. FormShow fills the
 * list and preselects a row, each change of the current row copies that row's text into Name_Conf,
 * and OK or a double click accepts the dialog so the caller can read Name_Conf.
 */
#include "app/ui/UOpenConf.h"

#include "app/Configurations.h"
#include "lang/ProgramTexts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx {

TFOpenConf::TFOpenConf(QWidget *parent) : TQX_Dialog(parent, "FOpenConf", QStyle::SP_DialogOpenButton)
{
    resize(440, 420);
    Label1 = Make_Label(this, "Label1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    m_body->addWidget(Label1);
    m_body->addWidget(ListBox1, 1);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 means there is no current item; item(-1) would be null, so the name is
        // emptied instead of being read.
        Name_Conf = row >= 0 ? ListBox1->item(row)->text() : QString();
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(Txt(200));
    m_title.L_SW_Desc->setText(Txt(201));
    Label1->setText(Txt(202));
    Btn_OK->setText(Txt(203));
    Btn_Cancel->setText(Txt(204));
    ListBox1->setToolTip(Txt(205));
    Btn_OK->setToolTip(Txt(206));
    Btn_Cancel->setToolTip(Txt(207));
}

void TFOpenConf::FormShow()
{
    const TProgram_State &state = Program();
    const QStringList names = List_Configurations(state.Projects_Folder);
    ListBox1->clear();
    // Emptied before the list is filled, so no stale name remains when the list is empty or the
    // preselection picks no row; setCurrentRow sets it again through the row-change handler.
    Name_Conf.clear();
    ListBox1->addItems(names);
    ListBox1->setCurrentRow(Preselected_Configuration(names, state.Project_Folder));
}

} // namespace qx
