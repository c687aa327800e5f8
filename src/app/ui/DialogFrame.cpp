/*
 * Builds the common layout of the small dialogs: a coloured title band with a large product-code
 * label over a description label, a body layout for the caller to fill, and an OK/Cancel row at
 * the right. Make_Dialog_Frame installs a vertical layout on the dialog and returns pointers to
 * the band's labels, the body and both buttons. All of these are parented to the dialog, so Qt
 * deletes them with it. The description label and the button captions start empty; the caller sets
 * them later.
 */
#include "app/ui/DialogFrame.h"

#include "app/ProgramState.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qx {

QWidget *Make_Title_Band(QWidget *parent, TDialog_Title &title)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QStringLiteral("P_Title"));
    // The style sheet selects by objectName, so it colours only this band and the labels inside
    // it, not the dialog's other labels.
    band->setStyleSheet(QStringLiteral("#P_Title { background: #1f3b57; }"
                                       "#P_Title QLabel { color: white; }"));
    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(0);
    title.L_SW_Code = new QLabel(QString::fromLatin1(Product_Code), band);
    title.L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont big = title.L_SW_Code->font();
    // Ten points above the label's inherited size, for example 9 becomes 19.
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    title.L_SW_Code->setFont(big);
    title.L_SW_Desc = new QLabel(band);
    title.L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    layout->addWidget(title.L_SW_Code);
    layout->addWidget(title.L_SW_Desc);
    band->setAutoFillBackground(true);
    // A plain QWidget paints no style-sheet background unless WA_StyledBackground is set; without
    // it the band would stay uncoloured.
    band->setAttribute(Qt::WA_StyledBackground);
    return band;
}

QPushButton *Make_Button(QWidget *parent, const char *name, const QIcon &icon)
{
    auto *b = new QPushButton(icon, QString(), parent);
    b->setObjectName(QLatin1String(name));
    // With autoDefault off, a button does not become the dialog's default just by taking focus, so
    // Enter does not click it.
    b->setAutoDefault(false);
    return b;
}

TDialog_Frame Make_Dialog_Frame(QWidget *dialog, const QIcon &okIcon)
{
    TDialog_Frame frame;
    auto *layout = new QVBoxLayout(dialog);
    // No top or side margin, so the band reaches the dialog's edges; only the bottom keeps 12
    // pixels under the button row.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(Make_Title_Band(dialog, frame.title));
    frame.body = new QVBoxLayout;
    frame.body->setContentsMargins(16, 12, 16, 0);
    // Stretch factor 1 gives all extra height to the body, so the band and the button row keep
    // their natural height.
    layout->addLayout(frame.body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 0);
    // The leading stretch pushes OK and Cancel to the right edge.
    buttons->addStretch();
    frame.ok = Make_Button(dialog, "Btn_OK", okIcon);
    // Cancel always gets the style's standard cancel icon, while OK takes whatever icon the caller
    // passes.
    frame.cancel = Make_Button(dialog, "Btn_Cancel", dialog->style()->standardIcon(QStyle::SP_DialogCancelButton));
    buttons->addWidget(frame.ok);
    buttons->addWidget(frame.cancel);
    layout->addLayout(buttons);
    return frame;
}

QLabel *Make_Label(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace qx
