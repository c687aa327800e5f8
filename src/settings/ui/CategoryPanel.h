#pragma once
// A titled panel of a category panel group: a header the user clicks to
// collapse or expand it, and a grid of controls below.

#include <QFrame>

class QGridLayout;
class QToolButton;

namespace qx {

class TCategory_Panel : public QFrame {
    Q_OBJECT
public:
    TCategory_Panel(QWidget *parent, const char *objectName);

    void Set_Title(const QString &title);
    QString Title() const;
    void Set_Collapsed(bool collapsed);
    bool Is_Collapsed() const;

    QToolButton *Header;
    QWidget *Body;
    QGridLayout *Grid;
};

} // namespace qx
