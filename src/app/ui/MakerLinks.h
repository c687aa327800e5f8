#pragma once
// The maker's addresses and the link labels that open them in the browser.

#include <QString>

class QIcon;
class QLabel;
class QPushButton;
class QWidget;

namespace qx {

QString Maker_Site_Name();
// The maker's home page, telling it which product sent the user.
QString Maker_Home_Url();
// The download page of the device.
QString Download_Url();

QString Maker_Link_Html();
QString Update_Link_Html(const QString &visibleText);

// A label whose links open in the default browser.
QLabel *Make_Link_Label(QWidget *parent, const char *name);
// A flat step button with caption and glyph.
QPushButton *Make_Step_Button(QWidget *parent, const char *name, const QIcon &icon);

} // namespace qx
