/*
 * Builds the maker's web addresses from the product and device codes and wraps them in anchor
 * markup for rich-text labels, whose links open in the system browser.
 */
#include "app/ui/MakerLinks.h"

#include "app/ProgramState.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace qx {

QString Maker_Site_Name() { return QString::fromLatin1(Maker_Web_Site); }

QString Maker_Home_Url()
{
    return QStringLiteral("https://www.quorvix.com/?frompg=") + QLatin1String(Product_Code);
}

QString Download_Url()
{
    return QStringLiteral("https://www.quorvix.com/Home/download/download.asp#") + QLatin1String(Device_Code);
}

QString Maker_Link_Html()
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(Maker_Home_Url(), Maker_Site_Name());
}

QString Update_Link_Html(const QString &visibleText)
{
    // Only the visible text is HTML-escaped, so a caption such as "A & B" still shows as typed
    // inside the link.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(Download_Url(), visibleText.toHtmlEscaped());
}

QLabel *Make_Link_Label(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Without openExternalLinks the label would only emit linkActivated, and a click would open
    // nothing.
    label->setOpenExternalLinks(true);
    return label;
}

QPushButton *Make_Step_Button(QWidget *parent, const char *name, const QIcon &icon)
{
    auto *b = new QPushButton(icon, QString(), parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumHeight(34);
    b->setIconSize(QSize(20, 20));
    // The caption is left-aligned with padding, so the glyph and text start at the button's left
    // edge instead of the centre.
    b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 10px;"));
    return b;
}

} // namespace qx
