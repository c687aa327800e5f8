#include "app/ui/UOpenConf.h"

#include "app/Configurations.h"
#include "lang/ProgramTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qx {

TFOpenConf::TFOpenConf(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FOpenConf"));
    setModal(true);
    resize(440, 420);
    TDialog_Frame frame = Make_Dialog_Frame(this, style()->standardIcon(QStyle::SP_DialogOpenButton));
    m_title = frame.title;
    Btn_OK = frame.ok;
    Btn_Cancel = frame.cancel;
    Label1 = Make_Label(this, "Label1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    frame.body->addWidget(Label1);
    frame.body->addWidget(ListBox1, 1);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        Name_Conf = row >= 0 ? ListBox1->item(row)->text() : QString();
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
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
    Name_Conf.clear();
    ListBox1->addItems(names);
    ListBox1->setCurrentRow(Preselected_Configuration(names, state.Project_Folder));
}

void TFOpenConf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

} // namespace qx
