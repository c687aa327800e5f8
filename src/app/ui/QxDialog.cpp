/*
 * Base dialog constructor: builds the frame, keeps its parts, connects Cancel to reject, and calls
 * the subclass's FormShow after every show event.
 */
#include "app/ui/QxDialog.h"

#include <QPushButton>

namespace qx {

TQX_Dialog::TQX_Dialog(QWidget *parent, const char *objectName, QStyle::StandardPixmap okIcon) : QDialog(parent)
{
    setObjectName(QLatin1String(objectName));
    setModal(true);
    const TDialog_Frame frame = Make_Dialog_Frame(this, style()->standardIcon(okIcon));
    m_title = frame.title;
    m_body = frame.body;
    Btn_OK = frame.ok;
    Btn_Cancel = frame.cancel;
    // OK is not connected here; each subclass connects its own handler.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TQX_Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

} // namespace qx
