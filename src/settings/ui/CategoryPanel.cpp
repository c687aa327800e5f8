/*
 * A collapsible framed panel: a checkable tool button as the header, above a body widget whose
 * grid holds the controls. The header's checked state means open. Toggling it calls Set_Collapsed,
 * which keeps the check, the arrow and the body's visibility in step, whether the change comes
 * from a click or from code.
 */
#include "settings/ui/CategoryPanel.h"

#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace qx {

TCategory_Panel::TCategory_Panel(QWidget *parent, const char *objectName) : QFrame(parent)
{
    setObjectName(QLatin1String(objectName));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Header = new QToolButton(this);
    // Derived from the panel's name, for example "CP_CANopen_Header", so each header can be found
    // by object name.
    Header->setObjectName(QLatin1String(objectName) + QStringLiteral("_Header"));
    Header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Header->setArrowType(Qt::DownArrow);
    Header->setCheckable(true);
    Header->setChecked(true);
    Header->setAutoRaise(true);
    Header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = Header->font();
    bold.setBold(true);
    Header->setFont(bold);
    layout->addWidget(Header);

    Body = new QWidget(this);
    Grid = new QGridLayout(Body);
    Grid->setContentsMargins(6, 4, 6, 8);
    Grid->setHorizontalSpacing(8);
    Grid->setVerticalSpacing(6);
    layout->addWidget(Body);

    // Set_Collapsed sets the check to the state that raised the signal, and setChecked emits
    // nothing when the state does not change, so this does not loop.
    connect(Header, &QToolButton::toggled, this, [this](bool open) { Set_Collapsed(!open); });
}

void TCategory_Panel::Set_Title(const QString &title) { Header->setText(title); }

QString TCategory_Panel::Title() const { return Header->text(); }

void TCategory_Panel::Set_Collapsed(bool collapsed)
{
    Header->setChecked(!collapsed);
    Header->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    Body->setVisible(!collapsed);
}

// isHidden reports the body's own hide, so the answer holds even while the whole panel is hidden,
// as these panels are at creation.
bool TCategory_Panel::Is_Collapsed() const { return Body->isHidden(); }

} // namespace qx
