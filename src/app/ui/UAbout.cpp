/*
 * Builds the About dialog in code: a painted logo button, the product name and description, a grid
 * with version, software code and document code, a link to the maker's site, and an OK button.
 * Both the logo and the link open the maker's home page in the default browser. All texts are set
 * once at construction. The dialog's size is fixed from its layout's size hint, at least 460
 * pixels wide.
 */
#include "app/ui/UAbout.h"

#include "app/ui/DialogFrame.h"
#include "app/ui/MakerLinks.h"
#include "common/ProductInfo.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace qx {

QPixmap Maker_Logo(int size)
{
    // The logo is painted at run time so it scales to any requested size. Every measure below is a
    // fraction of size: at 112 the corner radius is about 17.9 pixels and the ring radius about
    // 26.9.
    QPixmap logo(size, size);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, size, size);
    fill.setColorAt(0, QColor(0x2f, 0x6f, 0x9f));
    fill.setColorAt(1, QColor(0x1f, 0x3b, 0x57));
    QPainterPath badge;
    // The badge is inset by one pixel so its antialiased edge is not cut off at the pixmap border.
    badge.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size * 0.16, size * 0.16);
    p.fillPath(badge, fill);
    // A ring with a tail: the Q of the maker's name.
    const qreal r = size * 0.24;
    const QPointF centre(size * 0.5, size * 0.42);
    p.setPen(QPen(Qt::white, size * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(centre, r, r);
    // The tail starts inside the ring at 0.45 r along the diagonal and ends 1.15 r out. With r =
    // 26.88 it runs from about 12.1 to 30.9 pixels right of and below the centre.
    p.drawLine(centre + QPointF(r * 0.45, r * 0.45), centre + QPointF(r * 1.15, r * 1.15));
    QFont font;
    font.setBold(true);
    // The text grows with the logo but never goes below 8 pixels; at size 112 it is 14.
    font.setPixelSize(qMax(8, size / 8));
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    p.setFont(font);
    // The wordmark sits in a band from 74% to 94% of the height, below the ring.
    p.drawText(QRectF(0, size * 0.74, size, size * 0.2), Qt::AlignCenter, QStringLiteral("QUORVIX"));
    return logo;
}

TFAbout::TFAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    setModal(true);
    setWindowTitle(QStringLiteral("About..."));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 20, 20, 14);
    root->setSpacing(14);
    auto *top = new QHBoxLayout;
    top->setSpacing(20);

    I_Logo = new QToolButton(this);
    I_Logo->setObjectName(QStringLiteral("I_Logo"));
    I_Logo->setAutoRaise(true);
    I_Logo->setIcon(Maker_Logo(112));
    I_Logo->setIconSize(QSize(112, 112));
    I_Logo->setCursor(Qt::PointingHandCursor);
    I_Logo->setToolTip(Maker_Site_Name());
    // Clicking the logo opens the same home page as the link label.
    connect(I_Logo, &QToolButton::clicked, this, [] { QDesktopServices::openUrl(QUrl(Maker_Home_Url())); });
    top->addWidget(I_Logo, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    L_Software = Make_Label(this, "L_Software");
    L_Software->setText(QStringLiteral("Software Quorvix "));
    QFont big = L_Software->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    L_Software->setFont(big);
    L_SW_Desc = Make_Label(this, "L_SW_Desc");
    L_SW_Desc->setText(QString::fromLatin1(Product_Description));
    texts->addWidget(L_Software);
    texts->addWidget(L_SW_Desc);
    texts->addSpacing(10);

    auto *facts = new QGridLayout;
    facts->setHorizontalSpacing(12);
    facts->setVerticalSpacing(4);
    // fact builds one title/value row and writes the new labels back through the reference
    // parameters, so the members get set. Values are bold and selectable by mouse, so they can be
    // copied.
    auto fact = [&](int row, const char *titleName, const char *title, const char *valueName, const QString &value,
                    QLabel *&titleLabel, QLabel *&valueLabel) {
        titleLabel = Make_Label(this, titleName);
        titleLabel->setText(QString::fromLatin1(title));
        valueLabel = Make_Label(this, valueName);
        valueLabel->setText(value);
        QFont bold = valueLabel->font();
        bold.setBold(true);
        valueLabel->setFont(bold);
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        facts->addWidget(titleLabel, row, 0);
        facts->addWidget(valueLabel, row, 1);
    };
    fact(0, "L_Version", "Version :", "L_Version_Value", QString::fromLatin1(Software_Version), L_Version,
         L_Version_Value);
    fact(1, "L_SW_Code_Title", "Software Code : ", "L_SW_Code", QString::fromLatin1(Product_Code), L_SW_Code_Title,
         L_SW_Code);
    fact(2, "L_Doc_Code_Title", "Document Code :", "L_Doc_Code", QString::fromLatin1(Manual_Code), L_Doc_Code_Title,
         L_Doc_Code);
    // Only the value column stretches, which keeps the titles at their natural width.
    facts->setColumnStretch(1, 1);
    texts->addLayout(facts);
    texts->addSpacing(10);
    L_Holvane = Make_Link_Label(this, "L_Holvane");
    L_Holvane->setText(Maker_Link_Html());
    texts->addWidget(L_Holvane);
    top->addLayout(texts, 1);
    root->addLayout(top);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Btn_OK = Make_Button(this, "Btn_OK", style()->standardIcon(QStyle::SP_DialogOkButton));
    Btn_OK->setText(QStringLiteral("OK"));
    // OK is the default button, so Enter closes the dialog.
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(Btn_OK);
    root->addLayout(buttons);
    // The dialog cannot be resized: its size is the layout's hint, widened to at least 460 pixels,
    // with the height unchanged.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

} // namespace qx
